/*
 * Binds each exercise record or quiz to the engine function that runs it, so that the chapter's
 * index can list them as plain functions of the console.
 */
#include "preposition/exercise_data.h"
#include "preposition/preposition.h"
#include "preposition/quiz_data.h"

// Passes the engine's result on, as the index entry for this page has no closing prompt.
int exercise_14(Console& console) { return run_fill_in_exercise(console, exercise_14_record); }

void exercise_15(Console& console) { run_exercise(console, exercise_15_record); }
void exercise_16(Console& console) { run_exercise(console, exercise_16_record); }
void exercise_17(Console& console) { run_quiz(console, exercise_17_quiz); }
void extra_exercise_16(Console& console) { run_exercise(console, extra_exercise_16_record); }
void extra_exercise_17(Console& console) { run_exercise(console, extra_exercise_17_record); }
void extra_exercise_18(Console& console) { run_exercise(console, extra_exercise_18_record); }
