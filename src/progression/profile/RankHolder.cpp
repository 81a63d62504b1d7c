#include "progression/profile/RankHolder.h"

#include "platform/store/ProfileStore.h"
#include "progression/levels/LevelSelection.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

void RankHolder::OnEnable() { ShowRank(); }

void RankHolder::ShowRank() {
    if (!LevelSelection::instance) return;  // only the level screen knows what is unlocked
    if (no > LevelSelection::instance->_unlockLevel + 1) return;  // locked: the label keeps its text
    auto* label = GetComponent<Text>();
    if (!label) return;
    const int rank = profile().GetInt(keys::Rank(no));
    label->text = rank == 0 ? std::string() : std::to_string(rank);
}

}  // namespace ft
