/*
 * Turns the Tracer object off on each enable through Hide.
 */
#include "combat/weapons/playertracers.h"

namespace ft {

void playertracers::OnEnable() { Hide(Tracer); }

}  // namespace ft
