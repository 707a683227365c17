# What makes the two programs Windows programs: statically linked (they import only system
# DLLs), GUI programs (no console window), with the project's icon, version information and
# application manifest as resources. Included by the top-level CMakeLists.txt after the targets exist.
# SPDX-License-Identifier: Zlib
target_link_options(ondalux_options INTERFACE -static -static-libgcc -static-libstdc++)
# The checked libc calls of _FORTIFY_SOURCE live in libssp on mingw.
target_link_libraries(ondalux_options INTERFACE ssp)

# The icon: the project's PNG icons in one .ico file, made by icoutils' icotool, each image
# stored as the PNG it is (--raw: as Windows Vista and later read them), with the small sizes
# Explorer and the task bar show.
find_program(ONDALUX_ICOTOOL icotool REQUIRED)
set(_ico ${PROJECT_BINARY_DIR}/ondalux.ico)
set(_pngs)
set(_raw)
foreach(_size 256 128 64 48 32 24 16)
  set(_png ${PROJECT_SOURCE_DIR}/data/icons/hicolor/${_size}x${_size}/apps/ondalux.png)
  list(APPEND _pngs ${_png})
  list(APPEND _raw --raw=${_png})
endforeach()
add_custom_command(OUTPUT ${_ico}
  COMMAND ${ONDALUX_ICOTOOL} --create --output=${_ico} ${_raw}
  DEPENDS ${_pngs} VERBATIM)
add_custom_target(ondalux_ico DEPENDS ${_ico})

foreach(_program ondalux ondalux-fixed)
  # The name Task Manager and the "Open with" list show for the program.
  if(_program STREQUAL ondalux)
    set(ONDALUX_RC_DESCRIPTION "Ondalux")
  else()
    set(ONDALUX_RC_DESCRIPTION "Ondalux (fixed window)")
  endif()
  set(ONDALUX_RC_NAME ${_program})
  set(ONDALUX_RC_ICON ${_ico})
  set(ONDALUX_RC_MANIFEST ${PROJECT_SOURCE_DIR}/data/windows/program.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/resources.rc.in ${PROJECT_BINARY_DIR}/${_program}.rc @ONLY)
  target_sources(${_program} PRIVATE ${PROJECT_BINARY_DIR}/${_program}.rc)
  # The resources are compiled again when the icon or the manifest changes.
  set_property(SOURCE ${PROJECT_BINARY_DIR}/${_program}.rc TARGET_DIRECTORY ${_program} APPEND PROPERTY
    OBJECT_DEPENDS ${_ico} ${ONDALUX_RC_MANIFEST})
  add_dependencies(${_program} ondalux_ico)
  set_target_properties(${_program} PROPERTIES WIN32_EXECUTABLE ON)

  # For the window tests, which start programs by name: one that runs the .exe through wine.
  set(_run "#!/bin/sh\nexec '${PROJECT_SOURCE_DIR}/scripts/wine.sh' '$<TARGET_FILE:${_program}>' \"$@\"\n")
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/wine-programs/${_program} CONTENT "${_run}"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()

# The zip and the installer: cmake --build <dir> --target windows_package (./package.sh windows).
add_custom_target(windows_package
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/package-windows.sh ${PROJECT_VERSION} ${PROJECT_BINARY_DIR}
    ${CMAKE_STRIP} $<TARGET_FILE:ondalux> $<TARGET_FILE:ondalux-fixed> ${ONDALUX_HOMEPAGE}
  DEPENDS ondalux ondalux-fixed ondalux_ico VERBATIM)
