// Where the screens' widgets sit: one table of anchored rectangles on the 1920x1080 canvas,
// applied to a scene's panels after they are built, so the scene files keep to what each
// widget is and this file to where it goes. Dialogs also get their backdrops and titles here.
#pragma once
#include <initializer_list>

namespace ft {
class GameObject;
class World;
namespace content {

// Lays out every widget under `roots` whose "Parent/Name" or "Name" is in the table.
void LayOutScreens(World& w, std::initializer_list<GameObject*> roots);

}  // namespace content
}  // namespace ft
