# Writes a C++ source holding a file's bytes, for data built into a program:
#   cmake -DINPUT=<file> -DOUTPUT=<source> -DNAME=<array> -DHEADER=<header> -P embed.cmake
# defines `const unsigned char NAME[]` and `const std::size_t NAMESize`, declared in HEADER.
# Included, it gives the function that writes the bytes (cmake/built_in_catalogues.cmake).
# SPDX-License-Identifier: Zlib

# ondalux_bytes(<file> <bytes-var> <size-var>): the file's bytes as C initialisers ("0x89,..."),
# 24 to a line, and how many there are.
function(ondalux_bytes file bytes_var size_var)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(([^,]*,){24})" "\\1\n    " bytes "${bytes}")
  set(${bytes_var} "${bytes}" PARENT_SCOPE)
  set(${size_var} ${size} PARENT_SCOPE)
endfunction()

if(DEFINED INPUT)
  ondalux_bytes("${INPUT}" bytes size)
  get_filename_component(name "${INPUT}" NAME)
  file(WRITE "${OUTPUT}" "// ${name}, built into the program; made at build time.\n"
    "#include \"${HEADER}\"\n\n"
    "const unsigned char ${NAME}[] = {\n    ${bytes}\n};\n"
    "const std::size_t ${NAME}Size = ${size};\n")
endif()
