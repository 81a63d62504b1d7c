/*
 * Draws gun models off screen and writes each as a PNG icon with a clear background.
 * RenderGunIcons opens a hidden window for its GL context, draws one model at a time into a large
 * framebuffer and reads the pixels back; Compose crops, shrinks and outlines them, and WriteRgba
 * saves the result. One Shapes, one camera and one pixel buffer serve all the icons, so the
 * framebuffer is cleared before each. A failed write ends the loop, and `written` keeps the paths
 * finished before it.
 */
#include "platform/window/GunIcons.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cmath>

#include "platform/window/GunView.h"
#include "platform/window/Shapes.h"

namespace ft::window {

namespace {

// Expects w * h * 4 tightly packed bytes with the top row first, which is the order Compose
// returns.
bool WriteRgba(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba, std::string& error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w);
    img.height = static_cast<png_uint_32>(h);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, rgba.data(), w * 4, nullptr)) {
        // The message lives inside `img`, so it is copied before the image is freed.
        error = "cannot write " + path + ": " + img.message;
        png_image_free(&img);
        return false;
    }
    return true;
}

// The rendered picture (bottom row first) cut to what was drawn, scaled to fit inside the icon
// with a margin, centred, with a dark outline one icon pixel wide.
std::vector<uint8_t> Compose(const std::vector<uint8_t>& src, int sw, int sh, int w, int h) {
    // The box starts inside out, so the first drawn pixel sets all four sides. If no pixel has
    // alpha above 8 it stays that way, and the x1 < x0 test below returns a fully clear icon.
    int x0 = sw, y0 = sh, x1 = -1, y1 = -1;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            if (src[(static_cast<size_t>(y) * sw + x) * 4 + 3] > 8)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, 0);
    if (x1 < x0) return out;
    const int margin = std::max(4, h / 14);
    // The tighter direction decides. A 1000 by 300 crop in a 256 by 128 icon has margin 9 and
    // takes min(238/1000, 110/300) = 0.238, leaving 9 pixels at each side and about 28 above and
    // below. Both icon sides must be larger than two margins, or the scale is not positive.
    const float scale = std::min(static_cast<float>(w - 2 * margin) / static_cast<float>(x1 - x0 + 1),
                                 static_cast<float>(h - 2 * margin) / static_cast<float>(y1 - y0 + 1));
    const float ox = (static_cast<float>(w) - scale * static_cast<float>(x1 - x0 + 1)) * 0.5f;
    const float oy = (static_cast<float>(h) - scale * static_cast<float>(y1 - y0 + 1)) * 0.5f;
    // Each icon pixel averages the source pixels under it (premultiplied, so edges stay clean).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx0 = (static_cast<float>(x) - ox) / scale + static_cast<float>(x0);
            // Maps the icon pixel back to the source. Counting y from the bottom turns the picture
            // over, since GL's first row is the lowest and the PNG's is the highest.
            const float fy0 = (static_cast<float>(h - 1 - y) - oy) / scale + static_cast<float>(y0);
            const int ax = static_cast<int>(std::floor(fx0)), ay = static_cast<int>(std::floor(fy0));
            // Source pixels per side of the averaged block, rounded up so that none is skipped
            // between neighbours: at scale 0.238, 1/scale is 4.2 and n is 5. When enlarging, n is
            // 1.
            const int n = std::max(1, static_cast<int>(std::ceil(1.0f / scale)));
            float r = 0, g = 0, b = 0, a = 0, count = 0;
            for (int dy = 0; dy < n; ++dy)
                for (int dx = 0; dx < n; ++dx) {
                    const int sx = ax + dx, sy = ay + dy;
                    // Counted before the bounds test, so samples outside the crop weigh as clear
                    // ones and the edge fades: 10 opaque samples of 25 give an alpha of about 102.
                    count += 1;
                    if (sx < x0 || sx > x1 || sy < y0 || sy > y1) continue;
                    const uint8_t* p = &src[(static_cast<size_t>(sy) * sw + sx) * 4];
                    const float pa = p[3] / 255.0f;
                    r += p[0] * pa, g += p[1] * pa, b += p[2] * pa, a += pa;
                }
            uint8_t* q = &out[(static_cast<size_t>(y) * w + x) * 4];
            // Dividing by the summed alpha undoes the weighting, so clear samples do not darken
            // the colour. With no alpha there is nothing to divide by, and the pixel stays zero.
            if (a > 0)
                q[0] = static_cast<uint8_t>(r / a), q[1] = static_cast<uint8_t>(g / a), q[2] = static_cast<uint8_t>(b / a);
            q[3] = static_cast<uint8_t>(std::clamp(a / count, 0.0f, 1.0f) * 255.0f);
        }
    // The outline: clear pixels next to drawn ones turn a dark, half-clear edge.
    std::vector<uint8_t> lined = out;
    // Neighbours are read from `out` and changes go to `lined`; in a single buffer each new edge
    // pixel would count as drawn and the outline would spread. Skipping the border keeps the 3 by
    // 3 neighbourhood inside the picture.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            uint8_t* q = &lined[(static_cast<size_t>(y) * w + x) * 4];
            if (out[(static_cast<size_t>(y) * w + x) * 4 + 3] > 100) continue;
            int near = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    near = std::max<int>(near, out[(static_cast<size_t>(y + dy) * w + x + dx) * 4 + 3]);
            if (near > 100) {
                // A faint pixel keeps its colour in proportion to its alpha: with alpha 51 keep is
                // 0.2, so a channel of 200 becomes 200 * 0.2 + 12 * 0.8, stored as 49.
                const float keep = q[3] / 255.0f;
                for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(q[c] * keep + 12 * (1 - keep));
                q[3] = std::max<uint8_t>(q[3], 170);
            }
        }
    return lined;
}

}  // namespace

