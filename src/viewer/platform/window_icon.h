// The window's icon: the project's 128-pixel icon as PNG bytes, built into the program so
// that no file is read at run time.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>

extern const unsigned char WindowIconPng[];
extern const std::size_t WindowIconPngSize;
