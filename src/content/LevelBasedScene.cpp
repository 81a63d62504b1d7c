#include "content/LevelBasedScene.h"

#include <string>

#include "content/LevelTable.h"
#include "content/MapLayouts.h"
#include "content/kit/MissionScene.h"
#include "platform/engine/World.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::content {

namespace {
// `first`..`last`: the level indices this battlefield is made for; others still play here, with
// a warning, so a stray profile value never strands the player.
void BuildStory(World& w, int map, BattlefieldOptions field, int first, int last) {
    const int level = w.profile().GetInt(keys::SelectedLevelID);
    if (level < first || level > last)
        w.log().LogWarning(MapName(map) + ": level index " + std::to_string(level) + " is not one of this scene's (" +
                           std::to_string(first) + " to " + std::to_string(last) +
                           "); playing it with the nearest level's clock");
    MissionSceneOptions o = StoryMission(map, level);
    o.field = std::move(field);
    BuildMissionScene(w, o);
}
}  // namespace

void BuildGamePlayLevelBased(World& w) { BuildStory(w, 0, WarZoneYard(), 0, 13); }
void BuildGamePlayLevelBased4(World& w) { BuildStory(w, 0, WarZoneOutskirts(), 14, kStoryLevels - 1); }
void BuildGamePlayLevelBased1(World& w) { BuildStory(w, 1, ArabianCity(), 0, kStoryLevels - 1); }
void BuildGamePlayLevelBased3(World& w) { BuildStory(w, 3, ChinaTown(), 0, kStoryLevels - 1); }

}  // namespace ft::content
