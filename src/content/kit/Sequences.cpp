#include "content/kit/Sequences.h"

#include <algorithm>
#include <string>

#include "combat/weapons/autoFire.h"
#include "content/MenuKit.h"
#include "content/SceneKit.h"
#include "content/SequenceTable.h"
#include "content/kit/MissionScene.h"
#include "content/kit/Rewards.h"
#include "match/GameManager.h"
#include "match/controller/LevelStats.h"
#include "match/timing/Timer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"
#include "platform/framework/Layers.h"
#include "presentation/ambient/AutoRotate1.h"
#include "presentation/cutscenes/CounterOn.h"
#include "presentation/cutscenes/Fade.h"
#include "presentation/cutscenes/FlashEffectScript.h"
#include "presentation/cutscenes/IgnoreTmeScale.h"
#include "presentation/cutscenes/LabAnim.h"
#include "presentation/cutscenes/NewCutSceneAnimation.h"
#include "presentation/cutscenes/cutsceneoff.h"
#include "presentation/cutscenes/disablecanvas.h"
#include "presentation/cutscenes/disablecontrols.h"
#include "presentation/cutscenes/onTemplateEnter.h"
#include "presentation/cutscenes/victoryDance.h"
#include "presentation/hud/AmmoDisplay.h"
#include "presentation/hud/UIManager.h"

