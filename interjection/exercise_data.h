#pragma once

#include "exercise/exercise.h"

// The interjection chapter's exercises, run by the exercise engine.
extern const Exercise exercise_21_record;
extern const FillInExercise exercise_22_record;
extern const Exercise extra_exercise_22_record;
extern const Exercise extra_exercise_23_record;
extern const Exercise extra_exercise_24_record;
