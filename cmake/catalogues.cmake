# The message catalogues: the languages po/LINGUAS names, each with its po/<language>.po, made
# into binary catalogues (.mo) by gettext's msgfmt at build time, and the tools for the menu
# entries' and the AppStream entry's translations. Included by the top-level CMakeLists.txt.
# SPDX-License-Identifier: Zlib
find_program(ONDALUX_MSGFMT msgfmt)
if(NOT ONDALUX_MSGFMT)
  message(FATAL_ERROR "msgfmt not found: install gettext (scripts/bootstrap.sh does)")
endif()

set(ONDALUX_PO ${PROJECT_SOURCE_DIR}/po)
file(STRINGS ${ONDALUX_PO}/LINGUAS _linguas REGEX "^[^#]")
string(REGEX REPLACE "[ \t]+" ";" ONDALUX_LANGUAGES "${_linguas}")
list(REMOVE_ITEM ONDALUX_LANGUAGES "")
set(ONDALUX_PO_FILES)
foreach(_language IN LISTS ONDALUX_LANGUAGES)
  list(APPEND ONDALUX_PO_FILES ${ONDALUX_PO}/${_language}.po)
endforeach()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ONDALUX_PO}/LINGUAS)

# ondalux_catalogue(<language> <output>): the rule that makes <output>, the binary catalogue of
# po/<language>.po, checked as msgfmt checks (its header, every format string against the
# English one's).
function(ondalux_catalogue language output)
  get_filename_component(_folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_folder}
    COMMAND ${ONDALUX_MSGFMT} --check --output-file=${output} ${ONDALUX_PO}/${language}.po
    DEPENDS ${ONDALUX_PO}/${language}.po VERBATIM)
endfunction()

# Where a program finds the catalogues on Linux: from its own folder, so that they are found
# wherever the prefix is ("../share/locale" from "bin"). A build keeps its catalogues at the
# same place from its programs' folders, src/main and src/main_fixed: in src/share/locale.
file(RELATIVE_PATH ONDALUX_LOCALE_FROM_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LOCALEDIR})
get_filename_component(ONDALUX_BUILD_LOCALE_DIR ${PROJECT_BINARY_DIR}/src/main/${ONDALUX_LOCALE_FROM_PROGRAMS} ABSOLUTE)
