#include "content/kit/Dialogs.h"

#include "content/SceneKit.h"
#include "content/kit/Controller.h"
#include "match/GameManager.h"
#include "match/LevelStats.h"
#include "match/StartCounter.h"
#include "platform/engine/World.h"

namespace ft::content {

Dialogs BuildDialogs(World& w, Controller& c) {
    GameManager& gm = *c.gm;
    Dialogs d;
    Ref<GameManager> gmRef(&gm);
    GameObject& mission = Panel(w, "MissionDialog", nullptr, true);
    d.mission = &mission;
    gm.missionInstructionBox = &mission;
    gm.missionText = &Label(w, "MissionText", &mission, gm.levelStats ? gm.levelStats->missionText : "");
    PushButton(w, "StartMission", &mission, "Start", [gmRef] { if (gmRef) gmRef->DeactiveMissionDialog(); });

    GameObject& heal = Panel(w, "HealthOffer", nullptr, false);
    d.healthOffer = &heal;
    gm.healthPopUp = &heal;
    Label(w, "HealthOfferText", &heal, "Low health! Watch a video to heal?");
    Ref<GameObject> healRef(&heal);
    // Until rewarded videos exist the offer can only be declined: play resumes as it was.
    PushButton(w, "Decline", &heal, "No thanks", [gmRef, healRef] {
        if (gmRef) gmRef->BacktoNormal();
        Hide(healRef);
    });

    GameObject& counter = Panel(w, "StartCountdown", nullptr, false);
    d.countdown = &counter;
    auto& startCounter = counter.AddComponent<StartCounter>();
    d.startCounter = &startCounter;
    startCounter.counter_text = &Label(w, "CountdownText", &counter, "3");
    startCounter.threetwoone = {MakeClip("count_3", 0.8f), MakeClip("count_2", 0.8f), MakeClip("count_1", 0.8f)};
    startCounter.go = MakeClip("count_go", 0.8f);
    gm.countdown = &counter;
    return d;
}

}  // namespace ft::content
