// The window's inner parts, shared by this folder's sources only: the 3D view, the screens,
// the sound mixer and the screen mapping of widgets. Plain types here; GL and SDL stay in .cpp.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/window/ScreenContent.h"

namespace ft {
class World;
class Widget;
class Button;
class InputField;
class GameObject;
namespace window {

// 4x4 column-major matrix.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Mat4 operator*(const Mat4& o) const;
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    // A model matrix from a position, three (scaled) axes.
    static Mat4 FromAxes(Vector3 pos, Vector3 x, Vector3 y, Vector3 z);
};

// Where the camera is this frame, as both views need it.
struct CameraPose {
    Vector3 position;
    Vector3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    float fovY = 70;
    Mat4 view, proj;
    bool valid = false;
};

// A widget's rectangle on a window of w x h pixels (origin bottom-left), by its anchor.
Rect ScreenRect(const Widget& widget, int w, int h);
// A text directly under a button and never placed: drawn on its button, whose clicks it passes on.
bool IsCaption(const Widget& widget);
// Breaks a line of text at spaces into pieces no wider than `width` by `widthOf`; a word wider
// than that stays whole on its own piece. Always at least one piece.
std::vector<std::string> WrapWords(const std::string& line, float width,
                                   const std::function<float(const std::string&)>& widthOf);
// A text as shown: counts of four digits or more with their thousands grouped ("1,500"), not
// digits inside a word or a time ("player1213", "12:05").
std::string Grouped(const std::string& text);
// Shown on screen: active, enabled, with a visible alpha through its canvas groups.
float WidgetAlpha(const Widget& widget);
// Takes clicks: a raycast target whose canvas groups let clicks through.
bool WidgetClickable(const Widget& widget);
// The widgets on screen in drawing order (canvas sorting order, then creation order).
std::vector<Widget*> ScreenWidgets(World& world);
// A character the screens' font atlas holds (printable Latin-1): what a text box takes from the
// keyboard, in the window as headless, so that a typed name is always drawn.
bool CanDrawCharacter(uint32_t codePoint);
// The topmost clickable button under a window point (origin bottom-left), or null; with
// `within` (a dialog up) only a button inside it.
Button* ButtonAt(World& world, Vector2 point, int w, int h, const GameObject* within = nullptr);

// What the 3D view draws with: the quality preset ("low", "medium", "high"), anti-aliasing
// ("off", "fxaa", "msaa") and the share of the window's pixels the view renders (0.5..1).
struct RenderQuality {
    std::string preset = "medium";
    std::string antialiasing = "off";
    float resolutionScale = 1.0f;
};

// The last frame's figures (F3, the benchmark). Pass times are the GPU's, a frame late.
struct RenderStats {
    int drawCalls = 0;
    size_t triangles = 0;
    int instances = 0;
    int cascades = 0;
    double collectMs = 0, shadowMs = 0, skyMs = 0, worldMs = 0, effectsMs = 0, postMs = 0;
    double loadMs = 0;  // the place's models and textures, when it was entered
    std::string place;
};

class WorldView {
public:
    WorldView();
    ~WorldView();
    bool Init(std::string& error);
    CameraPose Camera(World& world, float fovY, float aspect) const;
    // Draws the view into the bound window's w x h pixels.
    void Draw(World& world, const CameraPose& cam, double realTime, int w, int h, const RenderQuality& quality);
    const RenderStats& stats() const;
    std::vector<std::string> TakeLog();  // assets that could not be read, once each
    // Over the finished 3D view, in window pixels (the hit marker, the hurt vignette).
    void DrawOverlay(int w, int h);
    std::string FightFigures() const;  // a line for the frame figures
    // The fight's passes: milliseconds of figures, effects, gun; counts of figures, particles, marks.
    void FightTimes(double& figures, double& effects, double& gun, int& count, int& particles, int& decals) const;
    double SkinningMs() const;  // the figures' GPU skinning pass
    void SetPassTiming(bool on);
    void ShowHands(bool on);  // the gun in hand (off for a spectator's camera)

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// What the screens mark this frame: the modal dialog up (what lies behind it is dimmed), the
// button with the keys' focus ring, the one under the pointer and whether it is held down.
struct ScreenMarks {
    const GameObject* modal = nullptr;
    const Button* focused = nullptr;
    const Button* hovered = nullptr;
    bool held = false;
    float fade = 0;  // black over everything, 0..1: a scene just came up
};

class ScreenView {
public:
    ScreenView();
    ~ScreenView();
    bool Init(const std::string& fontPath, std::string& error);
    void SetPictures(PictureMap pictures);
    // The widgets, then the subtitles; w x h is the window in pixels.
    void Draw(World& world, int w, int h, const std::vector<std::string>& subtitles, const ScreenMarks& marks = {});
    void SetEditing(const InputField* field);  // the text box the keyboard types into: drawn with a caret

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgbTopDown, std::string& error);

}  // namespace window
}  // namespace ft
