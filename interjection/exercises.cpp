// Placeholder until the real screens land.
#include "interjection/interjection.h"
void exercise_21(Console&) {}
void exercise_22(Console&, int& k) { k = 0x49; }
void extra_exercise_22(Console&) {}
void extra_exercise_23(Console&) {}
void extra_exercise_24(Console&) {}
