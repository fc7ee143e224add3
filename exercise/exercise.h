#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "console/console.h"

// Which exercise a result is for, as the page's record of results names it:
// the chapter ("interjection"), the exercise's key ("ex21") and its Table of
// Contents title ("Exercise #21").
struct ExerciseName {
    std::string_view chapter;
    std::string_view id;
    std::string_view title;
};

// ---------------------------------------------------------------------------
// Select-and-type exercises
// ---------------------------------------------------------------------------

// Lowest score of rungs 1 to 5 of a feedback ladder; rung 6 takes the rest.
using LadderRanges = std::array<int, 5>;
inline constexpr LadderRanges ladder_ranges_10 = {10, 9, 8, 7, 6};
inline constexpr LadderRanges ladder_ranges_15 = {15, 14, 12, 11, 9};
inline constexpr LadderRanges ladder_ranges_20 = {20, 18, 16, 14, 12};

// Which number fills a "%d" of a rung.
enum class Fill { none, score, missed, item_count };

// One rung of a feedback ladder: one or two lines, each ending with a line
// end, and the numbers that fill its "%d"s in order. A go-back rung ends with
// one more line: "You should go back to page <page> and study <topic> again."
// from the exercise record.
struct Rung {
    std::string_view text;
    Fill first = Fill::score;
    Fill second = Fill::missed;
    bool go_back = false;
};

using Ladder = std::array<Rung, 6>;

inline constexpr Ladder standard_ladder = {{
    {"       That is excellent work.  You got all %d correct.\n", Fill::item_count},
    {"       Very good work!  You got %d correct and only missed %d.\n"},
    {"       That is good work.  You got %d correct and missed %d.\n"},
    {"       You did well.  You got %d correct.\n"},
    {"       You are getting some of these.  You missed %d,\n"
     "       but you got %d correct.\n",
     Fill::missed, Fill::score},
    {"       You got %d correct.  However, you missed %d.\n", Fill::score, Fill::missed, true},
}};

// Where a go-back rung sends the student: "page <page> " and "study <topic> again."
struct GoBack {
    std::string_view page;
    std::string_view topic;
};

// Where a rung is written: the first row of a one-line rung and of a
// two-line rung, and how many rows from `one_line` are painted blue first.
struct LadderRows {
    int one_line;
    int two_lines;
    int blanked = 0;
};
inline constexpr LadderRows ladder_rows_standard = {23, 22};
inline constexpr LadderRows ladder_rows_low = {23, 23};
inline constexpr LadderRows ladder_rows_high = {22, 22};

// framed: header from row 4, lists from row 8, red frame, typed answers at column 30.
// plain:  header from row 1, lists from row 5, no frame, typed answers at
//         StandardLayout::student_column.
enum class SummaryLayout { framed, plain };

inline constexpr std::string_view standard_summary_header[] = {
    "     The correct answers are in white on the left.  Your answers\n",
    "     are in black on the right.  Compare the two lists carefully\n",
    "     to see what you missed.\n\n",
};

// A side trip from the directions screen: its key letter, the line that
// offers it (on the standard screen white on the red band, row 17) and the
// screen it opens.
struct SideTrip {
    char key;  // upper case
    std::string_view line;
    void (*show)(Console&) = nullptr;
};

inline constexpr std::size_t max_side_trips = 5;

// The bar painted beside each item; labels stand at column + 1, answers
// echo from column + 5.
struct AnswerField {
    int column = 54;
    int width = 18;
    Role text = Role::answer;
    Role background = Role::answer_field;
};

// One item; its number is its place in the exercise's list, from 1.
struct ExerciseItem {
    // The item line in the exercise's item colour, ending with "\n"
    // (e.g. " 1.  My, it is a warm day!\n"). Ignored when `runs` is set.
    std::string_view line;
    // The expected answer.
    std::string_view key;
    // The standard summary's left-list answer where it differs from the key
    // ("Well" for the key "well"); empty means the key itself. Review
    // summaries show the key.
    std::string_view shown = {};
    // The item line as coloured runs, where it has a highlighted word.
    std::span<const TextRun> runs = {};
    // This item's answer buffer size where it differs from the exercise's.
    int capacity = 0;
};

// The largest answer buffer any exercise uses.
inline constexpr int max_answer_capacity = 25;
inline constexpr int max_items = 20;

// The score of a run so far.
struct Score {
    int count = 0;  // items answered
    int score = 0;  // answered right
    int missed = 0;

    constexpr void add(bool right)
    {
        ++count;
        if (right)
            ++score;
        else
            ++missed;
    }
};

// What one run owns: the typed answers and the score.
struct ExerciseAnswers {
    char text[max_items][max_answer_capacity];
    Score score;
};

struct Exercise;

// Where an item's label is written before its answer is read, how many of
// the label's first characters are left unwritten (cells that hold the
// answer beside it), and how many cells its answer's echo may take (0: as
// many as it needs).
struct AnswerPlace {
    int column;
    int row;
    int echo_width = 0;
    int label_skip = 0;
};

