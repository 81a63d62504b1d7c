// The screens: every shown widget drawn in window pixels at its anchored rectangle, in batches
// of quads over a font atlas rasterised by FreeType from a DejaVu TTF at start. Pictures are the
// program's (a PNG file, or bars in a unit square), else coloured quads, honouring their fill;
// buttons are plates with their caption on them, lit under the pointer, darker while held, ringed
// when the keys' focus is on them; texts are centred in their rectangles. A modal dialog dims
// everything behind it. Subtitles sit low in the middle.
#include <png.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"
#include "platform/window/Focus.h"
#include "platform/window/Gl.h"
#include "platform/window/Parts.h"

namespace ft::window {

namespace {

// Positions come in as window pixels with y up from the bottom edge and are mapped to -1..1: at a
// width of 1920, x = 960 gives 960 / 1920 * 2 - 1 = 0, the middle.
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

// The atlas has only a red channel, so for text and plain quads that channel scales the vertex
// alpha and the colour comes wholly from the vertex.
const char* kFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform int uPicture;  // 1: a full-colour picture, tinted; 0: the atlas's coverage
out vec4 oColor;
void main() {
  vec4 t = texture(uAtlas, vUv);
  oColor = uPicture == 1 ? vColor * t : vec4(vColor.rgb, vColor.a * t.r);
})";

constexpr int kAtlasW = 1024, kAtlasH = 1024;
// TextIn divides the wanted size by this to get its scale: 30 px text is drawn at 30 / 48 = 0.625.
constexpr int kBasePx = 48;  // glyphs are rasterised at this size and scaled

// Where a character lies in the atlas and how to set it. v0 is the bitmap's top row and v1 its
// bottom. Sizes, bearings and advance are in pixels at kBasePx. `ok` stays false for a character
// that was not rasterised, and GlyphOf then falls back to '?'.
struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int w = 0, h = 0, left = 0, top = 0;
    float advance = 0;
    bool ok = false;
};

// One interleaved vertex. The order of the fields is the layout that Init describes to OpenGL by
// byte offsets, so the two must change together.
struct V {
    float x, y, u, v, r, g, b, a;
};

// Next code point of UTF-8 text; a broken sequence reads as '?'.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    // The caller must make sure that i < s.size(). At least one byte is consumed on each call, so
    // loops over a text end even when it is broken.
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte's high bits give the number of bytes that follow: 110 means one, 1110 two,
    // 11110 three. A stray continuation byte matches none and reads as '?'.
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return '?';
    // The mask drops the length bits. For the bytes C3 A9, C3 & 1F = 3, then 3 << 6 | 29 = E9, the
    // letter é.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so it is read again as the start of
        // the next character.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// A picture file as a texture, with its size; texture 0 when it cannot be read (the bars stand in).
struct Texture {
    GLuint id = 0;
    float aspect = 1;  // width over height
};
Texture LoadPicture(const std::string& path) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
    // Set before the size is computed: PNG_IMAGE_SIZE depends on the format, and libpng converts
    // any file to these four bytes per pixel.
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(img));
    // Bottom row first, as the quads' v runs up.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(img));
    if (!png_image_finish_read(&img, nullptr, pixels.data(), stride, nullptr)) {
        png_image_free(&img);
        return {};
    }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(img.width), static_cast<GLsizei>(img.height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    // There are no mipmaps, and OpenGL's default minifying filter expects them; without this line
    // the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return {tex, img.height > 0 ? static_cast<float>(img.width) / static_cast<float>(img.height) : 1.0f};
}

}  // namespace

// The two printable ranges of Latin-1, leaving out the control codes 0-31 and 127-159. Init
// rasterises by this same test, so a character refused here is drawn as '?'.
bool CanDrawCharacter(uint32_t cp) { return (cp >= 32 && cp < 127) || (cp >= 160 && cp < 256); }

