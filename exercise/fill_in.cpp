// Placeholder until the real screens land.
#include "exercise/exercise.h"
void run_fill_in_exercise(Console&, const FillInExercise&, int& k) { k = 0x49; }
bool print_sentences(Console&, const FillInExercise&, const char (&)[fill_in_sentences][max_word_capacity]) { return false; }
