/*
 * These tests play scripted keys into the two review exercises and check the screens they draw,
 * the score wording, the summaries and the data records behind them. A script follows the order
 * the routines read keys in: optional side trips from the directions, N to start, each answer
 * closed by Enter, then Z at the score for the summary. Where one final screen is enough,
 * screen_after plays the script and returns it; where the run must reach its return, or the
 * screens along the way matter, a test builds a Run, drives it with run_until_end and may attach a
 * ScreenLog. Rows and columns given to the screen helpers count from 1, while positions found in a
 * row's text count from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "interjection/interjection.h"
#include "interjection/review_data.h"
#include "allocation_counter.h"
#include "answer_keys.h"
#include "support.h"

namespace {

using test::answer_keys;
using test::has_text;
using test::review_c_keys;
using test::review_d_keys;
using test::screen_after;

using enum ConsoleColour;

TEST(ReviewExerciseData, AnswerKeys)
{
    // The sizes are asserted, not just expected, because the loop below indexes twenty items in
    // each record and a shorter one has to stop the test here.
    ASSERT_EQ(review_c_record.items.size(), 20u);
    ASSERT_EQ(review_d_record.items.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(review_c_record.items[i].key, review_c_keys[i]) << "C item " << i + 1;
        EXPECT_EQ(review_d_record.items[i].key, review_d_keys[i]) << "D item " << i + 1;
    }
}

// Both reviews offer the same five lists in the same words, each line naming
// its own key.
TEST(ReviewExerciseData, SideTripLinesNameTheirKeys)
{
    ASSERT_EQ(review_c_record.side_trips.size(), 5u);
    ASSERT_EQ(review_d_record.side_trips.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const SideTrip& c = review_c_record.side_trips[i];
        const SideTrip& d = review_d_record.side_trips[i];
        // The key follows from the position: index 0 must be A and index 4 must be E, so the lists
        // cannot be reordered without changing their letters.
        EXPECT_EQ(c.key, 'A' + static_cast<int>(i));
        EXPECT_EQ(d.key, c.key);
        EXPECT_EQ(d.show, c.show);
        // The two records may differ in the blanks and newline that end a line, so both are cut
        // after their last other character before the wording is compared.
        std::string_view c_text = c.line.substr(0, c.line.find_last_not_of(" \n") + 1);
        std::string_view d_text = d.line.substr(0, d.line.find_last_not_of(" \n") + 1);
        EXPECT_EQ(c_text, d_text);
        // For key A the line has to end in ", type A.", which ties the letter the student reads to
        // the letter the record answers to.
        EXPECT_TRUE(c_text.ends_with(std::string(", type ") + c.key + ".")) << c_text;
    }
}

// Review C's numbered words stand in the paragraph on the rows of the key,
// in order, in yellow on the red band; every other character is white.
TEST(ReviewExerciseC, NumberedWordsStandOnTheRowsOfTheKey)
{
    // The words are listed in reading order. The order check and the row beginnings picked out by
    // index further down both depend on that.
    struct Word {
        int row;
        std::string_view text;
    };
    constexpr Word words[] = {
        {6, "1.Lord"},
        {6, "2.my"},
        {6, "3.I"},
        {6, "4.He"},
        {7, "5.makes"},
        {7, "6.down"},
        {7, "7.in"},
        {7, "8.green"},
        {7, "9.he"},
        {8, "10.beside"},
        {8, "11.still"},
        {9, "12.in"},
        {9, "13.righteousness"},
        {9, "14.for"},
        {10, "15.walk"},
        {10, "16.through"},
        {10, "17.shadow"},
        {11, "18.will fear"},
        {12, "19.and"},
        {12, "20.staff,"},
    };
    Screen s = screen_after(review_exercise_c, "N");

    // Index 0 stands for row 6 and index 6 for row 12. Each entry sums the lengths of its row's
    // words, numbers included: row 6 gives 6 + 4 + 3 + 4 = 17.
    int yellow_letters[26] = {};
    int last_row = 0;
    std::size_t last_column = 0;
    for (const Word& w : words) {
        std::string row = s.row_text(w.row);
        // The blank in front makes the number match whole, so that a search for item 2 cannot
        // settle on the end of 12. It also means that the position found is the blank's, not the
        // word's.
        std::size_t at = row.find(" " + std::string(w.text));
        ASSERT_NE(at, std::string::npos) << w.text << " not on row " << w.row << "\n" << s.text();
        // Positions are compared only within a row. The first word of a new row has nothing before
        // it, and starting from row 0 covers the first word of all.
        if (w.row == last_row) {
            EXPECT_GT(at, last_column) << w.text << " out of order";
        }
        last_row = w.row;
        last_column = at;
        // The word starts one place after the blank, and columns count from 1 where string
        // positions count from 0, hence the 2.
        EXPECT_TRUE(has_text(s, static_cast<int>(at) + 2, w.row, w.text, yellow, red));
        // The number and its word must be the whole coloured piece, so only a blank or punctuation
        // may follow. Item 20 carries its comma in its own text and is followed by something else.
        char after = row[at + 1 + w.text.size()];
        EXPECT_TRUE(after == ' ' || after == '.' || after == ',') << w.text;
        yellow_letters[w.row - 6] += static_cast<int>(w.text.size());
    }
    // Both sides are the position just past the last character, 4 being the length of "4.He", so
    // the row fails if anything but blanks follows item 4.
    EXPECT_EQ(s.row_text(6).find_last_not_of(' ') + 1, s.row_text(6).find("4.He") + 4)
        << "item 4 ends row 6";
    EXPECT_EQ(s.row_text(6).find_first_not_of(' '), 10u);
    // These are items 5, 10, 12 and 19, the first numbered words on rows 7, 8, 9 and 12. Rows 10
    // and 11 open with unnumbered text, so only their indent is checked.
    for (const Word& w : {words[4], words[9], words[11], words[18]})
        EXPECT_TRUE(has_text(s, 6, w.row, w.text)) << "row " << w.row << " begins with " << w.text;
    for (int row = 7; row <= 12; ++row)
        EXPECT_EQ(s.row_text(row).find_first_not_of(' '), 5u) << "row " << row;

    // The band reaches one row above and one below the paragraph's rows 6 to 12. Those outer rows
    // have no entry in the letter counts, which is why the count check below is limited to 6 to
    // 12.
    for (int row = 5; row <= 13; ++row) {
        EXPECT_TRUE(test::row_background(s, row, red)) << "row " << row;
        EXPECT_EQ(s.cell(80, row).ch, ' ') << "row " << row << " reaches column 80";
        int yellow_cells = 0;
        for (int c = 1; c <= 80; ++c) {
            const Cell& cell = s.cell(c, row);
            if (cell.fg == yellow)
                ++yellow_cells;
            else if (cell.ch != ' ') {
                // A blank shows no text colour, so only visible characters have to be white.
                // Yellow blanks are still counted above and are what the upper limit below allows
                // for.
                EXPECT_EQ(cell.fg, white) << "(" << c << ", " << row << ")";
            }
        }
        if (row >= 6 && row <= 12) {
            // Yellow runs may share a blank between neighbouring words.
            EXPECT_GE(yellow_cells, yellow_letters[row - 6]) << "row " << row;
            // Row 6 has 17 yellow letters, so 17 to 19 yellow cells pass. More than that would
            // mean yellow has spread into the plain text.
            EXPECT_LE(yellow_cells, yellow_letters[row - 6] + 2) << "row " << row;
        }
    }
    EXPECT_TRUE(test::row_blank(s, 13));
}

TEST(ReviewExerciseData, ReviewDYellowPartsAndLineWidths)
{
    // An item has one yellow part unless a second is given, as for items 5 and 17, where plain
    // words split the pair. The blanks at the ends belong to the runs and are compared too.
    struct Parts {
        std::string_view first;
        std::string_view second = {};
    };
    constexpr Parts parts[] = {
        {"Hark!  "},
        {"can run "},
        {"recklessly"},
        {"to "},
        {"not only ", "but also "},
        {"basketball"},
        {"is "},
        {"Yesterday "},
        {"Someone "},
        {"wonderful "},
        {"us"},
        {"Nina "},
        {"alas"},
        {"and "},
        {"excellent "},
        {"into "},
        {"Did ", "study "},
        {"milkshake "},
        {"dangerously "},
        {"with "},
    };
    for (std::size_t i = 0; i < 20; ++i) {
        const ExerciseItem& item = review_d_record.items[i];
        std::string line, yellow_parts;
        int yellow_runs = 0;
        for (const TextRun& run : item.runs) {
            line += run.text;
            // In this record the yellow words carry the text role and the rest of the sentence the
            // emphasis role, so swapping the two would invert the colours.
            if (run.role == Role::text) {
                ++yellow_runs;
                EXPECT_EQ(run.text, yellow_runs == 1 ? parts[i].first : parts[i].second)
                    << "item " << i + 1;
            } else {
                EXPECT_EQ(run.role, Role::emphasis);
            }
        }
        // The comparison above only sees the runs that exist. This count catches a missing second
        // part, or a third run that repeats the second.
        EXPECT_EQ(yellow_runs, parts[i].second.empty() ? 1 : 2) << "item " << i + 1;
        // The number is padded to two places and followed by a point and two blanks, five
        // characters in all, so one-digit and two-digit items start their sentences in the same
        // column.
        EXPECT_EQ(line.substr(0, 5), number_label(static_cast<int>(i) + 1, 2, ".  ").view());
        // Each item ends its own line except the twentieth, which must leave the cursor on its
        // row. The newline is then dropped so that the width below counts only what shows.
        EXPECT_EQ(line.ends_with('\n'), i < 19) << "item " << i + 1;
        if (line.ends_with('\n'))
            line.pop_back();
        EXPECT_LT(line.size(), 54u) << "item " << i + 1 << " runs into the answer column";
    }
}

// Each letter opens its list; R on the list's last screen brings back the
// directions drawn afresh, and no answer has been read.
TEST(ReviewExercises, SideTripsRedrawTheDirections)
{
    struct Trip {
        std::string_view keys;  // the letter, then the list's way out
        std::string_view list_text;
    };
    const Trip trips[] = {
        {"aNR", "pronoun"},     {"bNr", "linking"},      {"cR", "helping"},
        {"dR", "prepositions"}, {"eNNR", "conjunction"},
    };
    for (void (*review)(Console&) : {review_exercise_c, review_exercise_d}) {
        for (const Trip& trip : trips) {
            test::Run run(std::string(trip.keys) + "IZ");
            test::ScreenLog log(run);
            test::run_until_end([&] { review(run.con); });
            ASSERT_EQ(log.screens.size(), trip.keys.size() + 3) << trip.keys;
            const Screen& first = log.screens.front();
            std::string list = log.screens[1].text();
            // The list may print the word in capitals, so its text is lowered before the search.
            // The cast keeps a negative char from reaching tolower, where it would be undefined.
            for (char& c : list)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_NE(list.find(trip.list_text), std::string::npos) << trip.keys << "\n" << list;
            // Back on the directions, then I and Z ignored. (Blanks may keep
            // another text colour; only text and backgrounds show.)
            for (std::size_t i = trip.keys.size(); i < log.screens.size(); ++i) {
                EXPECT_EQ(log.screens[i].text(), first.text()) << trip.keys;
                EXPECT_EQ(test::bg_map(log.screens[i]), test::bg_map(first)) << trip.keys;
            }
        }
    }
}

TEST(ReviewExerciseC, AnswerScreenAndLabels)
{
    Screen s = screen_after(review_exercise_c, "N");
    for (int row = 1; row <= 4; ++row)
        EXPECT_TRUE(test::row_background(s, row, blue));
    EXPECT_TRUE(
        has_text(s, 1, 1, "     Here are the parts of speech listed for you:", yellow, blue));
    EXPECT_TRUE(has_text(s, 1, 2, "     noun, pronoun, adjective, verb, adverb, preposition,",
                         green, blue));
    EXPECT_TRUE(has_text(s, 1, 3, "     conjunction, interjection", green, blue));
    // The label is nine characters wide, so the first answer starts in column 10, where the cursor
    // must be waiting.
    EXPECT_TRUE(has_text(s, 1, 16, "     1.  ", yellow, red));
    EXPECT_EQ(s.cursor_column(), 10);
    EXPECT_EQ(s.cursor_row(), 16);

    // Empty answers ask again at the same place; typed text shows yellow on blue.
    std::string keys = "N";
    // Nine answers fill items 1 to 9, so the bare Enters and the unfinished "pre" that follow all
    // fall on item 10.
    for (int i = 0; i < 9; ++i)
        keys += "noun\r";
    s = screen_after(review_exercise_c, keys + "\r\rpre");
    EXPECT_TRUE(has_text(s, 1, 16, "     1.  noun", yellow));
    EXPECT_TRUE(has_text(s, 10, 16, "noun", yellow, blue));
    EXPECT_TRUE(has_text(s, 20, 19, "     9.  noun", yellow));
    // Items run down five rows before moving right: 1 to 5 take rows 16 to 20 in the first column,
    // and item 6 starts again on row 16 at column 20.
    EXPECT_TRUE(has_text(s, 20, 16, "     6.  ", yellow, red));
    EXPECT_TRUE(has_text(s, 20, 19, "     9.  ", yellow, red));
    EXPECT_TRUE(has_text(s, 20, 20, "    10.  pre", yellow));
    EXPECT_TRUE(has_text(s, 20, 20, "    10.  ", yellow, red));
    EXPECT_TRUE(has_text(s, 29, 20, "pre", yellow, blue));
    // The answer to item 10 starts in column 29, and three typed letters move the cursor to 32.
    EXPECT_EQ(s.cursor_column(), 32);
}

// Answers longer than the room before the next label: each echo keeps to its
// own cells (showing its end while it is too long for them), the next label
// leaves out only the blanks the answer covers and no number loses a
// character, Backspace stops at the answer's start, and the stored answers
// are the whole typed texts.
TEST(ReviewExerciseC, LongAnswersKeepToTheGrid)
{
    std::string keys = "N";
    for (int i = 0; i < 20; ++i) {
        std::string typed(review_c_keys[i]);
        if (i == 0 || i == 15)
            typed = "interjection";  // 12 characters
        if (i == 10)
            typed = "abcdefghijklmnopqrs";  // 19, the most a buffer holds
        if (i == 16)
            typed = "interjection" + std::string(13, '\b') + "noun";
        keys += typed + "\r";
    }
    Screen s = screen_after(review_exercise_c, keys);
    EXPECT_TRUE(has_text(s, 1, 16, "     1.  interjection   6.  adverb", yellow));
    EXPECT_TRUE(has_text(s, 10, 16, "interjection", yellow, blue));
    // The answer to item 1 fills columns 10 to 21 and the label of item 6 starts at 20, so two of
    // its five leading blanks are covered and the other three are drawn from column 22.
    EXPECT_TRUE(has_text(s, 22, 16, "   6.  ", yellow, red)) << "the label's blanks after the answer";
    EXPECT_TRUE(has_text(s, 20, 17, "     7.  ", yellow, red)) << "a short answer leaves the label whole";
    // Item 11 has columns 49 to 63, fifteen cells with the last kept blank, so the final 14 of its
    // 19 letters show. Item 16 has only 69 to 80, and its twelve letters lose the first.
    EXPECT_TRUE(has_text(s, 44, 16, "11.  fghijklmnopqrs 16.  nterjection ", yellow));
    EXPECT_TRUE(has_text(s, 64, 16, "16.  ", yellow, red));
    EXPECT_TRUE(has_text(s, 1, 17, "     2.  pronoun", yellow)) << "nothing wrapped onto row 17";
    EXPECT_TRUE(has_text(s, 64, 17, "17.  noun ", yellow));
    EXPECT_TRUE(has_text(s, 60, 17, "    17.  ", yellow, red)) << "Backspace left the label whole";
    // Items 1, 11 and 16 are wrong. Item 17 still counts, because what is left after the
    // Backspaces is "noun".
    EXPECT_TRUE(has_text(s, 1, 22, "       That is good work.  You got 17 correct and missed 3.       ",
                         black, blue));

    // The same answers are played again with Z added, to reach the summary, where the stored text
    // shows instead of the shortened echo.
    test::Run run(keys + "Z");
    test::run_until_end([&] { review_exercise_c(run.con); });
    s = run.screen();
    EXPECT_TRUE(has_text(s, 24, 11, " 1.  interjection", black, blue));
    // The text starts in column 65, which leaves 16 cells up to column 80, so the 19 letters stop
    // at p.
    EXPECT_TRUE(has_text(s, 60, 11, "11.  abcdefghijklmnop", black, blue))
        << "cut at the screen's edge";
    EXPECT_TRUE(has_text(s, 1, 12, "       2.  pronoun", white, blue)) << "nothing wrapped";
    EXPECT_TRUE(has_text(s, 60, 16, "16.  interjection", black, blue));
    EXPECT_TRUE(has_text(s, 60, 17, "17.  noun", black, blue));
}

// Case does not matter when an answer is compared, but a blank before or after it makes it wrong.
TEST(ReviewExerciseC, CompareRuleOnItemOne)
{
    struct Case {
        std::string_view typed;
        int score;
    };
    constexpr Case cases[] = {
        {"noun", 20}, {"NOUN", 20}, {"Noun", 20}, {"noun ", 19}, {" noun", 19}};
    for (const Case& c : cases) {
        // The correct first answer, "noun" and its Enter, is five characters. Cutting it off lets
        // the typed variant take its place while the other nineteen stay right.
        std::string keys =
            "N" + std::string(c.typed) + "\r" + answer_keys(review_c_record).substr(5);
        Screen s = screen_after(review_exercise_c, keys);
        std::string_view line =
            c.score == 20 ? "       That is excellent work.  You got all 20 correct.   "
                          : "       Very good work!  You got 19 correct and only missed 1.  ";
        EXPECT_TRUE(has_text(s, 1, 22, line, black, blue)) << "\"" << c.typed << "\"";
    }
}

// The wording and the layout change between 12 and 11 correct. Twelve uses rows 21 and 22, eleven
// only row 22, and the prompt stays on row 23 for both. The number passed to answer_keys is how
// many answers, from the first on, are typed wrong.
TEST(ReviewExerciseC, LadderRowsOnTheBoundaryRungs)
{
    const std::string prompt = "     Type Z for a summary of your work on the review exercise. ";
    Screen twelve = screen_after(review_exercise_c, "N" + answer_keys(review_c_record, 8));
    EXPECT_TRUE(has_text(twelve, 1, 21, "       You are getting some of these.  You missed 8,  ",
                         black, blue));
    EXPECT_TRUE(has_text(twelve, 1, 22, "       but you got 12 correct.  ", black, blue));
    EXPECT_TRUE(has_text(twelve, 3, 23, prompt, green, blue));

    Screen eleven = screen_after(review_exercise_c, "N" + answer_keys(review_c_record, 9));
    EXPECT_TRUE(has_text(eleven, 1, 22, "       You got 11 correct.  However, you missed 9. ",
                         black, blue));
    EXPECT_TRUE(has_text(eleven, 3, 23, prompt, green, blue));
    // Each row of the text is 80 characters and a newline, so skipping 20 * 81 leaves rows 21 to
    // 25. The paragraph and answers above cannot affect the searches.
    std::string rest = eleven.text().substr(20 * 81);
    EXPECT_EQ(rest.find("page"), std::string::npos) << "no line sends the student to a page";
    EXPECT_EQ(rest.find("fifty"), std::string::npos);
    EXPECT_TRUE(test::row_blank(eleven, 21));
}

TEST(ReviewExerciseC, SummaryShowsFourColumns)
{
    std::string keys = "N" + answer_keys(review_c_record);
    std::string long_answer = "nounnounnounnounnou";  // 19 characters, the most a buffer holds
    // Position 1 is just after the N, and 4 is the length of the "noun" being replaced. With "xyz"
    // 22 letters are typed, and the summary must show only the 19 that fit.
    keys.replace(1, 4, long_answer + "xyz");
    // The returns on both sides make this match a whole answer, and the added 1 steps over the
    // first of them. The capital must survive to the summary, since answers are shown as typed.
    keys.replace(keys.find("\rpreposition\r") + 1, 11, "Preposition");  // item 7
    bool ended = true;
    test::Run run(keys + "Z");
    test::run_until_end([&] { review_exercise_c(run.con); }, &ended);
    // The flag is true when the script ran out before the routine returned. It starts out true, so
    // the test passes only if the run reports a normal return.
    EXPECT_FALSE(ended);
    const Screen& s = run.screen();
    EXPECT_TRUE(has_text(s, 1, 3, "       The correct answers are in white on the left.  Your ",
                         white, blue));
    EXPECT_TRUE(has_text(s, 1, 5, "       lists carefully to see what you missed.", white, blue));
    EXPECT_TRUE(test::row_background(s, 7, red));
    EXPECT_TRUE(test::row_background(s, 8, red));
    EXPECT_TRUE(test::row_background(s, 9, blue));
    EXPECT_TRUE(has_text(s, 1, 12, "       2.  pronoun", white, blue));
    EXPECT_TRUE(has_text(s, 1, 20, "      10.  preposition", white, blue));
    EXPECT_TRUE(has_text(s, 43, 12, "12.  preposition", white, blue));
    EXPECT_TRUE(has_text(s, 43, 20, "20.  noun", white, blue));
    // The 19 letters run from column 29 to 47, over the start of the right list at column 43. That
    // is why the right list is checked from row 12 and not on this row.
    EXPECT_TRUE(has_text(s, 24, 11, " 1.  " + long_answer, black, blue))
        << "typed answers are written last, over the right list";
    EXPECT_TRUE(has_text(s, 24, 17, " 7.  Preposition", black, blue));
    EXPECT_TRUE(has_text(s, 60, 11, "11.  adjective", black, blue));
    EXPECT_TRUE(has_text(s, 60, 20, "20.  noun", black, blue));
    EXPECT_EQ(s.text_colour(), black);
    EXPECT_EQ(s.background(), blue);
}

// Here the prompt moves with the message: a one-line message on row 23 puts it on row 24, a
// two-line message pushes it to row 25.
TEST(ReviewExerciseD, LadderRowsOnTheBoundaryRungs)
{
    const std::string prompt = "     Type Z for a summary of your work on Review Exercise D.";
    Screen twenty = screen_after(review_exercise_d, "N" + answer_keys(review_d_record));
    EXPECT_TRUE(has_text(twenty, 1, 23, "     That is excellent work.  You got all 20 correct.",
                         black, blue));
    EXPECT_TRUE(has_text(twenty, 1, 24, prompt, green, blue));
    EXPECT_TRUE(test::row_background(twenty, 23, blue));
    EXPECT_TRUE(test::row_background(twenty, 24, blue));
    EXPECT_TRUE(test::row_background(twenty, 25, red));

    // Wrong keys at the prompt write it again in the same place.
    test::Run run("N" + answer_keys(review_d_record, 7) + "x\r q");
    test::ScreenLog log(run);
    test::run_until_end([&] { review_exercise_d(run.con); });
    const Screen& thirteen = log.screens.back();
    EXPECT_TRUE(has_text(thirteen, 1, 23, "     You are getting some of these.  You missed 7,",
                         black, blue));
    EXPECT_TRUE(has_text(thirteen, 1, 24, "     but you got 13 correct.", black, blue));
    EXPECT_TRUE(has_text(thirteen, 1, 25, prompt, green, blue));
    // The heading is still on row 1, so writing the prompt on row 25 has not scrolled the screen.
    EXPECT_TRUE(has_text(thirteen, 1, 1, "     Here again are the parts of speech:"));
    // The last four screens are those left after each of the four refused keys. A prompt written
    // one row lower or beside the old one would make them differ.
    for (std::size_t i = log.screens.size() - 4; i < log.screens.size(); ++i)
        EXPECT_EQ(log.screens[i].text(), thirteen.text());
}

TEST(ReviewExerciseD, PlainSummary)
{
    // The small z must be accepted at the prompt just as the capital is.
    std::string keys = "N" + answer_keys(review_d_record, 1) + "z";
    bool ended = true;
    test::Run run(keys);
    test::run_until_end([&] { review_exercise_d(run.con); }, &ended);
    EXPECT_FALSE(ended);
    const Screen& s = run.screen();
    EXPECT_TRUE(has_text(s, 1, 1, "          The correct answers are in white on the left.  Your",
                         white, blue));
    EXPECT_TRUE(
        has_text(s, 1, 3, "          lists carefully to see what you missed.", white, blue));
    EXPECT_TRUE(test::row_blank(s, 4));
    // Item n stands on row n + 4, so the twenty items fill rows 5 to 24, with the right answers on
    // the left and the typed ones from column 32.
    EXPECT_TRUE(has_text(s, 1, 5, "          1.  interjection", white, blue));
    EXPECT_TRUE(has_text(s, 1, 24, "         20.  preposition", white, blue));
    EXPECT_TRUE(has_text(s, 32, 5, " 1.  x", black, blue));
    EXPECT_TRUE(has_text(s, 32, 24, "20.  preposition", black, blue));
    EXPECT_TRUE(test::row_blank(s, 25));
    EXPECT_EQ(s.text_colour(), black);
    EXPECT_EQ(s.background(), blue);
}

TEST(ReviewExercises, AllocateNothingFromDirectionsToTheReturn)
{
    struct Case {
        void (*routine)(Console&);
        std::string keys;
    };
    // The scripts pass through as many paths as they can before returning: a side trip, an ignored
    // key, an empty answer in C, wrong answers and a refused key at the score, in both small and
    // capital letters.
    const Case cases[] = {
        {review_exercise_c, "dRN\r" + answer_keys(review_c_record, 8) + "xZ"},
        {review_exercise_d, "IaNRn" + answer_keys(review_d_record, 7) + "qz"},
    };
    for (const Case& c : cases) {
        test::Run run(c.keys);
        bool ended = true;
        // The count is taken after the Run has been built, so that setting up the script is not
        // charged to the exercise.
        std::size_t before = heap_allocations();
        test::run_until_end([&] { c.routine(run.con); }, &ended);
        EXPECT_FALSE(ended);
        EXPECT_EQ(heap_allocations() - before, 0u);
    }
}

}  // namespace
