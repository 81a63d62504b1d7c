// What the program tells the window about its screens, so that the window names no game
// content: the pictures its sprites stand for and which of its panels are dialogs.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace ft::window {

// A bar of a drawn picture, in a unit square (y up), its shade times the widget's colour.
struct PictureBar {
    float x0, y0, x1, y1, shade;
};
// A sprite's picture: a PNG file, tinted by the widget's colour; else, or when the file cannot
// be read, the bars.
struct Picture {
    std::string file;
    std::vector<PictureBar> bars;
};
// Pictures by sprite: a name, or a prefix ending in '*' ("gun_*"); the first that matches is
// drawn. A sprite with none is the plain block of its colour.
using PictureMap = std::vector<std::pair<std::string, Picture>>;
const Picture* PictureFor(const PictureMap& pictures, const std::string& sprite);

// A panel that is a dialog, by name: while it is shown the pointer is freed for it. A modal one
// also dims what lies behind it, and only its own buttons take clicks and the keys' focus.
struct DialogSpec {
    std::string name;
    bool modal = true;
};

}  // namespace ft::window
