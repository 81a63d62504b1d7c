// `fireteam play`: the game in a desktop window, played with keyboard and mouse. Returns the
// exit status: 0 played until the window closed (or the frames or script ran out), 2 bad
// input, 3 no window could be opened.
#pragma once

namespace ft::app {
int RunPlay(int argc, char** argv, int first);
}
