// `fireteam autoplay`: one mission played headless at a fixed 1/60 s by the autopilot, with a
// transcript. Returns the exit status: 0 the match ended, 1 it did not end in time, 2 bad input
// or a profile that cannot be used (nothing written), 3 the saved profile could not be written.
#pragma once

namespace ft::app {
int RunAutoplay(int argc, char** argv, int first);
}
