// Match controller: survival voices, advert notices and the opening HUD of a survival match.
#include "match/GameManager.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

// The survival bonus: a run that brought the enemies down to 12 or fewer pays 500 a level over 3500.
void GameManager::PaySurvivalBonus() {
    if (AliveEnemies > 12) return;
    const int bonus = levelNo * 500 + 3500;
    profile().AddInt(keys::Coins, bonus);
    SetText(rewardTextLevel, bonus);
}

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