// Order matters: an exact name must come before a prefix that also covers it. The result points
// into `pictures`, so it holds only while that map is unchanged.
const Picture* PictureFor(const PictureMap& pictures, const std::string& sprite) {
    for (const auto& [pattern, picture] : pictures) {
        const bool prefix = !pattern.empty() && pattern.back() == '*';
        // The '*' itself is cut off before comparing, so "gun_*" also matches the bare "gun_", and
        // a lone "*" matches every sprite.
        if (prefix ? sprite.starts_with(std::string_view(pattern).substr(0, pattern.size() - 1)) : sprite == pattern)
            return &picture;
    }
    return nullptr;
}

// Puts thousands commas into free-standing numbers of four digits or more, copying everything else
// through: "Score 12500" becomes "Score 12,500".
std::string Grouped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            out += text[i++];
            continue;
        }
        size_t j = i;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        const auto partOf = [](char c) {
            return std::isalpha(static_cast<unsigned char>(c)) || c == ':' || c == '.' || c == '_';
        };
        // A letter, ':', '.' or '_' on either side marks the digits as part of a name, time or
        // decimal, so "M1911" and "0.1234" stay as they are. A full stop right after a number has
        // the same effect.
        const bool word = (i > 0 && partOf(text[i - 1])) || (j < text.size() && partOf(text[j]));
        const std::string run = text.substr(i, j - i);
        if (word || run.size() < 4) {
            out += run;
        } else {
            for (size_t k = 0; k < run.size(); ++k) {
                // A comma goes wherever a multiple of three digits remains: in "1234567" that is
                // at k = 1 (6 left) and k = 4 (3 left), giving "1,234,567". The test on k keeps
                // "123456" from starting with one.
                if (k > 0 && (run.size() - k) % 3 == 0) out += ',';
                out += run[k];
            }
        }
        i = j;
    }
    return out;
}

// The drawing state behind the view. During a frame Quad appends to `verts` while Use notes in
// `runs` where the texture changes; the end of Draw uploads the vertices and draws run by run. The
// atlas, glyph table and GL objects are made once in Init.
struct ScreenView::Impl {
    GLuint program = 0, vao = 0, vbo = 0, atlas = 0;
    PictureMap pictures;
    std::map<std::string, Texture> textures;  // by file; id 0 for one that cannot be read
    // Runs of quads drawn with one texture: the atlas, or a picture's.
    struct Run {
        // `first` is a vertex index. A run has no stored end: it reaches to the next run's first
        // vertex, or to the end of `verts`.
        GLuint texture;
        size_t first;
    };
    std::vector<Run> runs;

    // A failed load is kept as well, with id 0, so an unreadable file is tried once and not on
    // every frame.
    Texture TextureOf(const std::string& file) {
        auto it = textures.find(file);
        if (it == textures.end()) it = textures.emplace(file, LoadPicture(file)).first;
        return it->second;
    }
    // Must be called before the quads it is meant for, since it records the present end of
    // `verts`. Asking for the texture already in use adds nothing, which keeps the number of draw
    // calls low.
    void Use(GLuint texture) {
        if (runs.empty() || runs.back().texture != texture) runs.push_back({texture, verts.size()});
    }
    std::array<Glyph, 256> glyphs{};  // Latin-1
    const InputField* editing = nullptr;
    float lineHeight = kBasePx * 1.2f, ascender = kBasePx * 0.9f;
    float whiteU = 0, whiteV = 0;  // a solid texel for plain quads
    std::vector<V> verts;

