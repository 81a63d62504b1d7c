/*
 * Keeps a list of open controllers whose front entry alone drives the Controls and the rumble.
 * Open starts the subsystem; after that SDL's events, handed to Event, add and remove entries, and
 * the next entry moves up when the front one goes. Feel works apart from the events, comparing the
 * world with the cursors and hit points kept from its previous call. The virtual pad functions
 * change SDL's joystick state, and the results come back through Event as they do for hardware.
 */
#include "platform/window/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/ShotEffects.h"
#include "platform/framework/ViewCamera.h"
#include "platform/window/Controls.h"

namespace ft::window {

// The handles go before the subsystem that owns them. SDL counts subsystem starts, so the quit is
// made only to match a start that succeeded.
Gamepads::~Gamepads() {
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
    UnplugVirtual();
    if (opened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Open(const std::string& settingsPath, std::vector<std::string>& log) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log.push_back(std::string("gamepads: none (") + SDL_GetError() + ")");
        return;
    }
    opened_ = true;
    // The player's own mappings beside the settings, for a pad SDL's database does not know.
    const size_t slash = settingsPath.find_last_of('/');
    // "conf/settings.ini" gives "conf/gamecontrollerdb.txt"; a path without a slash gives
    // "./gamecontrollerdb.txt".
    const std::string db =
        (slash == std::string::npos ? std::string(".") : settingsPath.substr(0, slash)) + "/gamecontrollerdb.txt";
    // Opened first just to see whether it exists: having no such file is normal and logs nothing,
    // while a file SDL cannot read is reported.
    if (FILE* f = std::fopen(db.c_str(), "r")) {
        std::fclose(f);
        const int added = SDL_GameControllerAddMappingsFromFile(db.c_str());
        log.push_back(added < 0 ? "gamepads: " + db + " not read (" + SDL_GetError() + ")"
                                : "gamepads: " + std::to_string(added) + " mappings from " + db);
    }
    // Pads already connected arrive as device-added events, like those plugged in later.
}

void Gamepads::Add(int deviceIndex, std::vector<std::string>& log) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index shifts as devices come and go, so the entry is kept by instance id. The id
    // also stops a device announced twice from taking two places in the list.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& p : pads_)
        if (p.id == id) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        log.push_back(std::string("gamepad not opened: ") + SDL_GetError());
        return;
    }
    pads_.push_back({c, id});
    const char* name = SDL_GameControllerName(c);
    log.push_back(std::string("gamepad connected: ") + (name ? name : "unnamed") +
                  (pads_.size() == 1 ? " (plays)" : " (waits: the first pad plays)"));
}

bool Gamepads::Event(const SDL_Event& e, Controls& controls, std::vector<std::string>& log) {
    auto playing = [&](SDL_JoystickID id) { return !pads_.empty() && pads_.front().id == id; };
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            const size_t before = pads_.size();
            Add(e.cdevice.which, log);
            // Recorded only when the list goes from empty to one pad. A pad that has to wait, or
            // one that failed to open, leaves the count unchanged or above one.
            if (before == 0 && pads_.size() == 1) controls.Record("pad plug");
            return false;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // In a removal event `which` is the instance id, whereas in the added event above it
            // is a device index.
            auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == e.cdevice.which; });
            if (it == pads_.end()) return false;
            // Must be asked before the erase, which invalidates the iterator.
            const bool wasPlaying = it == pads_.begin();
            SDL_GameControllerClose(it->controller);
            pads_.erase(it);
            if (!wasPlaying) return false;
            controls.PadReleased();
            controls.Record("pad unplug");
            // The next pad is already at the front here, so a handover is recorded as an unplug
            // followed by a plug.
            if (!pads_.empty()) controls.Record("pad plug");
            log.push_back(pads_.empty() ? "gamepad disconnected" : "gamepad disconnected: the next one plays");
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (playing(e.cbutton.which))
                if (const char* name =
                        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                    controls.PadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            return false;
        case SDL_CONTROLLERAXISMOTION:
            // Raw values run from -32768 to 32767, so the lowest one divides to just under -1 and
            // is clamped.
            if (playing(e.caxis.which))
                if (const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis)))
                    controls.PadAxis(name, std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f));
            return false;
        default: return false;
    }
}

