// WholeGame: `fireteam autoplay` with no match named: the game from first launch as a person
// plays it, pressing the screens' buttons: consent, splash, the main menu and its reward, the
// level screen, the store (buying a gun when the coins reach a better one), story missions one
// after another through the win screen's next-level button, a team deathmatch (paying its fee),
// a survival level, free mode for a while, and back to the menu.
//
// The transcript names each screen as it comes up and what was pressed, prints a `result:` line
// per match, a `coins:` line for every change of the balance outside a match, and ends with the
// balance reconciled: the coins at the start, paid in, paid out, and at the end.
#pragma once

namespace ft::app {

struct AutoplayOptions;

// Exit status: 0 every part played (or skipped, with the reason in the transcript), 1 a part
// did not end in time, 2 the profile refused, 3 the profile could not be saved.
int RunWholeGame(const AutoplayOptions& options);

}  // namespace ft::app
