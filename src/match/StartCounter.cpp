/*
 * Leaves both StartCounter callbacks empty, so enabling it starts nothing.
 */
#include "match/StartCounter.h"

namespace ft {

void StartCounter::OnEnable() {}
void StartCounter::counterfadeoff() {}

}  // namespace ft
