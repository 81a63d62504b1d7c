// The battlefields of the story maps and of free mode, laid out from the kit's building blocks
// (content/kit/Battlefield.h). Each keeps the kit's player end (spawn, front line, open middle)
// and has a character of its own beyond it.
#pragma once
#include "content/kit/Animals.h"
#include "content/kit/Battlefield.h"

namespace ft::content {

// Map 0 from level index 14: the town's edge past the yard. Ruined houses, a depot and an
// office block with flat roofs up stairs, a wrecked convoy across the north.
BattlefieldOptions WarZoneOutskirts();
// Map 1: a market street up the middle, flat-roofed houses with alleys between them, a walled
// courtyard on each side.
BattlefieldOptions ArabianCity();
// Map 3: shophouse blocks cut by narrow alleys, a market square of stalls, and the temple yard
// behind its gate at the north end, the hall on a raised terrace.
BattlefieldOptions ChinaTown();
// Free mode: an outpost in the hills with bunkers and a watchtower; enemies from the hills beyond.
BattlefieldOptions HillOutpost();

// The battlefield of a story map's level (maps 0, 1 and 3); the yard for anything else.
BattlefieldOptions StoryBattlefield(int map, int levelIndex);
// The non-combatants of a story map: map 0's goats, camel and villager on both its fields; a
// camel by the cart, goats and a villager on the city's south flanks; goats and townsfolk in
// China Town's market and lanes. None for any other map.
AnimalsOptions StoryAnimals(int map);

}  // namespace ft::content
