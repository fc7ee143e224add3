// Placeholder until the real screens land.
#include "preposition/preposition.h"
void exercise_17(Console&) {}
