// Decodes an 8-bit RGB or RGBA PNG, for the screenshot tests.
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

#include "picture.h"

// The picture, or one with width 0 and the reason in *error.
Picture ReadPng(const std::string &path, std::string *error);
