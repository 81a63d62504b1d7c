// Match controller: survival voices, advert notices and the opening HUD of a survival match.
#include "match/GameManager.h"
#include "platform/store/ProfileStore.h"
#include "progression/economy/Economy.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

// The survival bonus: a run that brought the enemies down far enough pays more the higher the
// level. Paid once a match, however many end reports arrive.
void GameManager::PaySurvivalBonus() {
    if (AliveEnemies > economy::kSurvivalBonusMostLeft || survivalBonusPaid_) return;
    survivalBonusPaid_ = true;
    const int bonus = economy::SurvivalBonus(levelNo);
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