    // Two triangles sharing the diagonal from (x0, y0) to (x1, y1). The u0, v0 corner goes with
    // x0, y0, the lower left on screen.
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c) {
        verts.push_back({x0, y0, u0, v0, c.r, c.g, c.b, c.a});
        verts.push_back({x1, y0, u1, v0, c.r, c.g, c.b, c.a});
        verts.push_back({x1, y1, u1, v1, c.r, c.g, c.b, c.a});
        verts.push_back({x0, y0, u0, v0, c.r, c.g, c.b, c.a});
        verts.push_back({x1, y1, u1, v1, c.r, c.g, c.b, c.a});
        verts.push_back({x0, y1, u0, v1, c.r, c.g, c.b, c.a});
    }
    void Solid(const Rect& r, Color c) { Quad(r.x, r.y, r.x + r.width, r.y + r.height, whiteU, whiteV, whiteU, whiteV, c); }
    // The range test comes first, so a code point of 256 or more never indexes the array.
    const Glyph& GlyphOf(uint32_t cp) const { return glyphs[cp < 256 && glyphs[cp].ok ? cp : '?']; }
    // Sums the advances with no kerning, just as TextIn moves its pen, so measured and drawn
    // widths agree.
    float LineWidth(const std::string& line, float scale) const {
        float w = 0;
        for (size_t i = 0; i < line.size();) w += GlyphOf(NextCodePoint(line, i)).advance * scale;
        return w;
    }
    // Centred in `r`, line by line. A line too wide for its box wraps at spaces when the box is
    // tall enough for the extra lines (at full size, or a little smaller); otherwise it shrinks.
    void TextIn(const std::string& text, const Rect& r, float px, Color c) {
        // Splits at newlines. The last piece is always added, so there is at least one line, and
        // blank lines keep their height.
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
        // Text may run 5% over its box before anything is done about it, so a line that barely
        // misses keeps its full size.
        const float room = r.width * 1.05f;
        if (r.width > 0 && widestOf(lines, scale) > room && r.height > 0) {
            for (float smaller : {1.0f, 0.85f, 0.7f}) {
                std::vector<std::string> wrapped;
                for (auto& l : lines)
                    for (auto& piece : WrapWords(l, room, [&](const std::string& t) { return LineWidth(t, scale * smaller); }))
                        wrapped.push_back(std::move(piece));
                const float tall = lineHeight * scale * smaller * static_cast<float>(wrapped.size());
                // Wrapping is taken only if it added lines and the taller block still fits. A
                // single long word gains nothing from it and is left to the shrinking below.
                if (wrapped.size() > lines.size() && tall <= r.height * 1.05f) {
                    lines = std::move(wrapped);
                    scale *= smaller;
                    break;
                }
            }
        }
        const float widest = widestOf(lines, scale);
        // Shrinks all lines together by the widest: in a box 200 wide the room is 210, so a line
        // of 420 halves the scale.
        if (r.width > 0 && widest > room) scale *= room / widest;
        const float lh = lineHeight * scale;
        // Baseline of the first line: the middle of the box, up half the block, down by the
        // ascender. With y = 100, height 60, a line height of 50 and a scaled ascender of 34, that
        // is 100 + 30 + 25 - 34 = 121.
        float y = r.y + r.height * 0.5f + lh * static_cast<float>(lines.size()) * 0.5f - ascender * scale;
        for (auto& line : lines) {
            float x = r.x + (r.width - LineWidth(line, scale)) * 0.5f;
            for (size_t i = 0; i < line.size();) {
                const Glyph& g = GlyphOf(NextCodePoint(line, i));
                // A space has no bitmap and only moves the pen.
                if (g.w > 0) {
                    float x0 = x + static_cast<float>(g.left) * scale;
                    // `top` runs from the baseline up to the bitmap's top edge, so a glyph taller
                    // than its `top` hangs below the line: top 26 and height 36 put its foot 10
                    // under the baseline at scale 1.
                    float y1 = y + static_cast<float>(g.top) * scale;
                    float y0 = y1 - static_cast<float>(g.h) * scale;
                    // v1 and v0 are swapped here because the atlas was filled top row first, while
                    // the screen's y runs up.
                    Quad(x0, y0, x0 + static_cast<float>(g.w) * scale, y1, g.u0, g.v1, g.u1, g.v0, c);
                }
                x += g.advance * scale;
            }
            y -= lh;
        }
    }
};

