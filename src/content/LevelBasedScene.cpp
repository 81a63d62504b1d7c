#include "content/LevelBasedScene.h"

#include "content/kit/MissionScene.h"
#include "platform/engine/World.h"
#include "platform/store/ProfileStore.h"
#include "progression/ProfileKeys.h"

namespace ft::content {

void BuildGamePlayLevelBased(World& w) {
    BuildMissionScene(w, StoryMission(w.profile().GetInt(keys::SelectedLevelID)));
}

}  // namespace ft::content
