// Fyx_GameManager: the publisher's integration layer. For now only the two store pages the main
// menu opens; the addresses are settings of the publisher layer.
#pragma once
#include <string>

namespace ft {

class World;

class Fyx_GameManager {
public:
    static inline const std::string moreGamesUrl = "https://play.google.com/store/apps/developer?id=Fireteam+Studio";
    static inline const std::string rateUsUrl = "https://play.google.com/store/apps/details?id=com.fireteam.game";

    static void showMoreFunURL(World& world);  // the publisher's developer page
    static void showRateUsURL(World& world);   // this game's own store page
};

}  // namespace ft
