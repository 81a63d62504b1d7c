/*
 * Gives GameManager members minimal bodies: apart from Awake, which publishes the object through
 * instance, the calls change no state. Both lookups return null, so a caller has to test the
 * result before using it. The routines contain no wait and add no delay to an opening.
 */
#include "match/GameManager.h"

namespace ft {

void GameManager::Awake() { instance = this; }
void GameManager::OnEnable() {}
void GameManager::Start() {}
void GameManager::Update() {}
PlayerBody* GameManager::playerBody() const { return nullptr; }
SoloModeHandlerScript* GameManager::activeSpawner() const { return nullptr; }
// The co_return is what makes this a coroutine; an empty body would be a plain function returning
// no Routine.
Routine GameManager::LevelCut() { co_return; }
Routine GameManager::tdmCutScene() { co_return; }
Routine GameManager::CountDownd() { co_return; }
Routine GameManager::Countdown() { co_return; }
Routine GameManager::LevelAnims() { co_return; }
Routine GameManager::KillSetup() { co_return; }
void GameManager::DeactiveMissionDialog() {}
void GameManager::StartLevel() {}
void GameManager::EnablingWeaponPickUp(Ref<GameObject> pos) {}
void GameManager::ToSetCrosshairOnEnamy(bool toSet) {}
void GameManager::ToSetBanner(bool toSet) {}
void GameManager::SkipButton() {}
void GameManager::onFreeModePanel() {}
void GameManager::onNuclearPanel() {}
void GameManager::BacktoNormal() {}
void GameManager::SetCrosshair(bool on) {}
void GameManager::RedrawHealthBar() {}
void GameManager::SetSquadsPaused(bool paused) {}
void GameManager::PlayRandomClip(std::vector<AudioClipRef>& pool, const Ref<AudioSource>& source, const char* what) {}
void GameManager::StartTutorialPanels() {}

}  // namespace ft
