// The catalogues the catalogue reader's tests read, made by msgfmt at build time and built
// into the tests (tests/CMakeLists.txt): tests/unit/catalogue_test.po in both byte orders,
// and po/de.po.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>

extern const unsigned char TestCatalogueLittle[];
extern const std::size_t TestCatalogueLittleSize;
extern const unsigned char TestCatalogueBig[];
extern const std::size_t TestCatalogueBigSize;
extern const unsigned char GermanCatalogue[];
extern const std::size_t GermanCatalogueSize;
