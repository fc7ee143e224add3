/*
 * Pairs each exercise with the engine call that runs it; the fill-in one also hands the engine the
 * caller's `ending_key`.
 */
#include "interjection/exercise_data.h"
#include "interjection/interjection.h"

void exercise_21(Console& con) { run_exercise(con, exercise_21_record); }

void exercise_22(Console& con, int& ending_key)
{
    run_fill_in_exercise(con, exercise_22_record, ending_key);
}

void extra_exercise_22(Console& con) { run_exercise(con, extra_exercise_22_record); }

void extra_exercise_23(Console& con) { run_exercise(con, extra_exercise_23_record); }

void extra_exercise_24(Console& con) { run_exercise(con, extra_exercise_24_record); }
