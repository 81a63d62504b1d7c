/*
 * Writes an 8-bit RGB image to disk through libpng's simplified API; rows are tightly packed, so
 * rgb must hold w * h * 3 bytes, 36 for a 4 by 3 image.
 */
#include <png.h>

#include "platform/window/Parts.h"

namespace ft::window {

bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb, std::string& error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w);
    img.height = static_cast<png_uint_32>(h);
    img.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&img, path.c_str(), 0, rgb.data(), w * 3, nullptr)) {
        error = "cannot write " + path + ": " + img.message;
        png_image_free(&img);
        return false;
    }
    return true;
}

}  // namespace ft::window
