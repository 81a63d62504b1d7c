// `fireteam economy`: prints the coin table and the story missions each gun takes to afford.
#pragma once

namespace ft::app {

// Exit status: 0 printed, 2 bad input.
int RunEconomy(int argc, char** argv, int first);

}  // namespace ft::app
