// A small scene that shows the engine at work: a patrol that walks between two posts on a
// timed routine and a beacon that blinks on a named schedule. The program's "demo" command.
#pragma once

namespace ft {
class SceneRegistry;
namespace content {
void RegisterDemoScene(SceneRegistry& scenes);  // scene "Demo", build index 100
}
}  // namespace ft