namespace ft::content {

namespace {

constexpr Rect kFullScreen{0, 0, 1920, 1080};

// A full-screen picture in `colour` under `parent`, behind whatever the parent adds later.
Image& Backdrop(World& w, const std::string& name, GameObject& parent, Color colour) {
    Image& image = Picture(w, name, &parent, "");
    image.color = colour;
    Place(image.gameObject(), kFullScreen);
    return image;
}

// Even levels keep the HUD's crosshair and ammunition and the touch controls back while the
// intro plays; the component itself knows which levels.
disablecontrols& ControlsHold(World& w, MissionScene& s) {
    auto& hold = w.CreateObject("OpeningControlsHold", s.controller.root).AddComponent<disablecontrols>();
    if (s.hud.root) hold.CrossHair = s.hud.root->FindChild("Crosshair");
    if (s.hud.ammo && s.hud.ammo->label) hold.AmmoBox = &s.hud.ammo->label->gameObject();
    if (s.aids.toggle) hold.AutoFire = &s.aids.toggle->gameObject();
    return hold;
}

// The intro card of even levels (the controller shows it, then its fade): the level's title
// over the field, then a fade from black.
Fade* IntroCard(World& w, GameManager& gm, int levelIndex) {
    if (GameObject* card = gm.cutSceneForLevels.get()) {
        Text& title = Label(w, "IntroTitle", card, "LEVEL " + std::to_string(levelIndex + 1));
        title.raycastTarget = false;
        Place(title.gameObject(), {560, 790, 800, 90}, {0.5f, 0.5f}, 64);  // between the briefing and the HUD's top row
    }
    if (!gm.fadeScreen) return nullptr;
    GameObject& fadeObj = *gm.fadeScreen;
    fadeObj.AddComponent<Canvas>().sortingOrder = 5;  // over the HUD and the briefing
    auto& fade = fadeObj.AddComponent<Fade>();
    fade.fadeImage = &Backdrop(w, "FadeImage", fadeObj, Color{0, 0, 0, 1});
    fade.fadeLength = kIntroFadeSeconds;
    return &fade;
}

// The briefing types itself into the mission dialog as the level opens (a frozen countdown
// holds it back until "go"), with a key click per letter.
void TypedBriefing(GameManager& gm) {
    if (!gm.missionText || !gm.levelStats) return;
    Speaker(gm.missionText->gameObject(), MakeClip("typing_click", 0.03f), 0.5f);
    gm.StartRoutine(gm.Typer(gm.levelStats->missionText), "Typer");
}

// Map 0's second environment opens with three captioned shots over the new ground, drawn over
// every other screen; the wind of the field is held back until they are over.
NewCutSceneAnimation* NewEnvironmentCutScene(World& w, MissionScene& s) {
    GameManager& gm = *s.controller.gm;
    if (!gm.NewEnvCutScene) return nullptr;
    GameObject& cut = *gm.NewEnvCutScene;
    cut.AddComponent<Canvas>().sortingOrder = 10;
    auto& seq = cut.AddComponent<NewCutSceneAnimation>();
    const auto& shots = NewEnvironmentShots();
    for (size_t i = 0; i < shots.size(); ++i) {
        GameObject& shot = Panel(w, shots[i].name, &cut, i == 0);
        Backdrop(w, "Sky", shot, Color{0.10f + 0.08f * static_cast<float>(i), 0.12f, 0.16f, 1});
        Text& caption = Label(w, "Caption", &shot, shots[i].caption);
        caption.raycastTarget = false;
        Place(caption.gameObject(), {260, 80, 1400, 120}, {0.5f, 0}, 44);
        seq.allCutScenes.emplace_back(&shot);
        seq.CutSceneDuration.push_back(shots[i].seconds);
    }
    // The wind comes up once the shots are over (the sequence hides it until then).
    GameObject& wind = w.CreateObject("AmbienceWind", s.field.root);
    wind.SetActive(false);
    AudioSource& windSound = Speaker(wind, MakeClip("ambience_wind", 20.0f), 0.4f);
    windSound.loop = true;
    windSound.playOnAwake = true;
    seq.ambienceSound = {&wind};
    seq.timer = s.controller.timer;
    return &seq;
}

// After a win one soldier of the squad dances in front of the player, the controls and the
// crosshair out of the way, before the victory band.
victoryDance& VictoryDance(World& w, MissionScene& s) {
    GameObject& stage = w.CreateObject("VictoryDance", s.player.player);
    stage.SetActive(false);  // the end screens show it after a won match
    stage.transform().SetLocalPosition({0, 0, 4});
    Speaker(stage, MakeClip("victory_music", kVictoryDanceSeconds), 0.8f).playOnAwake = true;
    auto& dance = stage.AddComponent<victoryDance>();
    const char* colours[] = {"olive", "sand", "blue"};
    for (int i = 0; i < 3; ++i) {
        GameObject& d = w.CreateObject("Dancer" + std::to_string(i + 1), &stage);
        d.layer = layers::kPlayer;  // never in the way of the player's own rays
        auto& body = d.AddComponent<CapsuleCollider>();
        body.center = {0, 0.9f, 0};
        body.radius = 0.3f;
        body.height = 1.8f;
        d.AddComponent<MeshRenderer>().materials = {colours[i]};
        d.AddComponent<AutoRotate1>().speed = {0, 180.0f, 0};
        d.SetActive(false);
        dance.soldier.emplace_back(&d);
    }
    // The HUD stays: the win screen's bonus is the HUD's level reward.
    dance.toDisable = {s.controls.root, s.hud.root ? s.hud.root->FindChild("Crosshair") : nullptr};
    dance.danceTime = kVictoryDanceSeconds;
    if (s.ends.ui) s.ends.ui->victoryDance = &stage;
    return dance;
}

}  // namespace

Sequences BuildSequences(World& w, MissionScene& s, int map, int levelIndex) {
    Sequences q;
    GameManager* gm = s.controller.gm;
    if (!gm || !gm->isLevelBased || gm->isTDM) return q;  // the team deathmatch has openings of its own
    q.controlsHold = &ControlsHold(w, s);
    q.introFade = IntroCard(w, *gm, levelIndex);
    TypedBriefing(*gm);
    if (map == kNewEnvironmentMap && levelIndex == kNewEnvironmentLevel) q.newEnvironment = NewEnvironmentCutScene(w, s);
    if (s.player.player) q.dance = &VictoryDance(w, s);
    const std::vector<int>& bonus = BonusGunLevels();
    if (map == 0 && s.ends.win && std::find(bonus.begin(), bonus.end(), levelIndex) != bonus.end())
        q.bonusGun = &BonusGunNotice(w, *s.ends.win);
    return q;
}

}  // namespace ft::content
