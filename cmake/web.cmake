# The two programs as web pages: each one self-contained HTML file (the program, its
# WebAssembly and the page around the canvas), and index.html linking both.
set(_web ${PROJECT_SOURCE_DIR}/src/web)

# ondalux_web_page(<target> <kind>): <kind> is "resizable" (the picture fills the window) or
# "fixed" (the picture at its own size).
function(ondalux_web_page target kind)
  set(ONDALUX_PAGE_KIND ${kind})
  set(ONDALUX_PAGE_TITLE "Ondalux in C - Raylib / Raygui")
  set(_shell ${CMAKE_CURRENT_BINARY_DIR}/shell-${target}.html)
  configure_file(${_web}/shell.html ${_shell} @ONLY)
  set_target_properties(${target} PROPERTIES SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_link_options(${target} PRIVATE
    --shell-file ${_shell} --js-library ${_web}/library.js
    -sSINGLE_FILE=1 -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1
    "-sEXPORTED_FUNCTIONS=_main,_OndaluxRequestPicture,_OndaluxRequestRecording")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_shell} ${_web}/library.js)
endfunction()

ondalux_web_page(ondalux resizable)
ondalux_web_page(ondalux-fixed fixed)
configure_file(${_web}/index.html ${PROJECT_BINARY_DIR}/index.html COPYONLY)
