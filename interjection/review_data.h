#pragma once

#include <array>
#include <span>
#include <string_view>

#include "console/text_run.h"
#include "exercise/exercise.h"

// The count that fills a "%d" of a rung.
enum class Count { score, missed };

// One rung of a review's feedback ladder: one or two lines, each ending with
// a line end, and the counts that fill its "%d"s in order.
struct ReviewRung {
    std::string_view text;
    Count first = Count::score;
    Count second = Count::missed;
};

using ReviewLadder = std::array<ReviewRung, 6>;

inline constexpr int review_item_count = 20;
inline constexpr int review_capacity = 20;  // bytes of one answer, terminator included

// The texts of one review exercise. The two reviews lay them out each in its
// own way (review_exercises.cpp).
struct ReviewExercise {
    std::string_view title;
    std::span<const TextRun> directions;
    std::span<const std::string_view> side_trip_lines;  // A to E
    std::string_view continue_line;
    std::span<const TextRun> header;     // top of the answer screen
    std::span<const TextRun> paragraph;  // the numbered words in their text; Review C only
    std::span<const ExerciseItem> items;  // twenty; the shown answer is the key
    ReviewLadder ladder;
    std::string_view summary_prompt;
    std::span<const std::string_view> summary_header;
};

extern const ReviewExercise review_c_record;
extern const ReviewExercise review_d_record;
