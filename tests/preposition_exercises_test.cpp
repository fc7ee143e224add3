/*
 * Checks the stored data of the preposition exercises first, then the screens their routines draw
 * when a string of keys is played into them. The table in select_exercises() holds one entry for
 * each select-and-type exercise, and the shared tests loop over it, so a layout number is stated
 * there once. A test reaches a state through its keys: N leaves the directions, Enter ends each
 * answer and Z opens the summary. Rows and columns count from 1; item n stands on row 3 + n of the
 * answer screen and on row 4 + n of the summary.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "word_lists/list_review.h"
#include "preposition/exercise_data.h"
#include "preposition/preposition.h"
#include "answer_keys.h"
#include "screen_checks.h"
#include "support.h"

namespace {

using test::answer_keys;
using test::folded;
using test::has_text;
using test::padded;
using test::row_is;
using test::run_on;
using test::written_colours;

using enum ConsoleColour;

// ASCII letters only, independent of the locale. Blanks, digits, punctuation, apostrophes and the
// terminating null character all count as the end of a word.
bool is_letter_char(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Where `key` stands in `sentence` as whole words ("in" is not found inside
// "Linda"), or npos.
std::size_t whole_words_at(const std::string& sentence, const std::string& key)
{
    // The search restarts one character after a rejected match. In "linda is in town" the key "in"
    // is first found at 1, refused because an "l" precedes it, and accepted at 9. A match that
    // ends the sentence reads sentence[size()], which std::string defines as the null character,
    // so it passes as a word end.
    for (std::size_t at = sentence.find(key); at != std::string::npos;
         at = sentence.find(key, at + 1))
        if ((at == 0 || sentence[at - 1] == ' ') && !is_letter_char(sentence[at + key.size()]))
            return at;
    return std::string::npos;
}

// A summary row: the shown answer on the left, the typed one from column 40.
std::string summary_row(std::string_view left, std::string_view right)
{
    // Cutting or filling the left part to 39 characters puts the first character of the right part
    // in column 40, whatever the length of the shown answer.
    std::string row(left);
    row.resize(39, ' ');
    return padded(row + std::string(right));
}

// The size of the answer buffer for one item: a positive capacity on the item overrides that of
// the exercise, and zero means the item has none of its own. The longest answer is one character
// shorter than this number.
int capacity_of(const Exercise& e, const ExerciseItem& item)
{
    return item.capacity > 0 ? item.capacity : e.capacity;
}

// What the shared tests expect of one select-and-type exercise. The numbers are written out here,
// not read from the record, so a changed layout in the record shows up as a failure. The field
// starts at field_column with one black cell, then a four-character label, so typing begins at
// field_column + 5.
struct SelectExercise {
    const char* name;
    void (*routine)(Console&);
    const Exercise& record;
    int field_column, field_width;
    int rung_row;  // the row of a one-line rung
    int prompt_row;
    std::string_view prompt;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The first two entries use the standard layout, with the rung on row 23 and the
// prompt on row 24; the three extra exercises use the high one, with rows 22 and 25.
const std::vector<SelectExercise>& select_exercises()
{
    static const std::vector<SelectExercise> all = {
        {"Exercise 15", exercise_15, exercise_15_record, 50, 25, 23, 24,
         "       Type Z for a summary of your work on Exercise 15."},
        {"Exercise 16", exercise_16, exercise_16_record, 50, 28, 23, 24,
         "       Type Z for a summary of your work on Exercise 16."},
        {"Extra Exercise 16", extra_exercise_16, extra_exercise_16_record, 50, 13, 22, 25,
         "       Type Z for a summary of your work on Extra Exercise 16."},
        {"Extra Exercise 17", extra_exercise_17, extra_exercise_17_record, 50, 28, 22, 25,
         "       Type Z for a summary of your work on Extra Exercise 17."},
        {"Extra Exercise 18", extra_exercise_18, extra_exercise_18_record, 52, 28, 22, 25,
         "       Type Z for a summary of your work on Extra Exercise 18."},
    };
    return all;
}

// ---------------------------------------------------------------------------
// The course data
// ---------------------------------------------------------------------------

TEST(PrepositionExerciseData, EveryItemLineHoldsItsKeyBeforeItsField)
{
    for (const SelectExercise& x : select_exercises()) {
        const Exercise& e = x.record;
        // An ASSERT leaves the whole test at once, so a record of the wrong size also ends the
        // checks of the exercises after it. The size then selects the score ladder the record must
        // carry, one for ten items and one for fifteen.
        ASSERT_TRUE(e.items.size() == 10 || e.items.size() == 15) << x.name;
        EXPECT_EQ(e.ranges, e.items.size() == 10 ? ladder_ranges_10 : ladder_ranges_15) << x.name;
        int number = 0;
        for (const ExerciseItem& item : e.items) {
            ++number;
            SCOPED_TRACE(std::string(x.name) + " item " + std::to_string(number));
            // The label is kept in a variable so that it outlives the view taken from it. It is
            // five characters wide, as in " 1.  " and "15.  ", which keeps the sentences aligned.
            const NumberLabel number_text = number_label(number, 2, ".  ");
            std::string_view label = number_text.view();
            ASSERT_TRUE(item.line.starts_with(label)) << item.line;
            ASSERT_TRUE(item.line.ends_with('\n'));
            // The newline is not counted. With a field in column 50, for example, label and
            // sentence together may fill columns 1 to 49.
            EXPECT_LE(static_cast<int>(item.line.size()) - 1, e.layout.field.column - 1)
                << "runs into the answer field: " << item.line;

            // The key stands in the sentence as whole words.
            std::string key = folded(item.key);
            EXPECT_NE(whole_words_at(folded(item.line.substr(label.size())), key),
                      std::string::npos)
                << item.line;

            // A correct answer must fit the buffer it is typed into.
            EXPECT_LE(static_cast<int>(item.key.size()), capacity_of(e, item) - 1);
            // The limit applies to an item's own capacity as well as to that of the exercise,
            // since capacity_of returns whichever is in force.
            EXPECT_LE(capacity_of(e, item), max_answer_capacity);

            // Shown answers differ from keys only in letter case.
            if (!item.shown.empty()) {
                EXPECT_EQ(folded(item.shown), key) << item.shown;
            }
        }
    }
}

// The single-word prepositions of the chapter's list, as its screen shows
// them (rows 3 to 14).
std::vector<std::string> listed_prepositions()
{
    // No keys are needed: the rows are drawn straight onto the screen and read back from it, so
    // the data test follows the list the student sees and keeps no second copy.
    test::Run run;
    draw_prepositions_rows(run.con);
    std::vector<std::string> words;
    for (int row = 3; row <= 14; ++row) {
        std::string text = run.screen().row_text(row);
        // Splits the row at runs of blanks. When a word reaches the end of the row, end is npos:
        // substr then takes the rest, and the next search from npos finds nothing, which ends the
        // loop.
        for (std::size_t at = 0; (at = text.find_first_not_of(' ', at)) != std::string::npos;) {
            std::size_t end = text.find(' ', at);
            words.push_back(text.substr(at, end - at));
            at = end;
        }
    }
    return words;
}

// The student types the one phrase (or preposition) of each sentence, so no
// other word of the list may be used as a preposition there. The exceptions
// are "over" as an adverb and an infinitive's "to".
TEST(PrepositionExerciseData, NoOtherPrepositionOutsideTheKey)
{
    const std::vector<std::string> listed = listed_prepositions();
    // Guards the test against passing for nothing: with an empty or misread list, no word below
    // would be recognised as a preposition and no expectation would run.
    ASSERT_EQ(listed.size(), 48u);
    struct Allowed {
        std::string_view exercise;
        int item;
        std::string_view word;
    };
    // An exception holds for one word in one item of one exercise. "over" is excused in item 4 of
    // Exercise 15, but would still be reported in item 5.
    constexpr Allowed allowed[] = {{"Exercise 15", 4, "over"},
                                   {"Extra Exercise 17", 4, "over"},
                                   {"Extra Exercise 18", 12, "over"},
                                   {"Extra Exercise 18", 12, "to"}};

    for (const SelectExercise& x : select_exercises()) {
        for (std::size_t i = 0; i < x.record.items.size(); ++i) {
            const ExerciseItem& item = x.record.items[i];
            const int number = static_cast<int>(i) + 1;
            SCOPED_TRACE(std::string(x.name) + " item " + std::to_string(number));
            // Drops the five-character number label. Both key_at and the word positions below
            // index this same folded string, so they can be compared directly.
            std::string sentence = folded(item.line.substr(5));
            // Finds the first occurrence of the key. If the sentence used the same phrase again,
            // its prepositions would lie outside the key and be reported.
            std::size_t key_at = whole_words_at(sentence, folded(item.key));
            ASSERT_NE(key_at, std::string::npos);

            for (std::size_t at = 0; at < sentence.size();) {
                if (!is_letter_char(sentence[at])) {
                    ++at;
                    continue;
                }
                // A word starts at a letter and may go on through apostrophes, so a contraction or
                // possessive stays one word and its parts are not looked up separately.
                std::size_t end = at;
                while (end < sentence.size() &&
                       (is_letter_char(sentence[end]) || sentence[end] == '\''))
                    ++end;
                std::string word = sentence.substr(at, end - at);
                // The word must lie wholly inside the key. For a key of 14 characters at position
                // 20, the range is 20 up to but not including 34: a word from 20 to 24 is inside,
                // one from 35 to 39 is not.
                bool in_key = at >= key_at && end <= key_at + item.key.size();
                bool excused = false;
                for (const Allowed& a : allowed)
                    excused |= a.exercise == x.name && a.item == number && a.word == word;
                if (std::find(listed.begin(), listed.end(), word) != listed.end()) {
                    EXPECT_TRUE(in_key || excused) << "\"" << word << "\" in " << item.line;
                }
                at = end;
            }
        }
    }
}

TEST(PrepositionExerciseData, Exercise14BlanksAndTemplates)
{
    const FillInExercise& e = exercise_14_record;
    ASSERT_EQ(e.sentences.size(), static_cast<std::size_t>(fill_in_sentences));
    EXPECT_EQ(e.capacity, 20);
    EXPECT_LE(e.capacity, max_word_capacity);

    // One length per sentence, read by sentence index, so the array needs at least
    // fill_in_sentences entries.
    constexpr int blank_lengths[] = {8, 8, 8, 10, 10, 10, 10, 10, 11, 11};
    for (int i = 0; i < fill_in_sentences; ++i) {
        const FillInSentence& s = e.sentences[static_cast<std::size_t>(i)];
        SCOPED_TRACE("sentence " + std::to_string(i + 1));
        EXPECT_EQ(s.blank, std::string(static_cast<std::size_t>(blank_lengths[i]), '_'));
        // The blank is joined to the text on both sides without adding spaces, so before and after
        // must bring their own.
        EXPECT_TRUE(s.before.ends_with(' ')) << s.before;
        EXPECT_TRUE(s.after.starts_with(' ')) << s.after;
        EXPECT_TRUE(s.after.ends_with('.')) << s.after;
        EXPECT_EQ(s.trailing_blanks, i == 2 ? 2 : 3);
        EXPECT_TRUE(s.view_after.empty()) << "every rendering carries the same text";
        // The longest word still ends before column 80, so the echo line
        // stays on the row under its template.
        int template_end = 9 + static_cast<int>(s.before.size() + s.blank.size() + s.after.size()) +
                           s.trailing_blanks;
        // The longest word has capacity - 1 characters. In sentence 1 the label takes 9 columns,
        // the text 39 and the trailing blanks 3, so the template ends in column 51; a word of 19
        // characters would then end in column 70, within the limit of 79.
        EXPECT_LE(template_end + e.capacity - 1, Screen::columns - 1);
    }

    // Takes the sentence number from 1, as the screen shows it, and leaves out the trailing
    // blanks.
    auto sentence = [&](int n) {
        const FillInSentence& s = e.sentences[static_cast<std::size_t>(n - 1)];
        return std::string(s.before) + std::string(s.blank) + std::string(s.after);
    };
    EXPECT_EQ(sentence(1), "The tall man jumped ________ the fence.");
    EXPECT_EQ(sentence(5), "My shoes are __________ the bed.");
    EXPECT_EQ(sentence(9), "The teacher went directly ___________ the hall.");
}

// ---------------------------------------------------------------------------
// Exercise 14
// ---------------------------------------------------------------------------

// Each template waits for its word right after its trailing blanks (two in
// sentence 3, three elsewhere); the echo line stands on the row below.
TEST(PrepositionExercise14, TemplatesAndEchoLines)
{
    // N leaves the directions and two words are entered, so the keys run out while sentence 3
    // waits. Each sentence uses two rows: the template of sentence n is on row 2n + 1 and its echo
    // on the next, which puts the third on row 7.
    Screen s = run_on([](Console& con) { exercise_14(con); }, "N" "over\r" "UNDER\r");
    EXPECT_TRUE(test::row_background(s, 1, blue));
    EXPECT_TRUE(test::row_background(s, 2, black));
    // The words echo in the colours the entry screen was cleared in.
    EXPECT_TRUE(has_text(s, 1, 3, "     1.  The tall man jumped ________ the fence.   ", white, red));
    EXPECT_TRUE(has_text(s, 52, 3, "over", yellow, red));
    EXPECT_TRUE(has_text(s, 1, 4, "         The tall man jumped over the fence.", yellow, red));
    EXPECT_TRUE(has_text(s, 1, 5, "     2.  The cat hid ________ the sofa.   UNDER"));
    EXPECT_TRUE(has_text(s, 1, 6, "         The cat hid UNDER the sofa.", yellow, red));
    std::string third = "     3.  We ate lunch ________ the park.  ";
    EXPECT_TRUE(has_text(s, 1, 7, third, white, red));
    // The template is 42 characters long with its two trailing blanks, so the cursor must wait in
    // column 43.
    EXPECT_EQ(s.cursor_column(), static_cast<int>(third.size()) + 1);
    EXPECT_EQ(s.cursor_row(), 7);
    for (int row = 8; row <= 25; ++row)
        EXPECT_TRUE(test::row_background(s, row, red)) << row;
}

// ---------------------------------------------------------------------------
// Select-and-type runs
// ---------------------------------------------------------------------------

// R opens the prepositions list; R there brings back the directions drawn
// afresh, and N then goes on to the answers. Other keys change nothing.
TEST(PrepositionExercises, SideTripToThePrepositionsList)
{
    for (const SelectExercise& x : select_exercises()) {
        SCOPED_TRACE(x.name);
        // The log is read as one screen per wait for a key: 0 is the directions, 1 the same after
        // the ignored x, 2 the list after r, 3 the directions again after R, and 4 the answers
        // after N. Both cases of R are used.
        test::Run run("xrRN");
        test::ScreenLog log(run);
        test::run_until_end([&] { x.routine(run.con); });
        ASSERT_GE(log.screens.size(), 5u);
        const Screen& directions = log.screens[0];
        EXPECT_EQ(log.screens[1].text(), directions.text());
        EXPECT_TRUE(has_text(log.screens[2], 1, 1,
                             "     The following words are commonly used as prepositions:"));
        EXPECT_EQ(log.screens[3].text(), directions.text());
        // Equal text would not show colours left over from the list, so written colours and
        // backgrounds are compared as well.
        EXPECT_EQ(written_colours(log.screens[3]), written_colours(directions));
        EXPECT_EQ(test::bg_map(log.screens[3]), test::bg_map(directions));
        EXPECT_TRUE(has_text(log.screens[4], 1, 4, x.record.items[0].line.substr(0, 20)));
    }
}

// Stops with item 1 answered and item 2 waiting, so one screen shows a filled field, a labelled
// field ready for typing and the fields still untouched.
TEST(PrepositionExercises, AnswerScreenFieldsAndLabels)
{
    for (const SelectExercise& x : select_exercises()) {
        SCOPED_TRACE(x.name);
        const Exercise& e = x.record;
        int count = static_cast<int>(e.items.size());
        // Item 1 answered, item 2 waiting.
        Screen s = run_on(x.routine, "N" + std::string(e.items[0].key) + "\r");

        EXPECT_TRUE(test::row_background(s, 1, red));
        EXPECT_TRUE(test::row_background(s, 2, green));
        EXPECT_TRUE(test::row_blank(s, 3));
        for (int i = 0; i < count; ++i) {
            int row = 4 + i;
            std::string_view line = e.items[static_cast<std::size_t>(i)].line;
            // The stored line ends in a newline, which moves the cursor but leaves no character on
            // the screen to compare.
            line.remove_suffix(1);
            EXPECT_TRUE(has_text(s, 1, row, line, yellow, blue)) << row;
            EXPECT_TRUE(test::row_background(s, row, black, x.field_column,
                                             x.field_column + x.field_width - 1))
                << row;
            // The cells on either side must stay blue, which fixes the exact width of the field:
            // with column 50 and width 25, black runs from 50 to 74, and 49 and 75 are blue.
            EXPECT_EQ(s.cell(x.field_column - 1, row).bg, blue) << row;
            EXPECT_EQ(s.cell(x.field_column + x.field_width, row).bg, blue) << row;
        }
        EXPECT_TRUE(test::row_blank(s, 4 + count));

        EXPECT_TRUE(has_text(s, x.field_column + 1, 4,
                             " 1. " + std::string(e.items[0].key), white, black));
        EXPECT_TRUE(has_text(s, x.field_column + 1, 5, " 2. ", white, black));
        // One black cell and the four characters of " 2. " come before the answer, so a field in
        // column 50 takes its typing from column 55.
        EXPECT_EQ(s.cursor_column(), x.field_column + 5);
        EXPECT_EQ(s.cursor_row(), 5);
    }
}

// All right: the top rung, the Z prompt, then the plain summary with the
// shown answers in white and the typed ones in black at column 40.
TEST(PrepositionExercises, AllCorrectRunToThePlainSummary)
{
    for (const SelectExercise& x : select_exercises()) {
        SCOPED_TRACE(x.name);
        const Exercise& e = x.record;
        int count = static_cast<int>(e.items.size());
        std::string keys = "n" + answer_keys(e);

        // The q is there to be ignored: the feedback and its prompt must still be standing after a
        // key other than Z.
        Screen feedback = run_on(x.routine, keys + "q");
        std::string top = "       That is excellent work.  You got all " + std::to_string(count) +
                          " correct.";
        EXPECT_TRUE(row_is(feedback, x.rung_row, top, black, blue));
        EXPECT_TRUE(has_text(feedback, 1, x.prompt_row, x.prompt, green, blue));

        // Starts as true so that the false expected below has to be set by the run. The routine
        // returns by itself once the summary is drawn; the prompt seen after it in the program
        // belongs to the index loop.
        bool ended = true;
        Screen s = run_on(x.routine, keys + "qz", &ended);
        EXPECT_FALSE(ended);
        EXPECT_TRUE(has_text(s, 1, 1,
                             "     The correct answers are in white on the left.  Your answers",
                             white, blue));
        EXPECT_TRUE(has_text(s, 1, 3, "     to see what you missed.", white, blue));
        EXPECT_TRUE(test::row_blank(s, 4));
        for (int i = 0; i < count; ++i) {
            const ExerciseItem& item = e.items[static_cast<std::size_t>(i)];
            // An item without a shown form of its own displays its key.
            std::string_view shown = item.shown.empty() ? item.key : item.shown;
            int row = 5 + i;
            // "          1.  " to "         15.  ": the answers start in column 15.
            std::string number = std::to_string(i + 1);
            EXPECT_TRUE(has_text(s, 1, row,
                                 std::string(11 - number.size(), ' ') + number + ".  " +
                                     std::string(shown),
                                 white, blue))
                << row;
            // The right-hand label is five characters wide, so the typed answers start in column
            // 45.
            EXPECT_TRUE(has_text(s, 40, row,
                                 std::string(number_label(i + 1, 2, ".  ").view()) +
                                     std::string(item.key),
                                 black, blue))
                << row;
        }
        EXPECT_TRUE(test::row_blank(s, 5 + count));
        for (int row = 1; row <= 25; ++row)
            EXPECT_TRUE(test::row_background(s, row, blue)) << row;
    }
}

// Answers as a student types them: any letter case scores, a stray blank
// does not.
TEST(PrepositionExercises, Exercise15ComparesTypedPhrases)
{
    const Exercise& e = exercise_15_record;
    std::string keys = "N";
    for (std::size_t i = 0; i < e.items.size(); ++i) {
        const ExerciseItem& item = e.items[i];
        const std::size_t number = i + 1;
        // Items not named below are typed exactly as their key. Items 1, 5 and 9 vary only the
        // letter case and score; the leading blank of item 2 is the one miss, which gives 9 of 10.
        std::string typed(item.key);
        if (number == 1)
            typed = "Over The Fence";
        else if (number == 2)
            typed = " After Easter";
        else if (number == 5)
            typed = folded(item.key);
        else if (number == 9)
            typed = "FOR TOOTSIE ROLLS";
        keys += typed + "\r";
    }
    Screen s = run_on(exercise_15, keys);
    EXPECT_TRUE(row_is(s, 23, "       Very good work!  You got 9 correct and only missed 1.", black, blue));
    // A one-line rung in the standard layout uses row 23 alone; row 22 is filled only by the
    // two-line rungs.
    EXPECT_TRUE(test::row_blank(s, 22));

    s = run_on(exercise_15, keys + "Z");
    EXPECT_TRUE(has_text(s, 1, 5, "          1.  over the fence "));
    EXPECT_TRUE(has_text(s, 40, 5, " 1.  Over The Fence ", black, blue));
    // Two of the three blanks belong to the label and the third is the one typed, so the summary
    // keeps the answer as entered and lets the student see the mistake.
    EXPECT_TRUE(has_text(s, 40, 6, " 2.   After Easter ", black, blue));
    EXPECT_TRUE(has_text(s, 1, 9, "          5.  According to ", white, blue));
}

// The last item is given a phrase longer than its buffer. What remains after the cut still goes
// past the key, so it counts as wrong and the score is 14 of 15.
TEST(PrepositionExercises, Exercise16SummaryAndShorterLastBuffer)
{
    const Exercise& e = exercise_16_record;
    std::string keys = "N";
    for (std::size_t i = 0; i < e.items.size(); ++i)
        keys += (i == 14 ? std::string("beside the barn and the fence")  // item 15
                         : std::string(e.items[i].key)) +
                "\r";

    Screen answered = run_on(exercise_16, keys);
    EXPECT_TRUE(has_text(answered, 51, 18, "15. beside the barn and ", white, black));
    EXPECT_TRUE(row_is(answered, 23, "       Very good work!  You got 14 correct and only missed 1.", black, blue));

    Screen s = run_on(exercise_16, keys + "Z");
    // Comparing the whole row also proves that nothing else stands between the two columns or
    // after the typed answer.
    EXPECT_EQ(s.row_text(7), summary_row("          3.  outside my window", " 3.  outside my window"));
    EXPECT_EQ(s.row_text(19), summary_row("         15.  beside the barn", "15.  beside the barn and"));
}

// The fifteen-item ladder: one-line rungs on row 23 and two-line rungs on
// rows 22 and 23 in the standard layout; every rung from row 22 in the high one.
TEST(PrepositionExercises, FifteenItemLadder)
{
    const std::string go_back =
        "       You should go back to page forty-four and study prepositions again.";
    // An empty row_22 or row_23 expects no ladder text on that row. The scores are chosen on both
    // sides of each change of wording: 11 is the last one-line rung, 10 the first of two lines,
    // and 8 the first that sends the student back to the list.
    struct Case {
        void (*routine)(Console&);
        const Exercise& record;
        int score;
        std::string row_22, row_23;
    } cases[] = {
        {exercise_16, exercise_16_record, 15, "", "       That is excellent work.  You got all 15 correct."},
        {exercise_16, exercise_16_record, 14, "", "       Very good work!  You got 14 correct and only missed 1."},
        {exercise_16, exercise_16_record, 13, "", "       That is good work.  You got 13 correct and missed 2."},
        {exercise_16, exercise_16_record, 12, "", "       That is good work.  You got 12 correct and missed 3."},
        {exercise_16, exercise_16_record, 11, "", "       You did well.  You got 11 correct."},
        {exercise_16, exercise_16_record, 10, "       You are getting some of these.  You missed 5,",
         "       but you got 10 correct."},
        {exercise_16, exercise_16_record, 9, "       You are getting some of these.  You missed 6,",
         "       but you got 9 correct."},
        {exercise_16, exercise_16_record, 8, "       You got 8 correct.  However, you missed 7.", go_back},
        {extra_exercise_16, extra_exercise_16_record, 14,
         "       Very good work!  You got 14 correct and only missed 1.", ""},
        {extra_exercise_17, extra_exercise_17_record, 11, "       You did well.  You got 11 correct.", ""},
        {extra_exercise_18, extra_exercise_18_record, 9,
         "       You are getting some of these.  You missed 6,", "       but you got 9 correct."},
        {extra_exercise_16, extra_exercise_16_record, 0, "       You got 0 correct.  However, you missed 15.",
         go_back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.record.title) + " score " + std::to_string(c.score));
        // The second argument is the number of answers to get wrong. These records have fifteen
        // items, so a score of 8 asks for 7 wrong ones.
        Screen s = run_on(c.routine, "N" + answer_keys(c.record, 15 - c.score));
        EXPECT_TRUE(row_is(s, 22, c.row_22, black, blue));
        EXPECT_TRUE(row_is(s, 23, c.row_23, black, blue));
        // The record itself tells the layout. In the high one the prompt is on row 25 and row 24
        // stays blank; in the standard one the prompt is on row 24 and row 25 stays blank.
        bool high = c.record.ladder_rows.one_line == 22;
        EXPECT_TRUE(has_text(s, 1, high ? 25 : 24, c.record.summary_prompt, green, blue));
        EXPECT_TRUE(test::row_blank(s, high ? 24 : 25));
    }
}

// Extra Exercise 16: the preposition in any case scores and the summary
// shows the stored form; answers stop at 11 characters, running past the
// 13-cell field over blue.
TEST(PrepositionExercises, ExtraExercise16ShortAnswers)
{
    const Exercise& e = extra_exercise_16_record;
    std::string keys = "N";
    // Item 1 gets a word that is too long and counts as the single miss; item 3 gets capitals,
    // which score. The result is 14 correct.
    for (std::size_t i = 0; i < e.items.size(); ++i)
        keys += (i == 2   ? std::string("IN")                // item 3
                 : i == 0 ? std::string("intothegrassland")  // item 1
                          : std::string(e.items[i].key)) +
                "\r";

    Screen answered = run_on(extra_exercise_16, keys);
    EXPECT_TRUE(has_text(answered, 51, 4, " 1. intotheg", white, black));
    // Typing starts in column 55 and the field ends in 62, so eight of the eleven accepted
    // characters stand on black and "ras" takes columns 63 to 65. The -1 accepts any text colour;
    // the background must be blue.
    EXPECT_TRUE(has_text(answered, 63, 4, "ras", -1, blue));
    EXPECT_EQ(answered.cell(66, 4).ch, ' ');
    EXPECT_TRUE(row_is(answered, 22, "       Very good work!  You got 14 correct and only missed 1.", black, blue));

    Screen s = run_on(extra_exercise_16, keys + "Z");
    EXPECT_EQ(s.row_text(5), summary_row("          1.  in", " 1.  intothegras"));
    EXPECT_EQ(s.row_text(7), summary_row("          3.  In", " 3.  IN"));
}

// The index loop writes its prompts at column 58 of rows 18, 20 and 22 over
// the summary; the longest answers end before them.
TEST(PrepositionExercises, ExtraExercise16AnswersClearTheIndexPrompts)
{
    // K chooses Extra Exercise 16 and N leaves its directions. The run goes through the index loop
    // because the loop writes the prompts; the routine on its own would end at the summary.
    std::string keys = "KN";
    for (int i = 0; i < 15; ++i)
        keys += "abcdefghijklmnop\r";
    test::Run run(keys + "Z");
    test::run_until_end([&] { run_preposition_index(run.con); });
    const Screen& s = run.screen();
    // Fourteen is on row 18. Its label takes columns 40 to 44 and the eleven characters kept of
    // the answer 45 to 55, which leaves two blank columns before the prompt at 58.
    EXPECT_TRUE(has_text(s, 40, 18, "14.  abcdefghijk  When you are ready, "));
    // Row 19 carries no prompt, so the 25 columns from 56 to 80 must be blank.
    EXPECT_TRUE(has_text(s, 40, 19, "15.  abcdefghijk" + std::string(25, ' ')));
    EXPECT_TRUE(has_text(s, 58, 20, "type N for NEXT screen "));
    EXPECT_TRUE(has_text(s, 58, 22, "or I for INDEX. "));
}

}  // namespace
