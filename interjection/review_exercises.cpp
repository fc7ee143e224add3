// Placeholder until the real screens land.
#include "interjection/interjection.h"
void review_exercise_c(Console&) {}
void review_exercise_d(Console&) {}
