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
