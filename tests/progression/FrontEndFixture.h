// A world with every shipped scene registered, opened on one front-end scene, and helpers to
// press a screen's buttons by path ("Tabs/Tab0") and read what it shows.
#pragma once
#include <sstream>
#include <string>

#include "TestWorld.h"
#include "content/Scenes.h"
#include "platform/engine/Ui.h"

namespace ft::test {

class FrontEndTest : public WorldTest {
protected:
    // Loads `scene` and runs its first frame.
    void Open(const std::string& scene) {
        if (!registered_) content::RegisterScenes(world);
        registered_ = true;
        ASSERT_TRUE(world.LoadScene(scene));
        Frames(1);
        ASSERT_EQ(world.activeScene().name, scene);
    }
    // A stand-in for a scene the front end loads but this test does not play.
    void AddStubScene(const std::string& name, int index, float loadSeconds = 0.5f) {
        if (!registered_) content::RegisterScenes(world);
        registered_ = true;
        if (world.scenes().Find(name)) return;  // the real one is shipped
        world.scenes().Add({name, index, [](World& w) { w.CreateObject("StubRoot"); }, loadSeconds});
    }
    // The object at `path` below the scene root named `root` (segments by name, first match).
    GameObject* At(const std::string& root, const std::string& path = {}) const {
        GameObject* o = world.Find(root);  // scene roots are active
        std::stringstream ss(path);
        std::string seg;
        while (o && std::getline(ss, seg, '/'))
            if (!seg.empty()) o = Child(*o, seg);
        return o;
    }
    bool Press(const std::string& root, const std::string& path) {
        GameObject* o = At(root, path);
        if (!o) {
            ADD_FAILURE() << "no object " << root << "/" << path;
            return false;
        }
        auto* b = o->GetComponent<Button>();
        return b && b->Press();
    }
    bool ShownAt(const std::string& root, const std::string& path = {}) const {
        GameObject* o = At(root, path);
        return o && o->activeInHierarchy();
    }
    std::string TextAt(const std::string& root, const std::string& path) const {
        GameObject* o = At(root, path);
        auto* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    bool TickUntilScene(const std::string& name, float maxSeconds = 10.0f) {
        return TickUntil([&] { return world.activeScene().name == name; }, maxSeconds);
    }

private:
    static GameObject* Child(GameObject& o, const std::string& name) {
        for (auto* c : o.children())
            if (c->name == name) return c;
        return nullptr;
    }
    bool registered_ = false;
};

}  // namespace ft::test
