#pragma once

#include <span>
#include <string_view>

#include "console/text_run.h"
#include "exercise/exercise.h"

// One sentence of the adverb-or-preposition quiz. The sentence is written as
// `before` in yellow, `green` (the word asked about, with the blank or
// punctuation after it) in green and `rest` in yellow. Both messages start
// and end with a line break.
struct QuizItem {
    std::string_view before;
    std::string_view green;
    std::string_view rest;
    char key;                         // 'A' for adverb, 'P' for preposition
    std::string_view right;           // written in white
    std::span<const TextRun> wrong;   // black and red runs (item 8 has a yellow one)
};

struct Quiz {
    ExerciseName name = {};
    std::span<const TextRun> directions;  // from column 1 of row 2
    std::span<const QuizItem> items;
    int break_after;                      // items on the first screen
    std::string_view continue_prompt;     // at (29, 22), blue on red
    std::string_view continued_heading;   // at column 1 of row 3, blue on red
    // The result lines in light blue, a ladder chosen by the number right:
    // the first whose lower bound it reaches, else the last.
    std::span<const int> result_lowest;
    std::span<const Rung> results;
    Rung totals;  // in black: the numbers right and wrong
};

extern const Quiz exercise_17_quiz;
