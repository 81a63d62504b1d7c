// The screens: every shown widget drawn in window pixels at its anchored rectangle, in one
// batch of quads over a font atlas rasterised by FreeType from a DejaVu TTF at start. Pictures
// are coloured quads (the game ships no textures) honouring their fill; buttons are plates with
// their caption on them; texts are centred in their rectangles. Subtitles sit low in the middle.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"
#include "platform/window/Gl.h"
#include "platform/window/Parts.h"

namespace ft::window {

namespace {

const char* kVs = R"(#version 330 core
layout(location=0) in vec2 aPos;
layout(location=1) in vec2 aUv;
layout(location=2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

const char* kFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 oColor;
void main() {
  oColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
})";

constexpr int kAtlasW = 1024, kAtlasH = 1024;
constexpr int kBasePx = 48;  // glyphs are rasterised at this size and scaled

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int w = 0, h = 0, left = 0, top = 0;
    float advance = 0;
    bool ok = false;
};

struct V {
    float x, y, u, v, r, g, b, a;
};

// Next code point of UTF-8 text; a broken sequence reads as '?'.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return '?';
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

bool CanDrawCharacter(uint32_t cp) { return (cp >= 32 && cp < 127) || (cp >= 160 && cp < 256); }

// The build ships no image files: the pictures a player must tell apart (guns, grenades, health
// kits, coins, soldiers, locks) are drawn from a few bars in a unit square, y up; every other sprite (bars, frames,
// highlights, backdrops) stays the plain block it is meant to be.
struct Bar {
    float x0, y0, x1, y1, shade;
};
constexpr Bar kGun[] = {{0.02f, 0.46f, 0.16f, 0.66f, 1},   {0.12f, 0.52f, 0.64f, 0.70f, 1}, {0.60f, 0.58f, 0.98f, 0.65f, 1},
                        {0.34f, 0.26f, 0.44f, 0.54f, 1},   {0.50f, 0.30f, 0.58f, 0.54f, 1}, {0.40f, 0.70f, 0.46f, 0.76f, 1},
                        {0.14f, 0.60f, 0.62f, 0.63f, 0.6f}};
constexpr Bar kGrenade[] = {{0.30f, 0.08f, 0.70f, 0.66f, 1},
                            {0.24f, 0.16f, 0.76f, 0.58f, 1},
                            {0.30f, 0.30f, 0.70f, 0.34f, 0.6f},
                            {0.42f, 0.66f, 0.58f, 0.78f, 1},
                            {0.56f, 0.72f, 0.86f, 0.77f, 1}};
constexpr Bar kHealth[] = {
    {0.06f, 0.10f, 0.94f, 0.90f, 1}, {0.42f, 0.22f, 0.58f, 0.78f, 0.15f}, {0.22f, 0.42f, 0.78f, 0.58f, 0.15f}};
constexpr Bar kCoin[] = {{0.30f, 0.06f, 0.70f, 0.94f, 1},
                         {0.06f, 0.30f, 0.94f, 0.70f, 1},
                         {0.14f, 0.14f, 0.86f, 0.86f, 1},
                         {0.44f, 0.26f, 0.56f, 0.74f, 0.7f}};

constexpr Bar kSoldier[] = {{0.36f, 0.56f, 0.64f, 0.86f, 1},
                            {0.32f, 0.62f, 0.68f, 0.80f, 1},
                            {0.14f, 0.06f, 0.86f, 0.44f, 1},
                            {0.22f, 0.44f, 0.78f, 0.50f, 1},
                            {0.30f, 0.80f, 0.70f, 0.90f, 0.5f}};

constexpr Bar kLock[] = {{0.18f, 0.06f, 0.82f, 0.56f, 1},
                         {0.26f, 0.56f, 0.38f, 0.88f, 1},
                         {0.62f, 0.56f, 0.74f, 0.88f, 1},
                         {0.26f, 0.80f, 0.74f, 0.92f, 1}};

std::span<const Bar> PictureOf(const std::string& sprite) {
    if (sprite.starts_with("gun_") || sprite == "icon_gun" || sprite == "reward_all_guns") return kGun;
    if (sprite == "icon_grenades" || sprite == "reward_grenades") return kGrenade;
    if (sprite == "icon_health_kits") return kHealth;
    if (sprite == "reward_coins" || sprite == "coin") return kCoin;
    if (sprite == "lock") return kLock;
    if (sprite.starts_with("avatar_") || sprite.starts_with("soldier_")) return kSoldier;
    return {};
}

struct ScreenView::Impl {
    GLuint program = 0, vao = 0, vbo = 0, atlas = 0;
    std::array<Glyph, 256> glyphs{};  // Latin-1
    const InputField* editing = nullptr;
    float lineHeight = kBasePx * 1.2f, ascender = kBasePx * 0.9f;
    float whiteU = 0, whiteV = 0;  // a solid texel for plain quads
    std::vector<V> verts;

    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c) {
        verts.push_back({x0, y0, u0, v0, c.r, c.g, c.b, c.a});
        verts.push_back({x1, y0, u1, v0, c.r, c.g, c.b, c.a});
        verts.push_back({x1, y1, u1, v1, c.r, c.g, c.b, c.a});
        verts.push_back({x0, y0, u0, v0, c.r, c.g, c.b, c.a});
        verts.push_back({x1, y1, u1, v1, c.r, c.g, c.b, c.a});
        verts.push_back({x0, y1, u0, v1, c.r, c.g, c.b, c.a});
    }
    void Solid(const Rect& r, Color c) { Quad(r.x, r.y, r.x + r.width, r.y + r.height, whiteU, whiteV, whiteU, whiteV, c); }
    const Glyph& GlyphOf(uint32_t cp) const { return glyphs[cp < 256 && glyphs[cp].ok ? cp : '?']; }
    float LineWidth(const std::string& line, float scale) const {
        float w = 0;
        for (size_t i = 0; i < line.size();) w += GlyphOf(NextCodePoint(line, i)).advance * scale;
        return w;
    }
    // Centred in `r`, line by line. A line too wide for its box wraps at spaces when the box is
    // tall enough for the extra lines (at full size, or a little smaller); otherwise it shrinks.
    void TextIn(const std::string& text, const Rect& r, float px, Color c) {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
            lines.push_back(text.substr(start, nl - start));
        lines.push_back(text.substr(start));
        float scale = px / kBasePx;
        auto widestOf = [&](const std::vector<std::string>& ls, float sc) {
            float widest = 0;
            for (auto& l : ls) widest = std::max(widest, LineWidth(l, sc));
            return widest;
        };
        const float room = r.width * 1.05f;
        if (r.width > 0 && widestOf(lines, scale) > room && r.height > 0) {
            for (float smaller : {1.0f, 0.85f, 0.7f}) {
                std::vector<std::string> wrapped;
                for (auto& l : lines)
                    for (auto& piece : WrapWords(l, room, [&](const std::string& t) { return LineWidth(t, scale * smaller); }))
                        wrapped.push_back(std::move(piece));
                const float tall = lineHeight * scale * smaller * static_cast<float>(wrapped.size());
                if (wrapped.size() > lines.size() && tall <= r.height * 1.05f) {
                    lines = std::move(wrapped);
                    scale *= smaller;
                    break;
                }
            }
        }
        const float widest = widestOf(lines, scale);
        if (r.width > 0 && widest > room) scale *= room / widest;
        const float lh = lineHeight * scale;
        float y = r.y + r.height * 0.5f + lh * static_cast<float>(lines.size()) * 0.5f - ascender * scale;
        for (auto& line : lines) {
            float x = r.x + (r.width - LineWidth(line, scale)) * 0.5f;
            for (size_t i = 0; i < line.size();) {
                const Glyph& g = GlyphOf(NextCodePoint(line, i));
                if (g.w > 0) {
                    float x0 = x + static_cast<float>(g.left) * scale;
                    float y1 = y + static_cast<float>(g.top) * scale;
                    float y0 = y1 - static_cast<float>(g.h) * scale;
                    Quad(x0, y0, x0 + static_cast<float>(g.w) * scale, y1, g.u0, g.v1, g.u1, g.v0, c);
                }
                x += g.advance * scale;
            }
            y -= lh;
        }
    }
};

