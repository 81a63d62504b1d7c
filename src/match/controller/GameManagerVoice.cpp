// Match controller: voice-overs, the tutorial panels and the typed mission text.
#include "match/GameManager.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "platform/engine/Random.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

// Plays one clip of the pool at random on the given source, or on this object's own AudioSource
// when none is given. The name in what serves the log alone.
void GameManager::PlayRandomClip(std::vector<AudioClipRef>& pool, const Ref<AudioSource>& source, const char* what) {
    if (pool.empty()) return;  // a scene without lines for this moment stays quiet
    AudioSource* target = source ? source.get() : GetComponent<AudioSource>();
    if (!target) {
        Log(std::string(what) + ": no audio source to play on");
        return;
    }
    // The upper bound is exclusive: a pool of 3 gives 0, 1 or 2, each a valid index.
    const int pick = random().Range(0, static_cast<int>(pool.size()));
    // An empty slot in the pool can be drawn too, and then nothing plays this time.
    if (pool[static_cast<size_t>(pick)]) target->PlayOneShot(pool[static_cast<size_t>(pick)]);
}

void GameManager::TriggerAtStartVO() { PlayRandomClip(atStartVO, myAudio, "atStartVO"); }
void GameManager::TriggerAtGrenadeVO() { PlayRandomClip(atGrenadeVo, myAudio, "atGrenadeVo"); }
void GameManager::TriggerAtSurpriceVo() { PlayRandomClip(atSurpriceVo, myAudio, "atSurpriceVo"); }
void GameManager::TriggerAtReloadVo() { PlayRandomClip(atReloadVO, myAudio, "atReloadVO"); }
void GameManager::TriggerAtEnemyDieVo() { PlayRandomClip(atEnemyDieVO, myAudio, "atEnemyDieVO"); }

// Sword and arrow lines are single clips on PowerAudio, so they do not go through the random pools
// or myAudio.
void GameManager::TriggerAtSwordVO() {
    if (PowerAudio && swordAttack) PowerAudio->PlayOneShot(swordAttack);
}

void GameManager::TriggerAtArrowVO() {
    if (PowerAudio && arrowAttack) PowerAudio->PlayOneShot(arrowAttack);
}

void GameManager::VoiceOvers() { Show(TDMVOiceOvers); }

// Every tutorial panel comes up the same way: a while into the level.
Routine GameManager::ShowPanelAfter(Ref<GameObject> panel, float seconds) {
    // The panel is taken by value, so the routine holds its own reference across the wait whatever
    // becomes of the caller's.
    co_await Wait(seconds);
    Show(panel);
}

Routine GameManager::InGamePanel() { co_await ShowPanelAfter(InGamePanel1, 20.0f); }

Routine GameManager::InGamePanelGold() { co_await ShowPanelAfter(InGamePanel2, 20.0f); }

Routine GameManager::InGamePanelArrow() { co_await ShowPanelAfter(inGamePanelArrow, 20.0f); }

Routine GameManager::InGamePanelSword() { co_await ShowPanelAfter(inGamePanelSword, 20.0f); }

Routine GameManager::InGamePanelNewEnemy() { co_await ShowPanelAfter(inGamePanelNewEnemy, 20.0f); }

Routine GameManager::InGamePanelDeathSparrow() { co_await ShowPanelAfter(inGamePanelDeathSparrow, 20.0f); }

// Starts a delayed panel for each list that names the selected level. Entries count from 0, as
// selectedLevelCount does: an entry of 0 means the level the HUD calls "Level 1". Without an
// active spawner there is no level to match, and no panel is started.
void GameManager::StartTutorialPanels() {
    SoloModeHandlerScript* spawner = activeSpawner();
    if (!spawner) return;
    const int level = spawner->selectedLevelCount;
    const bool storyEnv0 = isLevelBased && !isSurvival && selectedEnv == 0;
    const ProfileStore& p = profile();
    // Calls start once per matching entry, so a level listed twice starts its routine twice. An
    // empty list starts nothing.
    auto each = [level](const std::vector<int>& list, auto start) {
        for (int entry : list)
            if (entry == level) start();
    };
    // These two lists apply in every mode and environment; the others need a story level in
    // environment 0.
    each(ShowPanel, [this] { StartRoutine(InGamePanel(), "InGamePanel"); });
    each(ShowPanel1, [this] { StartRoutine(InGamePanelGold(), "InGamePanelGold"); });
    // The arrow hint is for players whose stored ArrowPower is 0. The value is read now, not when
    // the panel appears 20 s later, so a change in between does not stop it.
    if (storyEnv0 && p.GetInt(keys::ArrowPower) == 0)
        each(ShowPanelArrow, [this] { StartRoutine(InGamePanelArrow(), "InGamePanelArrow"); });
    if (storyEnv0 && p.GetInt(keys::SwordPower) == 0)
        each(ShowPanelSword, [this] { StartRoutine(InGamePanelSword(), "InGamePanelSword"); });
    if (storyEnv0) {
        each(ShowPanelNewEnemy, [this] { StartRoutine(InGamePanelNewEnemy(), "InGamePanelNewEnemy"); });
        each(ShowPanelDeathSparrow, [this] { StartRoutine(InGamePanelDeathSparrow(), "InGamePanelDeathSparrow"); });
    }
}

// Types the text one character per 0.04 s: 25 characters take about 1 s. The string is taken by
// value because the routine reads it across many waits, long after the caller's own may be gone.
Routine GameManager::Typer(std::string instruction) {
    Show(missionInstructionBox);
    co_await Wait(0.04f);
    for (char c : instruction) {
        // Tested for every character, since the label can go away during a wait; the routine then
        // runs on without typing.
        if (missionText) {
            if (auto* typing = missionText->gameObject().GetComponent<AudioSource>()) typing->Play();
            // Appends to whatever the label already holds, so it has to be empty beforehand for
            // the briefing to stand alone.
            missionText->text += c;
        }
        co_await Wait(0.04f);
    }
}

}  // namespace ft
