// What the window must know of the game's screens, handed to it by the program (the window
// names no game content): the buttons the keys stand for, the pictures the sprites stand for,
// and which panels are dialogs.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/window/ScreenContent.h"

namespace ft::app {

// The game's buttons the keys stand for, by action (the window's and the headless controls').
std::map<std::string, std::vector<std::string>> KeyedButtons();
// The pictures of the sprites a player must tell apart; `dir`, when not empty, is searched for
// a picture file per sprite ("gun_7.png") that replaces the drawn one.
window::PictureMap ScreenPictures(const std::string& dir = {});
// The game's dialog panels: modal ones (the menus' and the results') and those the fight goes
// on under (a gun offered on the field).
std::vector<window::DialogSpec> ScreenDialogs();

}  // namespace ft::app
