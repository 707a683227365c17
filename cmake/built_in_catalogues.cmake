# Writes the C++ source of the catalogues built into a program (src/viewer/built_in_messages.h):
#   cmake -DLANGUAGES=<de;...> -DFOLDER=<folder of <language>.mo> -DOUTPUT=<source> -P built_in_catalogues.cmake
# SPDX-License-Identifier: Zlib
include(${CMAKE_CURRENT_LIST_DIR}/embed.cmake)

string(CONCAT text "// The message catalogues of po/LINGUAS, built into the program; made at build time.\n"
  "#include \"built_in_messages.h\"\n\n")
set(table "")
set(count 0)
foreach(language IN LISTS LANGUAGES)
  ondalux_bytes("${FOLDER}/${language}.mo" bytes size)
  string(MAKE_C_IDENTIFIER "${language}" name)
  string(APPEND text "static const unsigned char Catalogue_${name}[] = {\n    ${bytes}\n};\n")
  string(APPEND table "    {\"${language}\", Catalogue_${name}, ${size}},\n")
  math(EXPR count "${count} + 1")
endforeach()
# An array needs one element: without languages, one that is never chosen.
if(count EQUAL 0)
  set(table "    {\"\", nullptr, 0},\n")
endif()
string(APPEND text "\nconst BuiltInCatalogue BuiltInCatalogues[] = {\n${table}};\n"
  "const size_t BuiltInCatalogueCount = ${count};\n")
file(WRITE "${OUTPUT}" "${text}")
