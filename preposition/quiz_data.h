#pragma once

#include <span>
#include <string_view>

#include "console/text_run.h"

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

// A result line, shown when at least `least_correct` answers were right
// (the first line that fits wins).
struct QuizResult {
    int least_correct;
    std::string_view line;
};

struct Quiz {
    std::span<const TextRun> directions;  // from column 1 of row 2
    std::span<const QuizItem> items;
    int break_after;                      // items on the first screen
    std::string_view continue_prompt;     // at (29, 22), blue on red
    std::string_view continued_heading;   // at column 1 of row 3, blue on red
    std::span<const QuizResult> results;  // in light blue
    std::string_view correct_total;       // in black, each with one %d
    std::string_view wrong_total;
};

extern const Quiz exercise_17_quiz;
