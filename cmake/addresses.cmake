# The project's addresses, all from one setting, the home page (the defaults are
# placeholders): a packager sets -DONDALUX_HOMEPAGE=https://ondalux.example.net, and from it
# follow the AppStream id (the host reversed, without "www.": net.example.ondalux), the Debian
# package's Homepage field, and the maintainer's address (ondalux@ the host without a leading
# "ondalux." or "www."), unless ONDALUX_MAINTAINER names one.
# SPDX-License-Identifier: Zlib
set(ONDALUX_HOMEPAGE "https://ondalux.example.org" CACHE STRING "The project's home page; the other addresses follow from it")
set(ONDALUX_MAINTAINER "" CACHE STRING "The package's maintainer (default: Ondalux developers at the home page's domain)")

string(REGEX REPLACE "^[A-Za-z]+://([^/:]+).*$" "\\1" _host "${ONDALUX_HOMEPAGE}")
string(TOLOWER "${_host}" _host)
string(REGEX REPLACE "^www\\." "" _host "${_host}")
string(REPLACE "." ";" _labels "${_host}")
list(REVERSE _labels)
list(JOIN _labels "." ONDALUX_APP_ID)
if(NOT ONDALUX_APP_ID MATCHES "\\.ondalux$")
  string(APPEND ONDALUX_APP_ID ".ondalux")
endif()
if(ONDALUX_MAINTAINER STREQUAL "")
  string(REGEX REPLACE "^ondalux\\." "" _domain "${_host}")
  set(ONDALUX_MAINTAINER "Ondalux developers <ondalux@${_domain}>")
endif()
message(STATUS "Addresses: home page ${ONDALUX_HOMEPAGE}, AppStream id ${ONDALUX_APP_ID}, maintainer ${ONDALUX_MAINTAINER}")
