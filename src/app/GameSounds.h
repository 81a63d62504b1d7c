// What the window's sound must know of the game: which designed sound each clip is, and which
// scenes are menus and which battlefields (with their beds).
#pragma once
#include "platform/window/Sound.h"

namespace ft::app {

window::SoundTable GameSoundTable();

}  // namespace ft::app
