// Match controller: survival voices, advert notices and the opening HUD of a survival match.
#include "match/GameManager.h"

namespace ft {

void GameManager::PlaySurvivalVoices() {
    if (!isSurvival || AliveEnemies % 5 != 0) return;
    for (auto& vo : sequentialVOs) {
        if (vo.voValue != AliveEnemies) continue;
        if (DummyAudioSource && vo.clip) DummyAudioSource->PlayOneShot(vo.clip);
        Show(EnemyLeftBadge);
    }
}

void GameManager::PlayVoiceCall() {
    Invoke("PlaySurvivalVoices", 1.0f, [this] { PlaySurvivalVoices(); });
}
void GameManager::ShowAds() { Show(AdsPanel); }
void GameManager::ShowAds1() {
    Invoke("ShowAds", 3.0f, [this] { ShowAds(); });
}

void GameManager::ButtonsAnim() {
    Show(TimerBox);
    Show(CountBox);
}

void GameManager::OnSpeach() { Show(Dialouge); }

}  // namespace ft
