// Gamepads through SDL's game controller API: pads come and go while the game runs (SDL's own
// mapping database names their buttons, plus the player's gamecontrollerdb.txt beside the
// settings), the first one connected plays and the others wait, and the playing pad's buttons
// and sticks go to the Controls. It also gives the pad's rumble on the player's shots, hits
// taken and blasts nearby, read from the world's records like the effects on screen.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Joystick;

namespace ft {
class World;
namespace window {

class Controls;

class Gamepads {
public:
    ~Gamepads();
    // Starts SDL's game controller system; what it found goes to `log`.
    void Open(const std::string& settingsPath, std::vector<std::string>& log);
    // A pad's event into the controls; true when the playing pad was just unplugged (the game pauses).
    bool Event(const SDL_Event& e, Controls& controls, std::vector<std::string>& log);
    // This frame's rumble, when `enabled` (the settings) and a pad plays.
    void Feel(World& world, bool enabled);
    bool playing() const { return !pads_.empty(); }

    // A virtual pad, as SDL itself would see one plugged in: scripts and tests drive the window with it.
    bool PlugVirtual(std::string& error);
    bool UnplugVirtual();
    bool VirtualButton(const std::string& name, bool down);  // false: no such button or no virtual pad
    bool VirtualAxis(const std::string& name, float value);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int32_t id = -1;  // SDL's instance id
    };
    void Add(int deviceIndex, std::vector<std::string>& log);
    std::vector<Pad> pads_;  // in the order they came; the first plays
    _SDL_Joystick* virtual_ = nullptr;
    int virtualIndex_ = -1;
    bool opened_ = false;
    // Records of the world read so far, and the player's health last frame.
    size_t tracersSeen_ = 0, explosionsSeen_ = 0;
    const void* effectsSeen_ = nullptr;
    float lastHp_ = -1;
};

}  // namespace window
}  // namespace ft
