/*
 * Registers a scene with two independent components, one driven by a coroutine and one by a
 * repeating timer. The patrol walks between its posts a frame at a time, pausing after each
 * arrival; the beacon counts its blinks and logs some of them.
 */
#include "content/DemoScene.h"

#include <cstdio>

#include "platform/engine/World.h"

namespace ft::content {
namespace {

class DemoPatrol : public Component {
    FT_COMPONENT(DemoPatrol)
public:
    Vector3 postA{0, 0, 0};
    Vector3 postB{10, 0, 0};
    float speed = 4.0f;
    int legs = 0;

    void Start() override { StartRoutine(Walk(), "Walk"); }

    Routine Walk() {
        for (;;) {
            Vector3 target = legs % 2 == 0 ? postB : postA;
            while (Vector3::Distance(transform().position(), target) > 0.01f) {
                transform().SetPosition(Vector3::MoveTowards(transform().position(), target, speed * time().deltaTime));
                co_await NextFrame();
            }
            ++legs;
            // The count has already been raised, so the first arrival, at postB with legs at 1,
            // logs post 2.
            Log("patrol reached post " + std::to_string(legs % 2 == 1 ? 2 : 1) +
                " at t=" + std::to_string(time().time).substr(0, 5));
            co_await Wait(1.0f);  // look around before turning back
        }
    }
};

class DemoBeacon : public Component {
    FT_COMPONENT(DemoBeacon)
public:
    int blinks = 0;
    void OnEnable() override {
        InvokeRepeating("Blink", 0.5f, 0.5f, [this] {
            ++blinks;
            // At one blink every half second, this logs once every 2 seconds.
            if (blinks % 4 == 0) Log("beacon blinked " + std::to_string(blinks) + " times");
        });
    }
};

}  // namespace

void RegisterDemoScene(SceneRegistry& scenes) {
    scenes.Add({"Demo", 100,
                [](World& w) {
                    auto& patrol = w.CreateObject("Patrol");
                    patrol.AddComponent<DemoPatrol>();
                    w.CreateObject("Beacon").AddComponent<DemoBeacon>();
                },
                0.2f});
}

}  // namespace ft::content
