// The scripted sequences that open and close a match: the three-shot opening cut scene, the
// end of the controller's temporary cut scene, the timed hiding of the on-screen controls at
// level start, the victory dance, the opening fade, and the small helpers their animations use.
#pragma once
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Ui.h"

namespace ft {

class Timer;

// Three shots in real time (the opening plays on through a pause), the level timer off meanwhile.
class NewCutSceneAnimation : public Component {
    FT_COMPONENT(NewCutSceneAnimation)
public:
    std::vector<Ref<GameObject>> allCutScenes;
    std::vector<float> CutSceneDuration;
    std::vector<Ref<GameObject>> ambienceSound;
    Ref<GameObject> map;
    Ref<Timer> timer;

    void Start() override;

private:
    Routine CutScene2();
    Routine CutScene3();
    Routine EndAll();
    Routine Shot(int from);  // waits shot `from`'s time, then cuts to the next
};

class onTemplateEnter : public Component {
    FT_COMPONENT(onTemplateEnter)
public:
    std::vector<Ref<GameObject>> ThingsToActive;
    Ref<GameObject> Count;
    Ref<AudioSource> CutScene;
    Ref<GameObject> InGameAudio;
    Ref<GameObject> Fade;

    void DisableTemplate();  // an event at the end of the cut scene's animation
};

class cutsceneoff : public Component {
    FT_COMPONENT(cutsceneoff)
public:
    Ref<GameObject> CrossHair, AmmoBox, AutoFire, Objective;
    float seconds = 14.0f;

    void Start() override;

private:
    Routine ShowAgain();
};

class disablecanvas : public Component {
    FT_COMPONENT(disablecanvas)
public:
    void Start() override;

private:
    Routine ShowAgain();
};

class disablecontrols : public Component {
    FT_COMPONENT(disablecontrols)
public:
    Ref<GameObject> CrossHair, AmmoBox, AutoFire;

    void Start() override;

private:
    Routine ShowAgain();
};

class victoryDance : public Component {
    FT_COMPONENT(victoryDance)
public:
    std::vector<Ref<GameObject>> toDisable;
    std::vector<Ref<GameObject>> soldier;
    float danceTime = 10.0f;

    void OnEnable() override;

private:
    Routine DanceSoldier();
};

class Fade : public Component {
    FT_COMPONENT(Fade)
public:
    Ref<Image> fadeImage;
    float fadeLength = 1.0f;

    void OnEnable() override;

private:
    Routine FadeInFadeOut();
};

class FlashEffectScript : public Component {
    FT_COMPONENT(FlashEffectScript)
public:
    float startTime = 1.0f, repeatTime = 1.0f;
    void OnEnable() override;
};

class CounterOn : public Component {
    FT_COMPONENT(CounterOn)
public:
    Ref<GameObject> Mycounter;
    void StartCounter();  // animation events
    void FadeOff();
};

// Keeps a particle effect playing on real time while the game is frozen.
class IgnoreTmeScale : public Component {
    FT_COMPONENT(IgnoreTmeScale)
public:
    Ref<ParticleSystem> ps;
    float lastTime = 0.0f;
    void Awake() override;
    void Start() override;
    void Update() override;
};

class LabAnim : public Component {
    FT_COMPONENT(LabAnim)
public:
    Ref<Animator> anim;
    void Start() override;
    void AnimActive();
};

}  // namespace ft
