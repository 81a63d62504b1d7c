/*
 * Loads mNextScene once, mPlaySceneInSeconds after Start, from a routine that holds up no frame.
 */
#include "progression/StartNextScene.h"

#include "platform/engine/World.h"

namespace ft {

void StartNextScene::Start() { StartRoutine(PlayNext(), "PlayNext"); }

Routine StartNextScene::PlayNext() {
    co_await Wait(mPlaySceneInSeconds);
    world().LoadScene(mNextScene);
}

}  // namespace ft
