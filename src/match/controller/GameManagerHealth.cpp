// Match controller: the controller's health pair, the low-health offer, the mission death,
// injections and the grenade, sword and arrow counters.
#include <algorithm>

#include "combat/weapons/PlayerWeapons.h"
#include "match/GameManager.h"
#include "platform/engine/Time.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/PlayerBody.h"
#include "platform/store/ProfileStore.h"
#include "presentation/hud/UIManager.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

namespace {

float TdmHealth(const GameManager& gm) {
    if (gm.Easy) return 2500.0f;
    if (gm.Medium) return 2000.0f;
    if (gm.Hard) return 1600.0f;
    return 0.0f;
}

// The injection button (two levels above the count) works exactly while the stock is above 0.
void ShowInjectionStock(const Ref<Text>& count, int stock) {
    SetText(count, stock);
    if (count && count->gameObject().parent())
        if (GameObject* button = count->gameObject().parent()->parent())
            if (auto* b = button->GetComponent<Button>()) b->interactable = stock > 0;
}

}  // namespace

void GameManager::ReducePlayerHealth(float damage) {
    playerHealth -= damage;

    // In a team deathmatch the body has not taken this hit yet, so the bar lags one hit behind.
    RedrawHealthBar();

    // Read the ratio itself, so a scene without a bar still warns.
    const float fill = maxPlayerHealth > 0.0f ? playerHealth / maxPlayerHealth : 0.0f;
    if (isSurvival && fill <= 0.1f) {
        Show(deathWarning);
        Invoke("WarningOff", 5.0f, [this] { WarningOff(); });
    }

    // A heal cannot help a dead player (one hit from above 300 to 0): the lose screen comes instead.
    if (playerHealth <= 300.0f && playerHealth > 0.0f && !onceHealth && isLevelBased && !isSurvival) {
        time().timeScale = 0.0f;
        onceHealth = true;
        Show(healthPopUp);
    }

    if (playerHealth <= 0.0f && deadOnce && isLevelBased) {
        deadOnce = false;
        if (isSurvival) Hide(deathWarning);
        if (UIManager* ui = UIManager::instance.get()) ui->DisableAllControls();
        EndMatch(false, 2.0f);
    }
}

void GameManager::WarningOff() { Hide(deathWarning); }

void GameManager::ClickHealthHeal() {
    if (PlayerBody* body = playerBody()) body->HealPlayer(8000.0f, false);
    playerHealth = 8000.0f;
    maxPlayerHealth = 10000.0f;
    Hide(healthPopUp);
    time().timeScale = 1.0f;
}

void GameManager::RefillPlayerHealth() {
    if (isTDM) {
        const float health = TdmHealth(*this);
        if (health > 0.0f) {
            playerHealth = maxPlayerHealth = health;
            if (PlayerBody* body = playerBody()) body->hitPoints = body->maximumHitPoints = health;
        }
    } else {
        playerHealth = maxPlayerHealth = 2500.0f;
    }
    if (PlayerBody* body = playerBody())
        SetFill(HealthSlider, body->maximumHitPoints > 0.0f ? body->hitPoints / body->maximumHitPoints : 0.0f);
}

void GameManager::SetInjection(int injectionAmount) {
    const int stock = std::max(0, SaturatingAdd(GetInjection(), injectionAmount));
    profile().SetInt(keys::InjectionPref, stock);
    profile().Save();
    ShowInjectionStock(injectionCount, stock);
}

// A stock below 0 (an old save that spent one too many) counts as none.
int GameManager::GetInjection() { return std::max(0, profile().GetInt(keys::InjectionPref, 0)); }

void GameManager::DeductInjection(int injectionAmount) {
    const int stock = std::max(0, GetInjection() - injectionAmount);
    profile().SetInt(keys::InjectionPref, stock);
    profile().Save();
    ShowInjectionStock(injectionCount, stock);
}

void GameManager::playInjectionSound() {
    AudioSource* source = myAudio ? myAudio.get() : GetComponent<AudioSource>();
    if (source && pickSound) source->PlayOneShot(pickSound);
}

void GameManager::UpdateGrenadeAmmo() {
    if (!playerWeapons) return;
    if (GunUnit* grenade = playerWeapons->GrenadeUnitAt(0)) SetText(grenadeLeftText, grenade->ammo);
}

void GameManager::UpdateSwordAmmo() {
    const int left = profile().GetInt(keys::SwordNo);
    if (left <= 0) Show(RechargeSword);
    SetText(swordLeftText, left);
}

void GameManager::UpdateArrowAmmo() {
    const int left = profile().GetInt(keys::ArrowNo);
    if (left <= 0) Show(Rechargearrow);
    SetText(arrowLeftText, left);
}

}  // namespace ft
