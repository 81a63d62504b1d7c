/*
 * Hands the screen back from the cut scene to play in one call: it removes the scene's objects,
 * shows the play objects, lets both spawners run and swaps the cut scene's audio for the in-game
 * audio.
 */
#include "presentation/cutscenes/onTemplateEnter.h"

#include "match/timing/Timer.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenAnimation.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/store/ProfileStore.h"
#include "presentation/cutscenes/CutSceneHelpers.h"
#include "presentation/hud/UIManager.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdsManager.h"

namespace ft {

using namespace cutscene;

void onTemplateEnter::DisableTemplate() {
    GameManager* gm = Gm();
    if (gm) Hide(gm->tempCutScene);
    if (Count) Destroy(Count.get());
    if (Fade) Destroy(Fade.get());
    ShowAll(ThingsToActive, true);
    // Only the pause button and spawners need the match controller; the audio swap below happens
    // without it too.
    if (gm) {
        Show(gm->pauseButton);
        // Both sides spawn again now the scene is over.
        if (gm->nPCSpawnerEnemy) gm->nPCSpawnerEnemy->pauseSpawning = false;
        if (gm->nPCSpawnerFriend) gm->nPCSpawnerFriend->pauseSpawning = false;
    }
    if (CutScene) CutScene->Stop();
    Show(InGameAudio);
}

}  // namespace ft
