// The guns' pictures for the store, the HUD, the gift and the air drop, rendered from the same
// glTF models the hands hold (assets/models/guns): a three-quarter side view on a clear background, cropped, centred and
// outlined so that it reads on any panel. Written as PNGs (with alpha) named gun_N.png for gun
// number N, and grenade.png, sword.png, arrow.png for the powers.
#pragma once
#include <string>
#include <vector>

namespace ft::window {

// Opens a hidden GL context of its own (needs a display). The files written, in `dir`.
bool RenderGunIcons(const std::string& dir, int width, int height, std::vector<std::string>& written, std::string& error);

}  // namespace ft::window
