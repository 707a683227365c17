# The project's addresses, all from one setting, the home page (the default is a placeholder):
# a packager sets -DONDALUX_HOMEPAGE=https://ondalux.example.net (debian/rules passes
# debian/control's Homepage), and from it follow the AppStream id (the host reversed, without
# "www.": net.example.ondalux), the software-centre entry's addresses and the Windows
# uninstall entry's link.
# SPDX-License-Identifier: Zlib
set(ONDALUX_HOMEPAGE "https://ondalux.example.org" CACHE STRING "The project's home page; the other addresses follow from it")

string(REGEX REPLACE "^[A-Za-z]+://([^/:]+).*$" "\\1" _host "${ONDALUX_HOMEPAGE}")
string(TOLOWER "${_host}" _host)
string(REGEX REPLACE "^www\\." "" _host "${_host}")
string(REPLACE "." ";" _labels "${_host}")
list(REVERSE _labels)
list(JOIN _labels "." ONDALUX_APP_ID)
if(NOT ONDALUX_APP_ID MATCHES "\\.ondalux$")
  string(APPEND ONDALUX_APP_ID ".ondalux")
endif()
message(STATUS "Addresses: home page ${ONDALUX_HOMEPAGE}, AppStream id ${ONDALUX_APP_ID}")