// Starts and shuts down SDL itself, and SDL_Quit closes every subsystem, so it must not run while
// a GameWindow is open. `dir` must already exist, as no folder is made here.
bool RenderGunIcons(const std::string& dir, int width, int height, std::vector<std::string>& written, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for the icons (") + SDL_GetError() + ")";
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // The window is there only to carry the context; its size does not matter because drawing goes
    // to the framebuffer below.
    SDL_Window* window = SDL_CreateWindow("icons", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) {
        error = std::string("no OpenGL 3.3 context for the icons (") + SDL_GetError() + ")";
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return false;
    }
    Shapes shapes;
    // A failure here does not return at once: the icon loop stops on its first pass and the
    // teardown at the end still runs.
    bool ok = shapes.Init(error);
    const int sw = 1600, sh = 800;  // drawn large, then scaled down: smooth edges without multisampling
    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    // The alpha channel is needed, because Compose tells the gun from the background by it.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sw, sh);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sw, sh);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glViewport(0, 0, sw, sh);

    struct Icon {
        std::string file;
        GunLook look;
    };
    std::vector<Icon> icons;
    for (int n = 1; n <= 25; ++n) icons.push_back({"gun_" + std::to_string(n) + ".png", LookOfGun(n)});
    GunLook power;
    // push_back copies the look, so the same object can be changed and used again for the next
    // icon.
    power.kind = GunClass::Grenade, icons.push_back({"grenade.png", power});
    power.kind = GunClass::Sword, icons.push_back({"sword.png", power});
    power.kind = GunClass::Arrow, icons.push_back({"arrow.png", power});

    // Seen from its right, a little from above and in front: the barrel points right.
    CameraPose cam;
    const Vector3 target{0, 0.03f, 0.22f};
    const Quaternion turn = Quaternion::Euler(14, -100, 0);
    cam.forward = (turn * Vector3::forward()).normalized();
    cam.up = (turn * Vector3::up()).normalized();
    // The order of the operands matters: up cross forward gives +x for an unturned camera, and
    // swapping them would mirror the picture.
    cam.right = Vector3::Cross(cam.up, cam.forward).normalized();
    cam.position = target - cam.forward * 4.0f;
    cam.proj = Mat4::Perspective(18.0f, static_cast<float>(sw) / static_cast<float>(sh), 1.0f, 10.0f);
    cam.valid = true;
    RebuildView(cam);
    std::vector<uint8_t> pixels(static_cast<size_t>(sw) * sh * 4);
    for (const Icon& icon : icons) {
        if (!ok) break;
        // Alpha 0 marks the background as not drawn; an opaque clear would make Compose keep the
        // whole frame.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        const std::string model = GunModelName(icon.look);
        // The bow stands upright in hand; its picture lies along the row, the arrow pointing up.
        const bool bow = icon.look.kind == GunClass::Arrow;
        // A look without a model name puts nothing in the scene, yet its icon is still written.
        if (!model.empty())
            shapes.Put(shapes.LoadModel(model), {0, 0, 0}, Vector3::right(), bow ? Vector3::back() : Vector3::up(),
                       bow ? Vector3::up() : Vector3::forward());
        shapes.FlushSolids(cam);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, sw, sh, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const std::string path = dir + "/" + icon.file;
        ok = WriteRgba(path, width, height, Compose(pixels, sw, sh, width, height), error);
        if (ok) written.push_back(path);
    }
    // Read after the loop, so a model that failed to load makes the whole call fail even when all
    // the files were written. With several lines, the last is the one reported.
    for (const std::string& line : shapes.TakeLog()) {
        error = line;  // a model that could not be read: its picture would be a magenta box
        ok = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return ok;
}

}  // namespace ft::window