// A review exercise's own screens, which take the place of all four
// standard ones and lay the exercise out themselves.
struct ReviewScreens {
    void (*directions)(Console&, const Exercise&);
    void (*answer_screen)(Console&, const Exercise&);
    // `answers` holds the answers typed so far.
    AnswerPlace (*answer_place)(const Exercise&, int index, const ExerciseAnswers& answers);
    void (*summary)(Console&, const Exercise&, const ExerciseAnswers&);
};

// How the standard screens lay an exercise out; review screens read none of
// it.
struct StandardLayout {
    Role title_colour = Role::title;
    int first_item_row = 4;
    Role item_colour = Role::text;  // on the page
    AnswerField field = {};
    SummaryLayout summary_layout = SummaryLayout::framed;
    int student_column = 30;  // plain summary only
};

struct Exercise {
    ExerciseName name = {};
    std::string_view title;  // at column 1 of row 8 on the standard screens
    std::span<const TextRun> directions;  // straight after the title
    std::string_view continue_line =
        "         When you understand the directions, type N for NEXT screen.  ";
    std::span<const SideTrip> side_trips = {};  // at most max_side_trips
    std::span<const ExerciseItem> items;  // 10, 15 or 20
    // Empty: row 1 a red bar, row 2 a green bar. Otherwise these runs from
    // row 1, and no bars.
    std::span<const TextRun> header = {};
    // Text the items stand in (a paragraph), for review screens that show
    // one; the standard screens show none.
    std::span<const TextRun> passage = {};
    int capacity = 10;  // bytes of one answer buffer, terminator included
    // The label before each answer: the item number right-aligned in
    // `label_width` columns, then `label_tail`.
    int label_width = 2;
    std::string_view label_tail = ". ";
    LadderRanges ranges = ladder_ranges_10;
    const Ladder* ladder = &standard_ladder;
    GoBack go_back = {};
    LadderRows ladder_rows = ladder_rows_standard;
    std::string_view summary_prompt;
    int summary_prompt_column = 1;
    int summary_prompt_row = 24;  // 0: the row after the rung's last line
    std::span<const std::string_view> summary_header = standard_summary_header;
    // Optional yellow-on-red prompt at column 53, row 19, after the summary,
    // waiting for I.
    std::string_view closing_prompt = {};
    // The standard screens in this layout, or, where `review_screens` is set,
    // a review's own screens, which read no `layout`.
    StandardLayout layout = {};
    const ReviewScreens* review_screens = nullptr;

    // The items a run asks, at most max_items.
    constexpr int item_count() const
    {
        return static_cast<int>(items.size() < max_items ? items.size() : max_items);
    }
};

// Runs one exercise from its directions screen to its summary screen: the
// directions until N (a side trip's key opens its screen, then the directions
// again), the answer screen, one answer for each item in turn, the rung of
// the ladder for the score, the Z prompt and the summary.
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
// Steps shared with the other kinds of exercise
// ---------------------------------------------------------------------------

// True when `typed` matches `key`: same length, letters a-z and A-Z equal
// regardless of case, every other character exactly equal. Nothing trimmed.
bool answer_matches(std::string_view typed, std::string_view key);

// The rung for this score: 1 + the index of the first lower bound it reaches,
// or lowest.size() + 1 when it reaches none.
int choose_rung(int score, std::span<const int> lowest);

// Writes the rung's text with its numbers, then the go-back line for a
// go-back rung.
void write_rung(Console& console, const Rung& rung, const Score& score, const GoBack& go_back = {});

// The number of lines the rung writes.
int rung_lines(const Rung& rung);

// Hands the back end the result of one run: the score (a fill-in, not
// scored, gives 0 right and 0 missed) and every item.
void record_result(Console& console, const ExerciseName& name, bool scored, const Score& score,
                   std::span<const ItemResult> answers);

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
    ExerciseName name = {};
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
// screen, with that key.
int run_fill_in_exercise(Console& console, const FillInExercise& exercise);

// Hands the rebuilt sentences to the printer as one listing. False when no
// print queue took it.
bool print_sentences(Console& console, const FillInExercise& exercise,
                     const char (&words)[fill_in_sentences][max_word_capacity]);

// ---------------------------------------------------------------------------
// Single-key quizzes
// ---------------------------------------------------------------------------

// One sentence of a quiz. The sentence is written as `before` in yellow,
// `green` (the word asked about, with the blank or punctuation after it) in
// green and `rest` in yellow. Both messages start and end with a line break.
struct QuizItem {
    std::string_view before;
    std::string_view green;
    std::string_view rest;
    char key;                         // the right answer, one of the quiz's letters
    std::string_view right;           // written in white
    std::span<const TextRun> wrong;   // in the runs' own colours
};

struct Quiz {
    ExerciseName name = {};
    std::span<const TextRun> directions;  // from column 1 of row 2
    std::string_view letters;             // the answers, one key each (upper case)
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

// Runs the quiz: the directions, each sentence answered by one key and
// answered back at once, the break after the first screen of sentences, then
// the result line and the totals. Returns with the totals on screen.
void run_quiz(Console& console, const Quiz& quiz);
