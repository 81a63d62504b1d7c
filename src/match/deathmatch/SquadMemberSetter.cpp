/*
 * Gives the followers to their captain on waking, or logs a warning without one.
 */
#include "match/deathmatch/SquadMemberSetter.h"

namespace ft {

void SquadMemberSetter::Awake() {
    if (captain)
        captain->SetMembers(followers);
    else
        LogWarning("SquadMemberSetter: no captain set; followers left without a squad");
}

}  // namespace ft