ScreenView::ScreenView() : impl_(std::make_unique<Impl>()) {}
// The pointer is only compared with the fields being drawn and never followed; null matches none,
// so no caret is shown.
void ScreenView::SetEditing(const InputField* field) { impl_->editing = field; }
// Defined here, where Impl is complete, because deleting it through its smart pointer needs the
// full type.
ScreenView::~ScreenView() = default;

// Needs a current OpenGL context and must succeed before Draw is used. The glyphs are packed into
// a block of memory first, then uploaded as the atlas; the program and vertex layout follow. On
// failure `error` says what went wrong.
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
    // The middle of the 4 by 4 block, two texels from each of its edges, so linear filtering
    // blends only full texels and plain quads stay solid.
    s.whiteU = 2.0f / kAtlasW, s.whiteV = 2.0f / kAtlasH;
    int penX = 6, penY = 0, rowH = 0;
    for (uint32_t cp = 32; cp < 256; ++cp) {
        if (!CanDrawCharacter(cp)) continue;
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = face->glyph;
        int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
        // Starts a new row when the glyph would pass the right edge. The two empty texels between
        // glyphs and rows keep filtering from drawing in a neighbour's edge.
        if (penX + w + 2 > kAtlasW) penX = 0, penY += rowH + 2, rowH = 0;
        // Once the atlas is full the remaining characters keep `ok` false and are drawn as '?'.
        if (penY + h > kAtlasH) break;
        // Rows are stepped by the bitmap's pitch, which may be larger than its width.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<size_t>((penY + y) * kAtlasW + penX + x)] = g->bitmap.buffer[y * g->bitmap.pitch + x];
        Glyph& gl = s.glyphs[cp];
        gl.u0 = static_cast<float>(penX) / kAtlasW, gl.v0 = static_cast<float>(penY) / kAtlasH;
        gl.u1 = static_cast<float>(penX + w) / kAtlasW, gl.v1 = static_cast<float>(penY + h) / kAtlasH;
        gl.w = w, gl.h = h, gl.left = g->bitmap_left, gl.top = g->bitmap_top;
        // FreeType gives advances and line metrics in 64ths of a pixel: 1856 is 29 pixels.
        gl.advance = static_cast<float>(g->advance.x) / 64.0f;
        gl.ok = true;
        penX += w + 2;
        rowH = std::max(rowH, h);
    }
    s.lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    // Taking three quarters of the ascender sets the baseline higher in the box than the full
    // value would; TextIn subtracts it from the top of the block.
    s.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f * 0.75f;
    // The bitmaps and metrics have been copied out by now, so the face can go, and then the
    // library that owns it.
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
    // The buffer has to be bound before the attribute pointers are set, because each pointer
    // remembers the buffer bound at that moment. The vertex array keeps all three for Draw.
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

void ScreenView::SetPictures(PictureMap pictures) { impl_->pictures = std::move(pictures); }

