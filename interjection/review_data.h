#pragma once

#include "exercise/exercise.h"

// Review Exercises C and D: the part of speech of twenty yellow words, run by
// the exercise engine on screens of their own (review_exercises.cpp).
extern const Exercise review_c_record;
extern const Exercise review_d_record;

extern const ReviewScreens review_c_screens;
extern const ReviewScreens review_d_screens;
