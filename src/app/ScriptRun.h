// `fireteam run SCRIPT`: plays a script headless at a steady 1/60 s from the consent screen,
// the same script language as the window's --script (see Script.h): keys and the mouse drive
// the player's controls as they do in the window, with the default key bindings.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace ft::app {

class ScriptPlayer;
class Transcript;

// Exit status: 0 every line ran and every expectation held; 1 an expectation failed, a line
// could not be carried out or the script did not end in time; 2 a bad script or options
// (nothing is run or written); 3 the profile could not be saved.
int RunScript(int argc, char** argv, int first);

// How a scripted run ended, in the window as headless: the closing lines go to the transcript
// and the exit status (0 or 1, as above) is returned, so one script ends alike in both.
struct ScriptEnd {
    int problems = 0;  // lines not carried out
    bool quitFromMenu = false;  // the game itself quit (the menu's Exit)
    double timedOutAfter = 0;  // > 0: cut short after this many seconds (headless)
    std::string scene;  // the scene running at the end
};
int CloseScript(Transcript& transcript, const ScriptPlayer& script, const ScriptEnd& end);

}  // namespace ft::app
