#pragma once

#include "exercise/exercise.h"

// Exercise 17, the adverb-or-preposition quiz.
extern const Quiz exercise_17_quiz;