// Builds the whole frame as quads in painting order, later ones covering earlier ones, and only
// then touches OpenGL.
void ScreenView::Draw(World& world, int w, int h, const std::vector<std::string>& subtitles, const ScreenMarks& marks) {
    Impl& s = *impl_;
    // The layout is meant for 1920 by 1080 and the tighter side decides: 2560 by 1080 gives
    // min(1.33, 1) = 1.
    const float scale = std::min(static_cast<float>(w) / 1920.0f, static_cast<float>(h) / 1080.0f);
    s.runs.clear();
    // Opens a first run, so that text and plain quads drawn before any picture have a texture to
    // belong to.
    s.Use(s.atlas);
    auto draw = [&](Widget* wd) {
        float alpha = WidgetAlpha(*wd);
        if (alpha <= 0.01f) return;
        Color c = wd->color;
        c.a = alpha;
        if (auto* text = dynamic_cast<Text*>(wd)) {
            if (text->text.empty()) return;
            Rect r = ScreenRect(*wd, w, h);
            // A caption is centred on its button's plate, so it uses the button's rectangle in
            // place of its own.
            if (IsCaption(*wd)) r = ScreenRect(*wd->gameObject().parent()->GetComponent<Button>(), w, h);
            // A dark outline keeps light texts readable over a bright sky.
            Color shadow{0, 0, 0, c.a * 0.7f};
            float px = static_cast<float>(text->fontSize) * scale;
            // The shadow is a second copy of the text drawn first, shifted right and down: at 40
            // px by 2 pixels, and never by less than one.
            float off = std::max(1.0f, px * 0.05f);
            const std::string shownText = Grouped(text->text);
            s.TextIn(shownText, Rect{r.x + off, r.y - off, r.width, r.height}, px, shadow);
            s.TextIn(shownText, r, px, c);
        } else if (auto* image = dynamic_cast<Image*>(wd)) {
            Rect r = ScreenRect(*wd, w, h);
            // A fill bar shows its track and fills from the left.
            if (image->fillAmount() < 1.0f) {
                s.Solid(r, Color{0, 0, 0, alpha * 0.45f});
                // Only the width shrinks, so a bar 200 wide at 0.25 fills its left 50.
                r.width *= image->fillAmount();
            }
            // A partly filled image is always a plain bar; pictures are looked up only at full
            // fill.
            const Picture* picture = image->fillAmount() < 1.0f ? nullptr : PictureFor(s.pictures, image->shownSprite().name);
            if (!picture) {
                s.Solid(r, c);
                return;
            }
            const float side = std::min(r.width, r.height);
            // Id 0, from an empty name or a failed load, falls through to the bars. Otherwise the
            // tighter side sets the size: a 200 by 100 box holds a square picture at 100 by 100,
            // and one of aspect 4 at 200 by 50.
            if (const Texture tex = picture->file.empty() ? Texture{} : s.TextureOf(picture->file); tex.id) {
                // The picture keeps its shape and its own colours, as large as fits, centred.
                const float pw = std::min(r.width, r.height * tex.aspect), ph = pw / tex.aspect;
                s.Use(tex.id);
                s.Quad(r.x + (r.width - pw) * 0.5f, r.y + (r.height - ph) * 0.5f, r.x + (r.width + pw) * 0.5f,
                       r.y + (r.height + ph) * 0.5f, 0, 0, 1, 1, Color{1, 1, 1, c.a});
                // Goes back to the atlas at once; otherwise the next text or plain quad would
                // sample this picture.
                s.Use(s.atlas);
                return;
            }
            // Bars live in the largest centred square: a 200 by 100 box has side 100 and starts 50
            // in, so a bar with x0 = 0.25 begins at 75.
            const float x = r.x + (r.width - side) * 0.5f, y = r.y + (r.height - side) * 0.5f;
            for (const PictureBar& b : picture->bars)
                s.Solid(Rect{x + b.x0 * side, y + b.y0 * side, (b.x1 - b.x0) * side, (b.y1 - b.y0) * side},
                        Color{c.r * b.shade, c.g * b.shade, c.b * b.shade, c.a});
        } else if (auto* button = dynamic_cast<Button*>(wd)) {
            Rect r = ScreenRect(*wd, w, h);
            // `held` below depends on this, so a button stops looking pressed when the pointer
            // slides off it, and a disabled one never lights up.
            const bool hover = button == marks.hovered && button->interactable;
            const bool held = hover && marks.held;
            // Lit under the pointer, darker while held, greyed when it cannot be pressed.
            float lit = !button->interactable ? 0.45f : held ? 0.7f : hover ? 1.15f : 1.0f;
            float border = std::max(1.0f, 3.0f * scale);
            if (button == marks.focused) {
                const float ring = std::max(2.0f, 5.0f * scale), gap = std::max(1.0f, 3.0f * scale);
                // The ring is a full yellow rectangle with a smaller dark one over it, and the
                // plate then covers the middle. At scale 1 that leaves 5 pixels of ring and 3 of
                // gap.
                s.Solid(Rect{r.x - ring - gap, r.y - ring - gap, r.width + 2 * (ring + gap), r.height + 2 * (ring + gap)},
                        Color{1.0f, 0.8f, 0.1f, alpha});
                s.Solid(Rect{r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap}, Color{0.05f, 0.06f, 0.08f, alpha});
            }
            const Color edge = hover ? Color{1.0f, 0.8f, 0.1f, 1} : c;
            s.Solid(r, Color{std::min(1.0f, 0.85f * edge.r * lit), std::min(1.0f, 0.85f * edge.g * lit),
                             std::min(1.0f, 0.85f * edge.b * lit), alpha * 0.9f});
            // The face is laid over the edge colour and inset by the border, so only a rim of it
            // stays uncovered.
            s.Solid(Rect{r.x + border, r.y + border, r.width - 2 * border, r.height - 2 * border},
                    Color{0.16f * c.r * lit, 0.2f * c.g * lit, 0.24f * c.b * lit, alpha * 0.82f});
        } else if (auto* scroll = dynamic_cast<ScrollRect*>(wd)) {
            s.Solid(ScreenRect(*scroll, w, h), Color{0, 0, 0, alpha * 0.3f});
        } else if (auto* field = dynamic_cast<InputField*>(wd)) {
            Rect r = ScreenRect(*field, w, h);
            s.Solid(r, Color{0.1f, 0.1f, 0.1f, alpha * 0.8f});
            // The caret is a bar added to the text, so it sits at the end and counts when the line
            // is centred or shrunk.
            s.TextIn(field == s.editing ? field->text + "|" : field->text, r, 30.0f * scale, Color{1, 1, 1, alpha});
        }
    };
    // What lies behind a modal dialog first, dimmed; then the dialog.
    const std::vector<Widget*> shown = ScreenWidgets(world);
    // With no modal dialog this pass draws everything. With one it leaves out the dialog's
    // widgets, which must come after the dimming.
    for (Widget* wd : shown)
        if (!marks.modal || !Inside(wd->gameObject(), *marks.modal)) draw(wd);
    if (marks.modal) {
        s.Solid(Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, Color{0.01f, 0.015f, 0.025f, 0.6f});
        for (Widget* wd : shown)
            if (Inside(wd->gameObject(), *marks.modal)) draw(wd);
    }
    // A new scene comes up out of black.
    if (marks.fade > 0.001f) s.Solid(Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, Color{0, 0, 0, marks.fade});
    // Subtitles come after the fade, so it does not darken them. The first is lowest and the rest
    // stack upwards: at scale 1 at y = 190, then 190 + 38 * 1.7 = 254.6.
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
    // Painting order decides what is on top, so depth must not. The depth test is still off when
    // this returns, while blending is switched off again.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.program);
    glUniform2f(glGetUniformLocation(s.program, "uScreen"), static_cast<float>(w), static_cast<float>(h));
    glUniform1i(glGetUniformLocation(s.program, "uAtlas"), 0);
    const GLint picture = glGetUniformLocation(s.program, "uPicture");
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.verts.size() * sizeof(V)), s.verts.data(), GL_STREAM_DRAW);
    for (size_t i = 0; i < s.runs.size(); ++i) {
        const size_t end = i + 1 < s.runs.size() ? s.runs[i + 1].first : s.verts.size();
        // A run can be empty, such as the atlas run opened at the start when the first thing drawn
        // is a picture.
        if (end <= s.runs[i].first) continue;
        glBindTexture(GL_TEXTURE_2D, s.runs[i].texture);
        glUniform1i(picture, s.runs[i].texture == s.atlas ? 0 : 1);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(s.runs[i].first), static_cast<GLsizei>(end - s.runs[i].first));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // The next frame's runs count from the start of `verts`, so it has to be empty again by then.
    s.verts.clear();
}

}  // namespace ft::window
