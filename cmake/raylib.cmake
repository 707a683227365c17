# Finds raylib 5.0 or later, as a CMake package or through pkg-config, and provides:
#   ondalux_raylib_headers  raylib's headers only (for code that the tests link against a stand-in)
#   ondalux_raylib          the whole library with the system libraries a static build needs
# SPDX-License-Identifier: Zlib
find_package(raylib 5.0 CONFIG QUIET)
if(raylib_FOUND AND TARGET raylib)
  set(_raylib_target raylib)
else()
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(RAYLIB QUIET IMPORTED_TARGET raylib>=5.0)
  endif()
  if(NOT RAYLIB_FOUND)
    # Debian 12 has no raylib package: say where scripts/bootstrap.sh builds one (scripts/env.sh).
    if(DEFINED ENV{ONDALUX_CACHE})
      set(_cache "$ENV{ONDALUX_CACHE}")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
      set(_cache "$ENV{XDG_CACHE_HOME}/ondalux")
    else()
      set(_cache "$ENV{HOME}/.cache/ondalux")
    endif()
    message(FATAL_ERROR "raylib 5.0 or later was not found (neither its CMake package nor its pkg-config "
      "file). Run scripts/bootstrap.sh, which installs or builds it, then configure again with "
      "-DCMAKE_PREFIX_PATH=${_cache}/raylib (the scripts/*.sh builds set that themselves).")
  endif()
  set(_raylib_target PkgConfig::RAYLIB)
endif()
message(STATUS "raylib: ${_raylib_target} ${raylib_VERSION}${RAYLIB_VERSION}")

add_library(ondalux_raylib_headers INTERFACE)
target_include_directories(ondalux_raylib_headers SYSTEM INTERFACE
  $<TARGET_PROPERTY:${_raylib_target},INTERFACE_INCLUDE_DIRECTORIES>)

# For code that includes GL/gl.h beside raylib.h: mingw's GL/gl.h includes windows.h, whose
# Rectangle, CloseWindow and ShowCursor clash with raylib's, unless these two are set.
add_library(ondalux_gl_beside_raylib INTERFACE)
if(WIN32)
  target_compile_definitions(ondalux_gl_beside_raylib INTERFACE "WINGDIAPI=__declspec(dllimport)" APIENTRY=__stdcall)
endif()

add_library(ondalux_raylib INTERFACE)
# For the web, raylib's package brings emscripten's GLFW and WebGL with it.
if(EMSCRIPTEN)
  target_link_libraries(ondalux_raylib INTERFACE ${_raylib_target})
  return()
endif()
# A static raylib names none of its own dependencies: on Windows OpenGL, GDI, the
# multimedia timer and (for its checked libc calls) libssp; elsewhere X11, its extensions,
# OpenGL, libm.
if(WIN32)
  target_link_libraries(ondalux_raylib INTERFACE ${_raylib_target} opengl32 gdi32 winmm ssp)
  return()
endif()
find_package(X11 REQUIRED)
find_package(OpenGL REQUIRED)
find_package(Threads REQUIRED)
target_link_libraries(ondalux_raylib INTERFACE ${_raylib_target} OpenGL::GL X11::X11 Threads::Threads
  ${CMAKE_DL_LIBS} m)
foreach(_ext Xrandr Xi Xcursor Xinerama)
  if(TARGET X11::${_ext})
    target_link_libraries(ondalux_raylib INTERFACE X11::${_ext})
  endif()
endforeach()
