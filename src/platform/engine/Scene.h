// Scenes: a registry maps each scene's name and build index to the builder that creates its
// objects (content/ supplies them), and how long a background load of it takes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ft {

class World;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    std::function<void(World&)> build;
    float loadSeconds = 0.5f;  // simulated duration of a background load (real time)
};

class SceneRegistry {
public:
    void Add(SceneInfo info);
    const SceneInfo* Find(const std::string& name) const;
    const SceneInfo* Find(int buildIndex) const;
    const std::vector<SceneInfo>& scenes() const { return scenes_; }
    void SetLoadSeconds(const std::string& name, float seconds);
    // Takes a scene out of the build, as a build that ships without it; false if it was not in.
    bool Remove(const std::string& name);

private:
    std::vector<SceneInfo> scenes_;
};

// The scene currently running.
struct Scene {
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
};

// A background scene load: progress rises to 0.9 while loading and is held there while
// allowSceneActivation is false; 1 and isDone once the scene is active. A load overtaken by a
// later one before its scene activated also ends (isDone) with superseded set; its scene never
// becomes active.
class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    bool superseded = false;
    bool allowSceneActivation = true;

private:
    friend class World;
    const SceneInfo* scene = nullptr;
    double elapsed = 0.0;
    bool activationQueued = false;
};

}  // namespace ft
