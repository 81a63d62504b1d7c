// "TDM": team deathmatch in the yard. The player and an allied squad against an enemy squad,
// both kept at strength by squad spawners; the first team to the difficulty's target wins, the
// winning team dances and the result panel shows the match's statistics.
#pragma once

namespace ft {
class World;
namespace content {

void BuildTdm(World& world);

}  // namespace content
}  // namespace ft
