#include "content/LevelTable.h"

namespace ft::content {

namespace {
std::vector<LevelSpec> MakeLevels() {
    static const char* briefs[] = {
        "Enemy scouts have crossed the river. Clear the depot.",
        "A patrol is holding the fuel yard. Push them out.",
        "Secure the radio mast before they call in support.",
        "Hostiles dug in around the warehouses. Flush them out.",
        "Hold the crossing until every attacker is down.",
        "Their officers are in the compound. Nobody leaves.",
        "Take back the supply line. Expect heavier resistance.",
        "Night raid on the motor pool. Keep moving.",
        "The enemy is regrouping at the barracks. Break them.",
        "Clear the rail yard for the convoy.",
        "Reinforcements inbound. Thin them out before they land.",
        "Sweep the ruins street by street.",
        "Their last company holds the depot. End this.",
        "Final push before the second front opens. Leave no one standing.",
    };
    std::vector<LevelSpec> levels;
    for (int i = 0; i < 14; ++i) {
        int roster = static_cast<int>((i + 1) * 1.5f + 4);
        // Waves of two arrive a few seconds apart; about 25 s per enemy plus the opening wait.
        levels.push_back({i, 60.0f + 25.0f * static_cast<float>(roster), briefs[i]});
    }
    return levels;
}
}  // namespace

const std::vector<LevelSpec>& WarZoneLevels() {
    static const std::vector<LevelSpec> levels = MakeLevels();
    return levels;
}

}  // namespace ft::content
