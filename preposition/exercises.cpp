// Placeholder until the real screens land.
#include "preposition/preposition.h"
void exercise_14(Console&, int& k) { k = 0x49; }
void exercise_15(Console&) {}
void exercise_16(Console&) {}
void extra_exercise_16(Console&) {}
void extra_exercise_17(Console&) {}
void extra_exercise_18(Console&) {}