ScreenView::ScreenView() : impl_(std::make_unique<Impl>()) {}
void ScreenView::SetEditing(const InputField* field) { impl_->editing = field; }
ScreenView::~ScreenView() = default;

bool ScreenView::Init(const std::string& fontPath, std::string& error) {
    Impl& s = *impl_;
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) {
        error = "FreeType does not start";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib, fontPath.c_str(), 0, &face)) {
        FT_Done_FreeType(lib);
        error = "cannot read the font " + fontPath + " (install fonts-dejavu-core)";
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, kBasePx);
    std::vector<uint8_t> pixels(static_cast<size_t>(kAtlasW) * kAtlasH, 0);
    // A solid block in the corner for plain quads.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels[static_cast<size_t>(y * kAtlasW + x)] = 255;
    s.whiteU = 2.0f / kAtlasW, s.whiteV = 2.0f / kAtlasH;
    int penX = 6, penY = 0, rowH = 0;
    for (uint32_t cp = 32; cp < 256; ++cp) {
        if (!CanDrawCharacter(cp)) continue;
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = face->glyph;
        int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
        if (penX + w + 2 > kAtlasW) penX = 0, penY += rowH + 2, rowH = 0;
        if (penY + h > kAtlasH) break;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<size_t>((penY + y) * kAtlasW + penX + x)] = g->bitmap.buffer[y * g->bitmap.pitch + x];
        Glyph& gl = s.glyphs[cp];
        gl.u0 = static_cast<float>(penX) / kAtlasW, gl.v0 = static_cast<float>(penY) / kAtlasH;
        gl.u1 = static_cast<float>(penX + w) / kAtlasW, gl.v1 = static_cast<float>(penY + h) / kAtlasH;
        gl.w = w, gl.h = h, gl.left = g->bitmap_left, gl.top = g->bitmap_top;
        gl.advance = static_cast<float>(g->advance.x) / 64.0f;
        gl.ok = true;
        penX += w + 2;
        rowH = std::max(rowH, h);
    }
    s.lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    s.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f * 0.75f;
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    glGenTextures(1, &s.atlas);
    glBindTexture(GL_TEXTURE_2D, s.atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasW, kAtlasH, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    s.program = BuildProgram(kVs, kFs, error);
    if (!s.program) return false;
    glGenVertexArrays(1, &s.vao);
    glBindVertexArray(s.vao);
    glGenBuffers(1, &s.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void ScreenView::Draw(World& world, int w, int h, const std::vector<std::string>& subtitles) {
    Impl& s = *impl_;
    const float scale = std::min(static_cast<float>(w) / 1920.0f, static_cast<float>(h) / 1080.0f);
    for (Widget* wd : ScreenWidgets(world)) {
        float alpha = WidgetAlpha(*wd);
        if (alpha <= 0.01f) continue;
        Color c = wd->color;
        c.a = alpha;
        if (auto* text = dynamic_cast<Text*>(wd)) {
            if (text->text.empty()) continue;
            Rect r = ScreenRect(*wd, w, h);
            if (IsCaption(*wd)) r = ScreenRect(*wd->gameObject().parent()->GetComponent<Button>(), w, h);
            // A dark outline keeps light texts readable over a bright sky.
            Color shadow{0, 0, 0, c.a * 0.7f};
            float px = static_cast<float>(text->fontSize) * scale;
            float off = std::max(1.0f, px * 0.05f);
            s.TextIn(text->text, Rect{r.x + off, r.y - off, r.width, r.height}, px, shadow);
            s.TextIn(text->text, r, px, c);
        } else if (auto* image = dynamic_cast<Image*>(wd)) {
            Rect r = ScreenRect(*wd, w, h);
            // A fill bar shows its track and fills from the left.
            if (image->fillAmount() < 1.0f) {
                s.Solid(r, Color{0, 0, 0, alpha * 0.45f});
                r.width *= image->fillAmount();
            }
            std::span<const Bar> bars =
                image->fillAmount() < 1.0f ? std::span<const Bar>{} : PictureOf(image->shownSprite().name);
            if (bars.empty()) {
                s.Solid(r, c);
                continue;
            }
            const float side = std::min(r.width, r.height);
            const float x = r.x + (r.width - side) * 0.5f, y = r.y + (r.height - side) * 0.5f;
            for (const Bar& b : bars)
                s.Solid(Rect{x + b.x0 * side, y + b.y0 * side, (b.x1 - b.x0) * side, (b.y1 - b.y0) * side},
                        Color{c.r * b.shade, c.g * b.shade, c.b * b.shade, c.a});
        } else if (auto* button = dynamic_cast<Button*>(wd)) {
            Rect r = ScreenRect(*wd, w, h);
            float dim = button->interactable ? 1.0f : 0.45f;
            float border = std::max(1.0f, 3.0f * scale);
            s.Solid(r, Color{0.85f * c.r * dim, 0.85f * c.g * dim, 0.85f * c.b * dim, alpha * 0.9f});
            s.Solid(Rect{r.x + border, r.y + border, r.width - 2 * border, r.height - 2 * border},
                    Color{0.16f * c.r, 0.2f * c.g, 0.24f * c.b, alpha * 0.82f});
        } else if (auto* scroll = dynamic_cast<ScrollRect*>(wd)) {
            s.Solid(ScreenRect(*scroll, w, h), Color{0, 0, 0, alpha * 0.3f});
        } else if (auto* field = dynamic_cast<InputField*>(wd)) {
            Rect r = ScreenRect(*field, w, h);
            s.Solid(r, Color{0.1f, 0.1f, 0.1f, alpha * 0.8f});
            s.TextIn(field == s.editing ? field->text + "|" : field->text, r, 30.0f * scale, Color{1, 1, 1, alpha});
        }
    }
    float y = 190.0f * scale;
    for (const std::string& line : subtitles) {
        float px = 38.0f * scale;
        float tw = s.LineWidth(line, px / kBasePx);
        Rect r{(static_cast<float>(w) - tw) * 0.5f - 14 * scale, y, tw + 28 * scale, px * 1.5f};
        s.Solid(r, Color{0, 0, 0, 0.55f});
        s.TextIn(line, r, px, Color{1, 0.95f, 0.7f, 1});
        y += px * 1.7f;
    }
    if (s.verts.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.program);
    glUniform2f(glGetUniformLocation(s.program, "uScreen"), static_cast<float>(w), static_cast<float>(h));
    glUniform1i(glGetUniformLocation(s.program, "uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.atlas);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.verts.size() * sizeof(V)), s.verts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.verts.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    s.verts.clear();
}

}  // namespace ft::window
