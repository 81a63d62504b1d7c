/*
 * One routine, begun at Start, waits and then loads the next scene.
 */
#include "progression/levels/StartNextScene.h"

namespace ft {

void StartNextScene::Start() { StartRoutine(PlayNext(), "PlayNext"); }

Routine StartNextScene::PlayNext() {
    co_await Wait(mPlaySceneInSeconds);
    LoadScene(mNextScene);
}

}  // namespace ft
