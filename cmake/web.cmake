# The two programs as web pages: each one self-contained HTML file (the program, its
# WebAssembly, the page around the canvas and the licence notices), and index.html linking both.
# SPDX-License-Identifier: Zlib
set(_web ${PROJECT_SOURCE_DIR}/src/web)

# The licence notices of what is compiled into the pages (data/web/copyright, completed by
# scripts/notices.sh), put into each page, where its "Licences" link shows them.
set(_notice_files ${PROJECT_SOURCE_DIR}/data/web/copyright ${PROJECT_SOURCE_DIR}/data/copyright
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/scripts/notices.sh)
find_file(ONDALUX_MUSL_COPYRIGHT COPYRIGHT PATHS ${EMSCRIPTEN_ROOT_PATH}/system/lib/libc/musl
  /usr/share/emscripten/system/lib/libc/musl NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(ONDALUX_APACHE_LICENSE Apache-2.0 PATHS /usr/share/common-licenses NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/notices.sh ${PROJECT_SOURCE_DIR}/data/web/copyright
    "musl's COPYRIGHT" ${ONDALUX_MUSL_COPYRIGHT} "The Apache License 2.0" ${ONDALUX_APACHE_LICENSE}
  OUTPUT_VARIABLE ONDALUX_NOTICES COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${_notice_files} ${ONDALUX_MUSL_COPYRIGHT} ${ONDALUX_APACHE_LICENSE})
string(REPLACE "&" "&amp;" ONDALUX_NOTICES "${ONDALUX_NOTICES}")
string(REPLACE "<" "&lt;" ONDALUX_NOTICES "${ONDALUX_NOTICES}")
string(REPLACE ">" "&gt;" ONDALUX_NOTICES "${ONDALUX_NOTICES}")

# The program's icon as the pages' favicon, inside each page.
set(_favicon ${PROJECT_SOURCE_DIR}/data/icons/hicolor/32x32/apps/ondalux.png)
execute_process(COMMAND base64 -w 0 ${_favicon} OUTPUT_VARIABLE _favicon_base64 COMMAND_ERROR_IS_FATAL ANY)
set(ONDALUX_FAVICON "data:image/png;base64,${_favicon_base64}")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_favicon})

# The pages' own texts (src/web/page_texts.js) and their translations, each language's taken
# from its po/<language>.po by msggrep: a JavaScript object {language: {English: translation}}
# for the page's script, and the sentence shown without JavaScript, which cannot know the
# browser's language, in English (from po/ondalux.pot) and every language at once.
find_program(ONDALUX_MSGGREP msggrep REQUIRED)
file(READ ${_web}/page_texts.js ONDALUX_PAGE_TEXTS)
set(_no_script_id "^This picture is drawn by a program that runs as JavaScript")

# _ondalux_page_entries(<po file> <entries-var> <sentence-var>): the page's texts of a .po (or
# the .pot) as "English": "translation", pairs, and the no-script sentence as HTML (its English
# where the file has no translation).
function(_ondalux_page_entries po entries_var sentence_var)
  execute_process(COMMAND ${ONDALUX_MSGGREP} --no-wrap -N src/web/page_texts.js ${po}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE _po COMMAND_ERROR_IS_FATAL ANY)
  # One entry per line: msgid "..." then msgstr "..." (a PO string's escapes are JavaScript's).
  string(REPLACE ";" "\\x3b" _po "${_po}")
  string(REPLACE "\n" ";" _lines "${_po}")
  set(_entries "")
  set(_sentence "")
  set(_id "")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^msgid \"(.*)\"$")
      set(_id "${CMAKE_MATCH_1}")
    elseif(_line MATCHES "^msgstr \"(.*)\"$" AND NOT _id STREQUAL "")
      set(_text "${CMAKE_MATCH_1}")
      if(NOT _text STREQUAL "")
        string(APPEND _entries "\"${_id}\": \"${_text}\", ")
      else()
        set(_text "${_id}")
      endif()
      if(_id MATCHES "${_no_script_id}")
        string(REPLACE "\\\"" "\"" _text "${_text}")
        string(REPLACE "&" "&amp;" _text "${_text}")
        string(REPLACE "<" "&lt;" _text "${_text}")
        set(_sentence "${_text}")
      endif()
    endif()
  endforeach()
  string(REPLACE "\\x3b" ";" _entries "${_entries}")
  string(REPLACE "\\x3b" ";" _sentence "${_sentence}")
  set(${entries_var} "${_entries}" PARENT_SCOPE)
  set(${sentence_var} "${_sentence}" PARENT_SCOPE)
endfunction()

_ondalux_page_entries(${ONDALUX_PO}/ondalux.pot _entries _english)
set(ONDALUX_NO_SCRIPT "<p>${_english}</p>")
set(ONDALUX_PAGE_CATALOGUES "{")
foreach(_language IN LISTS ONDALUX_LANGUAGES)
  _ondalux_page_entries(${ONDALUX_PO}/${_language}.po _entries _sentence)
  string(APPEND ONDALUX_PAGE_CATALOGUES "\"${_language}\": {${_entries}}, ")
  if(NOT _sentence STREQUAL _english)
    string(REPLACE "_" "-" _code ${_language})
    string(APPEND ONDALUX_NO_SCRIPT "\n<p lang=\"${_code}\">${_sentence}</p>")
  endif()
endforeach()
string(APPEND ONDALUX_PAGE_CATALOGUES "}")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_web}/page_texts.js
  ${ONDALUX_PO}/ondalux.pot ${ONDALUX_PO_FILES})

# ondalux_web_page(<target> <kind> <title>): <kind> is "resizable" (the picture fills the
# window) or "fixed" (the picture at its own size, scaled down where the window is smaller).
function(ondalux_web_page target kind title)
  set(ONDALUX_PAGE_KIND ${kind})
  set(ONDALUX_PAGE_TITLE "${title}")
  set(_shell ${CMAKE_CURRENT_BINARY_DIR}/shell-${target}.html)
  configure_file(${_web}/shell.html ${_shell} @ONLY)
  set_target_properties(${target} PROPERTIES SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_link_options(${target} PRIVATE
    --shell-file ${_shell} --js-library ${_web}/library.js
    # The symbol map (<page>.html.symbols, beside the page, not in it) names the functions
    # in the page: the browser tests read what is compiled in from it.
    -sSINGLE_FILE=1 -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1 --emit-symbol-map
    "-sEXPORTED_FUNCTIONS=_main,_OndaluxRequestPicture,_OndaluxRequestRecording,_OndaluxSliderKey,_OndaluxHoldSlider,_OndaluxWake")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_shell} ${_web}/library.js)
endfunction()

ondalux_web_page(ondalux resizable "Ondalux")
ondalux_web_page(ondalux-fixed fixed "Ondalux (fixed window)")
configure_file(${_web}/index.html ${PROJECT_BINARY_DIR}/index.html @ONLY)
