// Fyx_GameManager: the publisher's integration layer, a plain object made on first use and kept
// for the run. It forwards banner and interstitial requests to the ad service (when there is
// one), sends analytics progression events, and opens the publisher's store pages (settings).
#pragma once
#include <memory>
#include <string>

namespace ft {
class World;
namespace Fyx_Plugin::GameManager {

class Fyx_GameManager {
public:
    static inline const std::string moreGamesUrl = "https://play.google.com/store/apps/developer?id=Fireteam+Studio";
    static inline const std::string rateUsUrl = "https://play.google.com/store/apps/details?id=com.fireteam.game";

    static Fyx_GameManager& Instance();

    void showBanner(World& world);
    void HideBanner(World& world);
    void showInterstitial(int indexNo);  // the index is not used
    void GameAnalyticeEventStart(World& world, const std::string& eventString);
    void GameAnalyticeEventEnd(World& world, const std::string& eventString);
    void showMoreFunURL(World& world);  // the publisher's developer page
    void showRateUsURL(World& world);  // this game's own store page

private:
    static inline std::unique_ptr<Fyx_GameManager> _instance;
};

}  // namespace Fyx_Plugin::GameManager
using Fyx_Plugin::GameManager::Fyx_GameManager;
}  // namespace ft
