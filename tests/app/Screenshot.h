// The program's screenshots as the window tests read them: RGB pixels, top row first.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ft::test {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;  // top row first
    bool ok() const { return w > 0; }
    const uint8_t* at(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
    }
    float lum(int x, int y) const {
        const uint8_t* c = at(x, y);
        return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
    }
};

// A PNG the program wrote; an empty picture when it is missing or unreadable.
inline Picture Load(const std::string& path) {
    Picture p;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return p;
    img.format = PNG_FORMAT_RGB;
    p.rgb.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, p.rgb.data(), 0, nullptr)) return Picture{};
    p.w = static_cast<int>(img.width), p.h = static_cast<int>(img.height);
    return p;
}

// A box in screenshot pixels, top-left origin, end exclusive.
struct Box {
    int x0, y0, x1, y1;
};

}  // namespace ft::test
