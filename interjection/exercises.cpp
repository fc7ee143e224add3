/*
 * Ties each screen function of the chapter to its exercise record and hands both to the engine.
 * Only exercise_22 uses the fill-in runner, whose int result it passes back.
 */
#include "interjection/exercise_data.h"
#include "interjection/interjection.h"

void exercise_21(Console& con) { run_exercise(con, exercise_21_record); }

int exercise_22(Console& con) { return run_fill_in_exercise(con, exercise_22_record); }

void extra_exercise_22(Console& con) { run_exercise(con, extra_exercise_22_record); }

void extra_exercise_23(Console& con) { run_exercise(con, extra_exercise_23_record); }

void extra_exercise_24(Console& con) { run_exercise(con, extra_exercise_24_record); }