// Causes in the same frame combine by their maximum, not their sum: a shot by the player (low
// 0.15, high 0.35, 70 ms) together with a hit taken (0.6, 0.3, 200 ms) gives 0.6, 0.35 and 200 ms.
void Gamepads::Feel(World& world, bool enabled) {
    // Strength of each motor (0..1) and how long, from what happened since the last frame.
    float low = 0, high = 0;
    Uint32 ms = 0;
    ShotEffects* fx = world.FindObjectOfType<ShotEffects>();
    // Another effects object has its own records, so counting starts over. The old pointer is
    // compared and never followed, since its object may be gone.
    if (fx != effectsSeen_) effectsSeen_ = fx, tracersSeen_ = explosionsSeen_ = 0;
    if (fx) {
        for (tracersSeen_ = fx->tracers.ResumeFrom(tracersSeen_); tracersSeen_ < fx->tracers.total(); ++tracersSeen_)
            if (fx->tracers.at(tracersSeen_).isPlayer)
                high = std::max(high, 0.35f), low = std::max(low, 0.15f), ms = std::max(ms, 70u);
        const ViewCamera* cam = ViewCamera::Main(world);
        for (explosionsSeen_ = fx->explosions.ResumeFrom(explosionsSeen_); explosionsSeen_ < fx->explosions.total();
             ++explosionsSeen_) {
            // Strength falls linearly to nothing at 35 units: a blast 17.5 away gives low 0.5 and
            // high 0.25. Without a camera the distance counts as 0, so the blast is felt in full.
            const float d =
                cam ? (fx->explosions.at(explosionsSeen_).position - cam->transform().position()).magnitude() : 0.0f;
            const float near = std::clamp(1.0f - d / 35.0f, 0.0f, 1.0f);  // felt as the camera's shake is
            if (near > 0) low = std::max(low, near), high = std::max(high, near * 0.5f), ms = std::max(ms, 450u);
        }
    }
    PlayerBody* body = world.FindObjectOfType<PlayerBody>();
    // A negative lastHp_ means there was no body last time, so a body appearing is not taken for a
    // hit. The 0.01 ignores tiny changes.
    if (body && lastHp_ >= 0 && body->hitPoints < lastHp_ - 0.01f)
        low = std::max(low, 0.6f), high = std::max(high, 0.3f), ms = std::max(ms, 200u);
    lastHp_ = body ? body->hitPoints : -1.0f;
    // This test comes after the cursors and hit points are updated, so turning rumble on or
    // plugging in a pad later does not play back old events. Returning on 0 ms also leaves a
    // rumble already running to finish, as a new call would replace it.
    if (!enabled || pads_.empty() || ms == 0) return;
    SDL_GameControllerRumble(pads_.front().controller, static_cast<Uint16>(low * 65535.0f),
                             static_cast<Uint16>(high * 65535.0f), ms);
}

bool Gamepads::PlugVirtual(std::string& error) {
    if (virtual_) return true;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    virtualIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (virtualIndex_ < 0 || !(virtual_ = SDL_JoystickOpen(virtualIndex_))) {
        // The error text is taken before the detach below, which could overwrite it. Detaching
        // after a failed open leaves no half-plugged device behind.
        error = std::string("no virtual pad: ") + SDL_GetError();
        if (virtualIndex_ >= 0) SDL_JoystickDetachVirtual(virtualIndex_);
        virtualIndex_ = -1;
        return false;
    }
    // Triggers rest at their lowest.
    SDL_JoystickSetVirtualAxis(virtual_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    // Raw 0 is the middle of a trigger's travel, so an axis left there would read as half pulled.
    SDL_JoystickSetVirtualAxis(virtual_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    return true;
}

bool Gamepads::UnplugVirtual() {
    if (!virtual_) return false;
    // The id is read while the handle is still open. The device is then looked up by id, because
    // its index may have moved since it was attached. Its entry in pads_ stays until SDL's removal
    // event reaches Event.
    const SDL_JoystickID id = SDL_JoystickInstanceID(virtual_);
    SDL_JoystickClose(virtual_);
    virtual_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    virtualIndex_ = -1;
    return true;
}

bool Gamepads::VirtualButton(const std::string& name, bool down) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (!virtual_ || b == SDL_CONTROLLER_BUTTON_INVALID) return false;
    return SDL_JoystickSetVirtualButton(virtual_, b, down ? 1 : 0) == 0;
}

bool Gamepads::VirtualAxis(const std::string& name, float value) {
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
    if (!virtual_ || a == SDL_CONTROLLER_AXIS_INVALID) return false;
    const bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // A trigger's travel spans the whole raw range on a virtual pad, as on most real ones.
    const float raw = trigger ? std::clamp(value, 0.0f, 1.0f) * 65535.0f - 32768.0f : std::clamp(value, -1.0f, 1.0f) * 32767.0f;
    // A trigger at 0 becomes -32768 and at 1 becomes 32767; a stick at -1 becomes -32767. The
    // clamps keep the value inside Sint16 whatever the caller passes.
    return SDL_JoystickSetVirtualAxis(virtual_, a, static_cast<Sint16>(std::lround(raw))) == 0;
}

}  // namespace ft::window
