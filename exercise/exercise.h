#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "console/console.h"

// ---------------------------------------------------------------------------
// Select-and-type exercises
// ---------------------------------------------------------------------------

// Lowest score of rungs 1 to 5 of the feedback ladder; rung 6 takes the rest.
using LadderRanges = std::array<int, 5>;
inline constexpr LadderRanges ladder_ranges_10 = {10, 9, 8, 7, 6};
inline constexpr LadderRanges ladder_ranges_15 = {15, 14, 12, 11, 9};
inline constexpr LadderRanges ladder_ranges_20 = {20, 18, 16, 14, 12};

// Where the rungs stand and whether the last line ends with a line end.
//   standard: one-line rungs on row 23, two-line rungs on rows 22 and 23; line end
//   low:      every rung from row 23, no line end after the last line
//   high:     every rung from row 22, no line end after the last line
enum class LadderLayout { standard, low, high };

// framed: header from row 4, lists from row 8, red frame, typed answers at column 30.
// plain:  header from row 1, lists from row 5, no frame, typed answers at student_column.
enum class SummaryLayout { framed, plain };

// An optional side trip from the directions screen: its key letter, the line
// that offers it (white on the red band, row 17) and the screen it opens.
struct SideTrip {
    char key = 0;  // upper case; 0 for none
    std::string_view line;
    void (*show)(Console&) = nullptr;
};

// The bar painted beside each item; labels stand at column + 1, answers
// echo from column + 5.
struct AnswerField {
    int column = 54;
    int width = 18;
    ConsoleColour text = Colour::white;
    ConsoleColour background = Colour::red;
};

struct ExerciseItem {
    int number;
    // The item line in the exercise's item colour, ending with "\n"
    // (e.g. " 1.  My, it is a warm day!\n"). Ignored when `runs` is set.
    std::string_view line;
    // The expected answer.
    std::string_view key;
    // The summary's left-list answer where it differs from the key
    // ("Well" for the key "well"); empty means the key itself.
    std::string_view shown = {};
    // The item line as coloured runs, where it has a highlighted word.
    std::span<const TextRun> runs = {};
    // This item's answer buffer size where it differs from the exercise's.
    int capacity = 0;
};

struct Exercise {
    std::string_view title;  // at column 1 of row 8
    ConsoleColour title_colour = Colour::magenta;
    std::span<const TextRun> directions;  // straight after the title
    std::string_view continue_line =
        "         When you understand the directions, type N for NEXT screen.  ";
    SideTrip side_trip = {};
    std::span<const ExerciseItem> items;  // 10, 15 or 20
    // Empty: row 1 a red bar, row 2 a green bar. Otherwise this one line at
    // row 1 in `header_colour`, and no bars.
    std::string_view header_text = {};
    ConsoleColour header_colour = Colour::black;
    int first_item_row = 4;
    ConsoleColour item_colour = Colour::yellow;  // on blue
    AnswerField field = {};
    int capacity = 10;  // bytes of one answer buffer, terminator included
    LadderRanges ranges = ladder_ranges_10;
    // The lowest rung sends the student back: "page <page> " and "study <topic> again."
    std::string_view go_back_page = "fifty-five";
    std::string_view go_back_topic = "interjections";
    LadderLayout ladder_layout = LadderLayout::standard;
    std::string_view summary_prompt;
    int summary_prompt_row = 24;
    SummaryLayout summary_layout = SummaryLayout::framed;
    int student_column = 30;  // plain layout only
    // Optional yellow-on-red prompt at column 53, row 19, after the summary,
    // waiting for I.
    std::string_view closing_prompt = {};
};

// The largest answer buffer any exercise uses.
inline constexpr int max_answer_capacity = 25;
inline constexpr int max_items = 20;

// Runs one exercise from its directions screen to its summary screen.
void run_exercise(Console& console, const Exercise& exercise);

// A number right-aligned in `width` columns and followed by `tail`:
// number_label(3, 2, ". ") is " 3. ", number_label(10, 11, ".  ") is "         10.  ".
struct NumberLabel {
    std::array<char, 32> text{};
    std::size_t length = 0;
    constexpr std::string_view view() const { return {text.data(), length}; }
};

constexpr NumberLabel number_label(int number, int width, std::string_view tail)
{
    char digits[12]{};
    int count = 0;
    unsigned value = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (number < 0)
        digits[count++] = '-';

    NumberLabel label;
    auto add = [&label](char c) {
        if (label.length < label.text.size())
            label.text[label.length++] = c;
    };
    for (int pad = width - count; pad > 0; --pad)
        add(' ');
    while (count > 0)
        add(digits[--count]);
    for (char c : tail)
        add(c);
    return label;
}

// ---------------------------------------------------------------------------
// Steps shared with exercises that draw their own screens (the reviews)
// ---------------------------------------------------------------------------

// True when `typed` matches `key`: same length, letters a-z and A-Z equal
// regardless of case, every other character exactly equal. Nothing trimmed.
bool answer_matches(std::string_view typed, std::string_view key);

// The rung (1 to 6) for this score.
int choose_rung(int score, const LadderRanges& ranges);

// Writes `label` at (column, row) in the current colours and reads an answer
// right after it; while the answer is empty (first character zero) the label
// is written again and the answer read again.
void read_item_answer(Console& console, int column, int row, std::string_view label,
                      char* buffer, int capacity);

// Writes `prompt` at (column, row) in green and reads keys until Z or z,
// writing the prompt again after every other key.
void wait_for_summary_key(Console& console, int column, int row, std::string_view prompt);

// ---------------------------------------------------------------------------
// Fill-in-the-blank exercises
// ---------------------------------------------------------------------------

struct FillInSentence {
    std::string_view before;  // text before the blank; empty when the blank opens the sentence
    std::string_view blank;   // the run of underscores
    std::string_view after;   // from the character after the blank to the closing mark
    int trailing_blanks;      // blanks that end the template line
    // Where the view line carries its own after text; empty means `after`.
    std::string_view view_after = {};
};

struct FillInExercise {
    std::string_view title;  // magenta, at column 1 of row 3
    std::span<const TextRun> directions;  // runs and example block after the title
    std::string_view continue_line;       // green, on row 24
    int continue_column = 1;
    std::span<const FillInSentence> sentences;  // ten
    int capacity = 16;                          // bytes of one word buffer
};

inline constexpr int fill_in_sentences = 10;
inline constexpr int max_word_capacity = 20;

// Runs the exercise; returns when N, n, I or i is typed on the sentence view
// screen, with that key in `ending_key`.
void run_fill_in_exercise(Console& console, const FillInExercise& exercise, int& ending_key);

// Hands the rebuilt sentences to the printer as one listing. False when no
// print queue took it.
bool print_sentences(Console& console, const FillInExercise& exercise,
                     const char (&words)[fill_in_sentences][max_word_capacity]);
