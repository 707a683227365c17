// Reads PNG files with libpng, a decoder that owes nothing to the programs' own PNG writer, so
// that a misreading of the format shared by the writer and a reader of ours cannot hide.
// SPDX-License-Identifier: Zlib
#include "png_read.h"

#include <png.h>

namespace {

Picture Fail(std::string *error, const std::string &why)
{
    *error = why;
    return Picture{};
}

}  // namespace

Picture ReadPng(const std::string &path, std::string *error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return Fail(error, path + ": " + image.message);
    // What the programs write: 8-bit colour, with or without alpha, no palette.
    png_uint_32 kind = image.format;
    if (kind != PNG_FORMAT_RGB && kind != PNG_FORMAT_RGBA) {
        png_image_free(&image);
        return Fail(error, path + ": unsupported kind (not 8-bit RGB or RGBA)");
    }
    // Read as RGBA, so that libpng composes nothing onto a background; the alpha is left out below.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return Fail(error, path + ": " + image.message);

    Picture p;
    p.width = (int)image.width;
    p.height = (int)image.height;
    p.rgb.resize((size_t)p.width * p.height * 3);
    for (size_t i = 0, o = 0; o < p.rgb.size(); i += 4, o += 3)
        for (int k = 0; k < 3; k++) p.rgb[o + k] = rgba[i + k];
    error->clear();
    return p;
}
