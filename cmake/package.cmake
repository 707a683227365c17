# The Debian package, made with `cpack -G DEB` (./package.sh): ondalux_<version>_<arch>.deb,
# its library dependencies worked out from the binaries by dpkg-shlibdeps. raylib is linked
# in statically and so is none of them.
# SPDX-License-Identifier: Zlib
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ondalux)
set(CPACK_PACKAGE_VENDOR "Ondalux developers")
set(CPACK_PACKAGE_CONTACT "${ONDALUX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ONDALUX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "interactive picture of the double-slit experiment
A plane wave falls on a wall with two slits, circular waves spread from the
slits, and red dots mark where crests of both meet. Three sliders change the
wavelength, the distance between the slits and the angle of incidence, and
the picture follows at once. For physics lessons and self-study.
.
Two programs: ondalux (resizable window) and ondalux-fixed (fixed 1728 x 972
window). Both run on a software OpenGL renderer; no graphics card is needed.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ONDALUX_HOMEPAGE}")  # cmake/addresses.cmake, as the maintainer
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# raylib's RGFW backend opens these with dlopen when the window opens, unseen by
# dpkg-shlibdeps; without them it crashes on a machine that lacks them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libxcursor1, libxi6, libxext6")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(cmake/static_built_using.cmake)

# The compilers' version notes (.comment) serve no one in the installed programs.
foreach(_program ondalux ondalux-fixed)
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${_program}\" COMMAND_ERROR_IS_FATAL ANY)")
endforeach()

# The package's folders are 755 whatever the umask of whoever builds it (cpack makes them
# with the builder's umask).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_folders.cmake)
include(CPack)
