# Writes a C++ source holding a file's bytes, for data built into a program:
#   cmake -DINPUT=<file> -DOUTPUT=<source> -DNAME=<array> -DHEADER=<header> -P embed.cmake
# defines `const unsigned char NAME[]` and `const std::size_t NAMESize`, declared in HEADER.
# SPDX-License-Identifier: Zlib
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(([^,]*,){24})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}" "// ${name}, built into the program; made at build time.\n"
  "#include \"${HEADER}\"\n\n"
  "const unsigned char ${NAME}[] = {\n    ${bytes}\n};\n"
  "const std::size_t ${NAME}Size = ${size};\n")
