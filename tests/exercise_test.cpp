/*
 * Runs whole exercises against a scripted keyboard and compares the resulting screens with what is
 * expected, cell by cell where colours matter. The constexpr records at the top are the input:
 * each sets a different mix of header, side trip, capacity, ladder rows and summary layout. A test
 * joins keys into one string, usually N, then the answers, then Z, and either keeps the last
 * screen or collects the screen at each key wait. Two tables check the compare rule and the score
 * ranges without a screen, and the last test counts heap allocations over complete runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "allocation_counter.h"
#include "console/prompts.h"
#include "exercise/exercise.h"
#include "screen_checks.h"
#include "support.h"

namespace {

using test::has_text;
using test::row_is;
using test::same_screen;

using enum ConsoleColour;

// ---------------------------------------------------------------------------
// Fixture records
// ---------------------------------------------------------------------------

constexpr TextRun directions[] = {
    {Role::emphasis, "Type the animal of each sentence.\n"},
    {Role::emphasis, "         You"},
    {Role::highlight, " will"},
    {Role::emphasis, " see ten of them.\n"},
};

// The third field is the form shown in the summary's left list; where it is left out, the key
// itself is shown. Items 1, 3 and 10 have one, so both cases occur in one run. Tests cut the first
// answers off a key string by length ("cat" and Enter are 4 characters, "dog" and Enter 4 more),
// so a changed key here shifts those offsets.
constexpr ExerciseItem ten_items[] = {
    {" 1.  The cat sat.\n", "cat", "Cat"},
    {" 2.  A dog ran.\n", "dog"},
    {" 3.  Owls hoot.\n", "owls", "Owls"},
    {" 4.  The pig ate.\n", "pig"},
    {" 5.  A hen sat.\n", "hen"},
    {" 6.  The cow slept.\n", "cow"},
    {" 7.  An ant dug.\n", "ant"},
    {" 8.  A bee flew.\n", "bee"},
    {" 9.  The elk ran.\n", "elk"},
    {"10.  The fox hid.\n", "fox", "Fox"},
};

constexpr std::string_view ten_prompt = "       Type Z for a summary of your work on Exercise 1.";

constexpr GoBack back_to_55 = {"fifty-five", "interjections"};

// The record with the fewest settings: ranges, ladder rows, prompt row and layout stay at their
// defaults, so the tests that use it pin those defaults. It has no closing prompt, so a run
// returns right after the summary.
constexpr Exercise ten = {
    .title = "         Exercise 1.  ",
    .directions = directions,
    .items = ten_items,
    .go_back = back_to_55,
    .summary_prompt = ten_prompt,
};

// Counts the calls of show_list. It is shared by the tests in this file, so a test that checks it
// must set it to 0 first.
int trips = 0;

// Paints over the whole screen, then waits for R, as the list screens do.
void show_list(Console& con)
{
    ++trips;
    // A background that the directions do not use: if the directions were not drawn again in full
    // after the trip, magenta cells would remain and the screen comparison would fail.
    con.set_background(ConsoleColour::magenta);
    con.clear_screen();
    con.put_string("LIST");
    // The loop has no body because other keys are simply dropped; the list screen stays up until R
    // arrives.
    while (!is_letter(con.read_key({.letters = "R"}), 'R')) {
    }
}

constexpr SideTrip list_trip[] = {{'R', "     If you want to review the list, type R. ", show_list}};

// With a side trip the red band on row 17 carries the trip's line, and the continue line moves
// down to row 21 on blue. The directions test relies on both positions.
constexpr Exercise trip_ten = {
    .title = "         Exercise 2.  ",
    .directions = directions,
    .continue_line = "     When you understand the directions, type N for NEXT screen.  ",
    .side_trips = list_trip,
    .items = ten_items,
    .summary_prompt = ten_prompt,
};

// The last field of item 2 is its own capacity, which overrides the exercise's. A capacity of 3
// keeps two characters, so "dog" is stored as "do" and this item cannot be answered correctly.
constexpr ExerciseItem capacity_items[] = {
    {" 1.  The cat sat.\n", "cat"},
    {" 2.  A dog ran.\n", "dog", {}, {}, 3},
    {" 3.  Owls hoot.\n", "owls"},
    {" 4.  The pig ate.\n", "pig"},
    {" 5.  A hen sat.\n", "hen"},
    {" 6.  The cow slept.\n", "cow"},
    {" 7.  An ant dug.\n", "ant"},
    {" 8.  A bee flew.\n", "bee"},
    {" 9.  The elk ran.\n", "elk"},
    {"10.  The fox hid.\n", "fox"},
};

// A capacity of 6 keeps five characters, one fewer than the number given. The longest key, "owls",
// still fits.
constexpr Exercise capacity_ten = {
    .title = "         Exercise 3.  ",
    .directions = directions,
    .items = capacity_items,
    .capacity = 6,
    .summary_prompt = ten_prompt,
};

// The runs follow one another on the row: " 1.  We " fills columns 1 to 8, "counted" 9 to 15, and
// " one." starts in 16. The answer screen test checks the colours at exactly these columns.
constexpr TextRun first_item_runs[] = {
    {Role::emphasis, " 1.  We "},
    {Role::marked, "counted"},
    {Role::emphasis, " one.\n"},
};

// Item 1 leaves its line empty and gives coloured runs instead; the others use a plain line. Item
// 15 has a shown form because fifteen_high ends there. Adding or removing items changes both
// exercises that use this array.
constexpr ExerciseItem twenty_items[] = {
    {.line = {}, .key = "one", .runs = first_item_runs},
    {" 2.  We counted two.\n", "two"},
    {" 3.  We counted three.\n", "three"},
    {" 4.  We counted four.\n", "four"},
    {" 5.  We counted five.\n", "five"},
    {" 6.  We counted six.\n", "six"},
    {" 7.  We counted seven.\n", "seven"},
    {" 8.  We counted eight.\n", "eight"},
    {" 9.  We counted nine.\n", "nine"},
    {"10.  We counted ten.\n", "ten"},
    {"11.  We counted eleven.\n", "eleven"},
    {"12.  We counted twelve.\n", "twelve"},
    {"13.  We counted thirteen.\n", "thirteen"},
    {"14.  We counted fourteen.\n", "fourteen"},
    {"15.  We counted fifteen.\n", "fifteen", "Fifteen"},
    {"16.  We counted sixteen.\n", "sixteen"},
    {"17.  We counted seventeen.\n", "seventeen"},
    {"18.  We counted eighteen.\n", "eighteen"},
    {"19.  We counted nineteen.\n", "nineteen"},
    {"20.  We counted twenty.\n", "twenty"},
};

constexpr std::string_view fifteen_prompt =
    "       Type Z for a summary of your work on Extra Exercise 5.";

// Uses the first fifteen entries of the array through a span, without a copy. The ladder starts on
// row 22 and the prompt is on row 25. The field begins in column 50 and is 28 wide, so it ends in
// column 77.
constexpr Exercise fifteen_high = {
    .title = "     Extra Exercise 5.  ",
    .directions = directions,
    .items = std::span(twenty_items).first<15>(),
    .capacity = 25,
    .ranges = ladder_ranges_15,
    .go_back = {"forty-four", "prepositions"},
    .ladder_rows = ladder_rows_high,
    .summary_prompt = fifteen_prompt,
    .summary_prompt_row = 25,
    .layout = {
        .title_colour = Role::subdued,
        .field = {50, 28, Role::answer, Role::shadow},
        .summary_layout = SummaryLayout::plain,
        .student_column = 40,
    },
};

constexpr std::string_view twenty_prompt =
    "       Type Z for a summary of your work on Extra Exercise 6.";
constexpr TextRun choices[] = {{Role::subdued, " Choices:  one, two, three\n"}};

constexpr Exercise twenty_low = {
    .title = "     Extra Exercise 6.  ",
    .directions = directions,
    .items = twenty_items,
    .header = choices,
    .capacity = 13,
    .ranges = ladder_ranges_20,
    .go_back = back_to_55,
    .ladder_rows = ladder_rows_low,
    .summary_prompt = twenty_prompt,
    .summary_prompt_row = 25,
    .closing_prompt = "    Type I for Index.   ",
    .layout = {
        .title_colour = Role::subdued,
        .first_item_row = 2,
        .field = {54, 19, Role::text, Role::answer_field},
        .summary_layout = SummaryLayout::plain,
        .student_column = 30,
    },
};

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

// `text` in black on blue at (column, row), with a blank after it.
::testing::AssertionResult typed_at(const Screen& s, int column, int row, std::string_view text)
{
    // The first failure is returned at once, so the message names the text that differs and not
    // the blank after it.
    auto result = has_text(s, column, row, text, black, blue);
    if (!result)
        return result;
    // The blank shows that nothing more was kept: " 2.  do" at column 30 fills 30 to 36, and a
    // third letter would show in column 37.
    return has_text(s, column + static_cast<int>(text.size()), row, " ");
}

std::string without_line_end(std::string_view line)
{
    // A line end moves the cursor and leaves no character in a cell, so it must go before the text
    // is compared with a row. Only one is removed, and a line without one is returned unchanged.
    return std::string(line.ends_with('\n') ? line.substr(0, line.size() - 1) : line);
}

// Keys answering every item: the first `right` items with their keys, the
// rest with "no".
std::string answers(const Exercise& e, int right)
{
    std::string keys;
    // The word "no" is not a key in these records, so the score equals `right`, except where a
    // capacity cuts a key short. Each answer ends with Enter; with `right` at 0 all of them are
    // wrong.
    for (std::size_t i = 0; i < e.items.size(); ++i)
        keys += std::string(static_cast<int>(i) < right ? e.items[i].key : "no") + "\r";
    return keys;
}

struct Outcome {
    Screen screen;
    bool ended;  // the keys ran out before the run returned
    // Tells how far the run read: a key placed after the expected end must still be here, which
    // shows that the exercise returned without asking for another.
    std::size_t keys_left;
};

Outcome run(const Exercise& e, std::string_view keys)
{
    // The console and its scripted keys live only for this call, so the screen and the count of
    // unread keys are returned by value before they go.
    test::Run r(keys);
    bool ended = false;
    test::run_until_end([&] { run_exercise(r.con, e); }, &ended);
    return {r.screen(), ended, r.backend.keys_left()};
}

// The screen at every key wait: element p is the screen just before key p
// of `keys` was read.
std::vector<Screen> screens(const Exercise& e, std::string_view keys)
{
    // For a run still waiting at the end there is one more screen than there are keys: the first
    // is taken before any key, the last after all of them. Element p is therefore also the screen
    // after p keys.
    return test::walk([&e](Console& con) { run_exercise(con, e); }, keys).screens;
}

// The left list's line: the number's point in column 12, the answer from 15.
std::string shown_line(int number, std::string_view answer)
{
    // Ten blanks and one digit, or nine blanks and two digits, both fill eleven columns, which
    // keeps the points of 9 and 10 under each other.
    return std::string(number < 10 ? 10 : 9, ' ') + std::to_string(number) + ".  " +
           std::string(answer);
}

// ---------------------------------------------------------------------------
// Compare rule and ladder ranges
// ---------------------------------------------------------------------------

TEST(CompareRule, FoldsOnlyTheLettersAndTrimsNothing)
{
    // Both sides are folded, so capitals in the key match small letters typed and the other way
    // round. Blanks count as characters: one too many in front, behind or between words makes the
    // answer wrong.
    struct Case {
        std::string_view typed, key;
        bool matches;
    } cases[] = {
        {"oops", "oops", true},
        {"OOPS", "oops", true},
        {"Oops", "oops", true},
        {"oOpS", "OoPs", true},
        {"over the fence", "Over The Fence", true},
        {"By 1992", "by 1992", true},
        {" oops", "oops", false},
        {"oops ", "oops", false},
        {"oops!", "oops", false},
        {"oop", "oops", false},
        {"", "oops", false},
        {"over  the fence", "over the fence", false},
        {"over-the fence", "over the fence", false},
        // Characters that differ from each other by the letter case bit
        // but are not letters.
        {"a[b", "a{b", false},
        {"@", "`", false},
        {"\xC9", "\xE9", false},
        {"dog's", "DOG'S", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(answer_matches(c.typed, c.key), c.matches)
            << "\"" << c.typed << "\" against \"" << c.key << "\"";
}

TEST(LadderRanges, EveryBoundaryForTenFifteenAndTwentyItems)
{
    // Rung 1 is for a full score and rung 6 for the lowest. The rows list each score at which the
    // rung changes, and 0 for the bottom end. With 15 items, for example, 13 and 12 share rung 3
    // while 11 drops to rung 4.
    struct Case {
        const LadderRanges& ranges;
        int score, rung;
    } cases[] = {
        {ladder_ranges_10, 10, 1}, {ladder_ranges_10, 9, 2},  {ladder_ranges_10, 8, 3},
        {ladder_ranges_10, 7, 4},  {ladder_ranges_10, 6, 5},  {ladder_ranges_10, 5, 6},
        {ladder_ranges_10, 0, 6},

        {ladder_ranges_15, 15, 1}, {ladder_ranges_15, 14, 2}, {ladder_ranges_15, 13, 3},
        {ladder_ranges_15, 12, 3}, {ladder_ranges_15, 11, 4}, {ladder_ranges_15, 10, 5},
        {ladder_ranges_15, 9, 5},  {ladder_ranges_15, 8, 6},  {ladder_ranges_15, 0, 6},

        {ladder_ranges_20, 20, 1}, {ladder_ranges_20, 19, 2}, {ladder_ranges_20, 18, 2},
        {ladder_ranges_20, 17, 3}, {ladder_ranges_20, 16, 3}, {ladder_ranges_20, 15, 4},
        {ladder_ranges_20, 14, 4}, {ladder_ranges_20, 13, 5}, {ladder_ranges_20, 12, 5},
        {ladder_ranges_20, 11, 6}, {ladder_ranges_20, 0, 6},
    };
    // The first entry of a range table is the score needed for rung 1, which is the number of
    // items, so the message can print it as the total.
    for (const Case& c : cases)
        EXPECT_EQ(choose_rung(c.score, c.ranges), c.rung)
            << "score " << c.score << " of " << c.ranges[0];
}

// ---------------------------------------------------------------------------
// Directions
// ---------------------------------------------------------------------------

TEST(Directions, TitleRunsRedBandAndContinueLine)
{
    std::vector<Screen> at = screens(ten, "xqZ\rIn");
    ASSERT_EQ(at.size(), 7u);
    const Screen& s = at[0];
    EXPECT_TRUE(has_text(s, 1, 8, "         Exercise 1.  ", magenta, blue));
    EXPECT_TRUE(has_text(s, 23, 8, "Type the animal of each sentence.", white, blue));
    // The runs share a row: nine blanks and "You" fill 12 columns, so " will" starts in column 13.
    // In the same way the 22 characters of the title put the first direction at column 23 of row
    // 8.
    EXPECT_TRUE(has_text(s, 13, 9, " will", red, blue));
    EXPECT_TRUE(row_is(s, 9, "         You will see ten of them."));
    for (int row = 1; row <= 25; ++row)
        EXPECT_TRUE(test::row_background(s, row, row >= 16 && row <= 18 ? red : blue)) << row;
    EXPECT_TRUE(row_is(s, 17, ten.continue_line));
    EXPECT_TRUE(has_text(s, 1, 17, ten.continue_line, green, red));

    // Keys other than N and n leave no trace; n goes on to the answers.
    for (std::size_t i = 1; i <= 5; ++i)
        EXPECT_TRUE(same_screen(at[i], s)) << "after key " << i;
    // Row 1 is blue on the directions and red on the answer screen, so its colour alone tells that
    // n was taken.
    EXPECT_TRUE(test::row_background(at[6], 1, red));
}

TEST(Directions, SideTripOpensItsScreenAndTheDirectionsAreDrawnAgain)
{
    // Other tests open the list too, so the count starts again here and does not depend on the
    // order in which tests run.
    trips = 0;
    // r opens the list, q is ignored there, R leaves it; then R again, N.
    std::vector<Screen> at = screens(trip_ten, "rqRRRN");
    ASSERT_EQ(at.size(), 7u);
    const Screen& directions_screen = at[0];
    EXPECT_TRUE(has_text(directions_screen, 1, 17, "     If you want to review the list, type R. ",
                         white, red));
    EXPECT_TRUE(has_text(directions_screen, 5, 21, trip_ten.continue_line, green, blue));
    EXPECT_TRUE(test::row_background(directions_screen, 21, blue));

    EXPECT_TRUE(has_text(at[1], 1, 1, "LIST", -1, magenta));
    // After r, q and R the directions must be back exactly as first drawn, the cells the list
    // painted over included. Element 5 repeats this for the second trip, which shows that a trip
    // can be taken more than once.
    EXPECT_TRUE(same_screen(at[3], directions_screen)) << at[3].text();
    EXPECT_TRUE(has_text(at[4], 1, 1, "LIST"));
    EXPECT_TRUE(same_screen(at[5], directions_screen)) << at[5].text();
    EXPECT_EQ(trips, 2);
    EXPECT_TRUE(test::row_background(at[6], 1, red));
}

// ---------------------------------------------------------------------------
// Answer screen and answers
// ---------------------------------------------------------------------------

TEST(AnswerScreen, BarsItemsFieldsAndLabels)
{
    std::vector<Screen> at = screens(ten, "Ncat\rdog\r");
    // Nine keys, ten screens. Element 1 is the fresh answer screen after N, and element 5 follows
    // the Enter after "cat" (N, three letters and Enter).
    ASSERT_EQ(at.size(), 10u);
    const Screen& first = at[1];
    EXPECT_TRUE(test::row_background(first, 1, red));
    EXPECT_TRUE(test::row_background(first, 2, green));
    EXPECT_TRUE(test::row_blank(first, 3));
    EXPECT_TRUE(test::row_background(first, 3, blue));
    for (int i = 0; i < 10; ++i) {
        int row = 4 + i;
        std::string line = without_line_end(ten_items[i].line);
        EXPECT_TRUE(has_text(first, 1, row, line, yellow, blue)) << row;
        EXPECT_TRUE(test::row_background(first, row, blue, 1, 53)) << row;
        // The default field is 18 columns wide, 54 to 71, with blue on both sides. The item line
        // must stay clear of it.
        EXPECT_TRUE(test::row_background(first, row, red, 54, 71)) << row;
        EXPECT_TRUE(test::row_background(first, row, blue, 72, 80)) << row;
    }
    EXPECT_TRUE(has_text(first, 54, 4, "  1. ", white, red));
    EXPECT_TRUE(test::row_blank(first, 14));
    // The label "  1. " takes five columns from 54, which leaves the cursor in 59, where the
    // answer begins.
    EXPECT_EQ(first.cursor_column(), 59);
    EXPECT_EQ(first.cursor_row(), 4);

    // After item 1: its answer stays in the field, item 2 is asked below it.
    const Screen& second = at[5];
    EXPECT_TRUE(has_text(second, 55, 4, " 1. cat", white, red));
    EXPECT_TRUE(has_text(second, 55, 5, " 2. ", white, red));
    EXPECT_EQ(second.cursor_column(), 59);
    EXPECT_EQ(second.cursor_row(), 5);
    // Item 10 is on row 13, and its two-digit number starts in column 55, where smaller numbers
    // have a blank. The run is then waiting at the summary prompt, with the answers still on the
    // screen.
    EXPECT_TRUE(has_text(run(ten, "N" + answers(ten, 9)).screen, 55, 13, "10. no", white, red));
}

TEST(AnswerScreen, OneLineHeaderAndAnItemLineInColouredRuns)
{
    const Screen s = run(twenty_low, "N").screen;
    EXPECT_TRUE(row_is(s, 1, without_line_end(choices[0].text)));
    EXPECT_TRUE(has_text(s, 1, 1, without_line_end(choices[0].text), black, blue));
    EXPECT_TRUE(test::row_background(s, 1, blue));
    EXPECT_TRUE(has_text(s, 1, 2, " 1.  We ", white, blue));
    EXPECT_TRUE(has_text(s, 9, 2, "counted", green, blue));
    EXPECT_TRUE(has_text(s, 16, 2, " one.", white, blue));
    EXPECT_TRUE(has_text(s, 1, 21, "20.  We counted twenty.", yellow, blue));
    // One column wider than the default field, as this record's layout asks: 19 columns from 54
    // reach column 72.
    for (int row = 2; row <= 21; ++row)
        EXPECT_TRUE(test::row_background(s, row, red, 54, 72)) << row;
    EXPECT_TRUE(test::row_background(s, 22, blue));
    EXPECT_TRUE(has_text(s, 55, 2, " 1. ", yellow, red));
}

TEST(Answers, EmptyAnswerIsAskedAgainAndBlanksCountAsMissed)
{
    // The four characters cut off are "cat" and its Enter, since item 1 is answered here by two
    // empty Enters and then by two blanks.
    std::string keys = "N\r\r  \r" + answers(ten, 10).substr(4);  // items 2 to 10 right
    std::vector<Screen> at = screens(ten, keys);
    // Elements 2 and 3 follow the first and the second empty Enter. The label with 14 blanks
    // reaches column 71, the end of the field, and the empty field on row 5 shows that item 2 has
    // not been asked yet.
    for (std::size_t p : {2u, 3u}) {
        EXPECT_TRUE(has_text(at[p], 55, 4, " 1." + std::string(14, ' '), white, red)) << p;
        EXPECT_EQ(at[p].cursor_column(), 59);
        EXPECT_EQ(at[p].cursor_row(), 4);
        EXPECT_TRUE(has_text(at[p], 54, 5, std::string(18, ' '), white, red));
    }
    EXPECT_TRUE(row_is(at.back(), 23, "       Very good work!  You got 9 correct and only missed 1."));
}

TEST(Answers, CapacityLimitsWhatIsKept)
{
    // Five characters per answer, two for item 2.
    Outcome o = run(capacity_ten, "N" "abcdefgh\r" "dogs\r" + answers(capacity_ten, 10).substr(8) + "Z");
    // The Z was accepted and the run returned, so the screen below is the summary, where the kept
    // part of each answer can be read.
    EXPECT_FALSE(o.ended);
    EXPECT_TRUE(typed_at(o.screen, 30, 8, " 1.  abcde"));
    EXPECT_TRUE(typed_at(o.screen, 30, 9, " 2.  do"));
    EXPECT_TRUE(typed_at(o.screen, 30, 10, " 3.  owls"));
}

// ---------------------------------------------------------------------------
// Feedback ladder and summary prompt
// ---------------------------------------------------------------------------

TEST(Feedback, RungRowsOfEachLayoutVariant)
{
    // The number word and the topic come from the exercise's go_back pair; the rest of the
    // sentence is the same for each exercise.
    constexpr std::string_view go_back_55 =
        "       You should go back to page fifty-five and study interjections again.";
    constexpr std::string_view go_back_44 =
        "       You should go back to page forty-four and study prepositions again.";
    // An empty string means the row must be blank, so a message on the wrong row fails twice. In
    // `ten` a one-line message is on row 23 and a two-line one starts on row 22; the ladder of
    // twenty_low starts on row 23 and that of fifteen_high on row 22.
    struct Case {
        const Exercise& exercise;
        int right;
        std::string_view rows[4];  // rows 22 to 25
    } cases[] = {
        {ten, 10, {"", "       That is excellent work.  You got all 10 correct.", ten_prompt, ""}},
        {ten, 9, {"", "       Very good work!  You got 9 correct and only missed 1.", ten_prompt, ""}},
        {ten, 8, {"", "       That is good work.  You got 8 correct and missed 2.", ten_prompt, ""}},
        {ten, 7, {"", "       You did well.  You got 7 correct.", ten_prompt, ""}},
        {ten, 6,
         {"       You are getting some of these.  You missed 4,", "       but you got 6 correct.",
          ten_prompt, ""}},
        {ten, 5, {"       You got 5 correct.  However, you missed 5.", go_back_55, ten_prompt, ""}},
        {ten, 0, {"       You got 0 correct.  However, you missed 10.", go_back_55, ten_prompt, ""}},

        {twenty_low, 20, {"", "       That is excellent work.  You got all 20 correct.", "", twenty_prompt}},
        {twenty_low, 12,
         {"", "       You are getting some of these.  You missed 8,",
          "       but you got 12 correct.", twenty_prompt}},
        {twenty_low, 11,
         {"", "       You got 11 correct.  However, you missed 9.", go_back_55, twenty_prompt}},

        {fifteen_high, 14,
         {"       Very good work!  You got 14 correct and only missed 1.", "", "", fifteen_prompt}},
        {fifteen_high, 13,
         {"       That is good work.  You got 13 correct and missed 2.", "", "", fifteen_prompt}},
        {fifteen_high, 9,
         {"       You are getting some of these.  You missed 6,", "       but you got 9 correct.",
          "", fifteen_prompt}},
        {fifteen_high, 8,
         {"       You got 8 correct.  However, you missed 7.", go_back_44, "", fifteen_prompt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exercise.title) + " with " + std::to_string(c.right) + " right");
        Outcome o = run(c.exercise, "N" + answers(c.exercise, c.right));
        EXPECT_TRUE(o.ended);  // waiting for Z
        for (int i = 0; i < 4; ++i) {
            int row = 22 + i;
            EXPECT_TRUE(row_is(o.screen, row, c.rows[i]));
            // The prompt is green and the ladder's messages are black. The row is read from the
            // record, which also checks the default prompt row of `ten` against the table.
            ConsoleColour fg = row == c.exercise.summary_prompt_row ? green : black;
            if (!c.rows[i].empty()) {
                EXPECT_TRUE(has_text(o.screen, 1, row, c.rows[i], fg, blue)) << row;
            }
        }
    }
}

TEST(SummaryPrompt, OtherKeysLeaveThePromptAsItWas)
{
    std::string keys = "N" + answers(ten, 10) + "xN\r z";
    std::vector<Screen> at = screens(ten, keys);
    // The last five keys are x, N, Enter, a blank and z, so this is the prompt before x. The loop
    // ends before z because the run returns after it without another key wait.
    std::size_t first = keys.size() - 5;
    for (std::size_t p = first + 1; p < keys.size(); ++p)
        EXPECT_TRUE(same_screen(at[p], at[first])) << "before key " << p;
    // The summary is drawn after the last key wait and so is not among the collected screens; a
    // second run with the same keys keeps the final one.
    Outcome o = run(ten, keys);
    EXPECT_FALSE(o.ended);
    EXPECT_TRUE(has_text(o.screen, 6, 4, "The correct answers"));
}

// ---------------------------------------------------------------------------
// Summary screens
// ---------------------------------------------------------------------------

TEST(Summary, FramedAndPlainLayoutsCellByCell)
{
    struct Case {
        const Exercise& exercise;
        int header_row, list_row, typed_column;
        bool framed;
    } cases[] = {
        {ten, 4, 8, 30, true},
        {fifteen_high, 1, 5, 40, false},
    };
    constexpr std::string_view header[] = {
        "     The correct answers are in white on the left.  Your answers",
        "     are in black on the right.  Compare the two lists carefully",
        "     to see what you missed.",
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exercise.title));
        const int count = static_cast<int>(c.exercise.items.size());
        // Every answer typed in capitals but the last, which is wrong and in
        // mixed case: the right list shows each as typed.
        std::string keys = "N";
        // Holds the answers as typed, so that the right list can be compared with them and not
        // with the keys.
        std::vector<std::string> typed;
        for (int i = 0; i < count; ++i) {
            std::string answer(c.exercise.items[static_cast<std::size_t>(i)].key);
            for (char& ch : answer)
                if (ch >= 'a' && ch <= 'z')
                    ch = static_cast<char>(ch - 'a' + 'A');
            if (i == count - 1)
                answer = "WroNg";
            typed.push_back(answer);
            keys += answer + "\r";
        }
        Outcome o = run(c.exercise, keys + "Z");
        ASSERT_FALSE(o.ended);
        const Screen& s = o.screen;

        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(has_text(s, 1, c.header_row + i, header[i]));
            EXPECT_TRUE(has_text(s, 6, c.header_row + i, header[i].substr(5), white, blue));
        }
        // The row under the header must be blank between the frame's sides: 62 columns from 5 end
        // in column 66, and the frame goes on in 67.
        EXPECT_EQ(test::text_at(s, 5, c.header_row + 3, 62), std::string(62, ' '));
        for (int i = 0; i < count; ++i) {
            const ExerciseItem& item = c.exercise.items[static_cast<std::size_t>(i)];
            int row = c.list_row + i;
            std::string left = shown_line(i + 1, item.shown.empty() ? item.key : item.shown);
            EXPECT_TRUE(has_text(s, 1, row, left)) << row;
            // The colour is checked from column 11, the number's last digit, because the blanks
            // before it may lie on the red frame.
            EXPECT_TRUE(has_text(s, 11, row, left.substr(10), white, blue)) << row;
            std::string right = (i < 9 ? " " : "") + std::to_string(i + 1) + ".  " + typed[i];
            EXPECT_TRUE(typed_at(s, c.typed_column, row, right)) << row;
            // The columns between the two lists. For item 1 of `ten` the left text is 17 long, so
            // the gap is 30 - 1 - 17 = 12 columns, 18 to 29, and must hold nothing left over from
            // the answer screen.
            int gap = c.typed_column - 1 - static_cast<int>(left.size());
            EXPECT_EQ(test::text_at(s, static_cast<int>(left.size()) + 1, row, gap),
                      std::string(static_cast<std::size_t>(gap), ' '))
                << row;
        }
        EXPECT_EQ(test::text_at(s, 5, c.list_row + count, 62), std::string(62, ' '));

        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column) {
                // The frame is one row high at the top and bottom and two columns wide at the
                // sides: columns 3, 4, 67 and 68 on rows 3 to 18. The plain layout has none, so
                // all 2000 cells must be blue.
                bool frame = c.framed && column >= 3 && column <= 68 &&
                             ((row == 2 || row == 19) ||
                              (row >= 3 && row <= 18 && (column <= 4 || column >= 67)));
                // An ASSERT ends the test at the first wrong cell, which keeps a misplaced frame
                // from filling the log with hundreds of failures.
                ASSERT_EQ(s.cell(column, row).bg, frame ? red : blue)
                    << "(" << column << ", " << row << ")\n" << test::bg_map(s);
                if (frame) {
                    ASSERT_EQ(s.cell(column, row).ch, ' ');
                }
            }
        // The colours left behind matter as well as the cells: whatever is drawn after the
        // exercise starts with black on blue.
        EXPECT_EQ(s.text_colour(), black);
        EXPECT_EQ(s.background(), blue);
    }
}

TEST(ClosingPrompt, WaitsForIAfterTheSummary)
{
    std::string keys = "N" + answers(twenty_low, 20) + "Z";
    // N, z and Enter all meant something earlier in the run, but here they must be ignored, so the
    // keys run out while the prompt still waits.
    Outcome waiting = run(twenty_low, keys + "xNz\r");
    EXPECT_TRUE(waiting.ended);
    EXPECT_TRUE(has_text(waiting.screen, 53, 19, "    Type I for Index.   ", yellow, red));
    EXPECT_TRUE(has_text(waiting.screen, 1, 5, shown_line(1, "one"), -1, blue));
    EXPECT_TRUE(has_text(waiting.screen, 30, 24, "20.  twenty", black, blue));

    for (std::string_view key : {"i", "I"}) {
        Outcome done = run(twenty_low, keys + "x" + std::string(key) + "N");
        EXPECT_FALSE(done.ended) << key;
        EXPECT_EQ(done.keys_left, 1u) << key;
    }
    // Without a closing prompt the run returns straight after the summary.
    EXPECT_EQ(run(ten, "N" + answers(ten, 10) + "ZI").keys_left, 1u);
}

// ---------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------

TEST(Run, AllocatesNothingFromDirectionsToTheReturn)
{
    trips = 0;
    // The key strings are built here, before any counting. Each one leads all the way to the
    // return, with ignored keys, a side trip, an empty Enter and an overlong answer on the way.
    struct Case {
        const Exercise& exercise;
        std::string keys;
    } cases[] = {
        {ten, "xN" + answers(ten, 6) + "qZ"},
        {trip_ten, "rRN\r" + answers(trip_ten, 3) + "z"},
        {capacity_ten, "N" "abcdefghijk\r" + answers(capacity_ten, 10).substr(4) + "Z"},
        {fifteen_high, "N" + answers(fifteen_high, 15) + "Z"},
        {twenty_low, "N" + answers(twenty_low, 0) + "ZxI"},
    };
    for (const Case& c : cases) {
        // The scripted run is set up before the counter is read, so its own allocations are not
        // charged to the exercise.
        test::Run r(c.keys);
        // Starts as true, so the check below passes only if the run came to its normal return. A
        // key string that is too short would otherwise pass after covering only part of an
        // exercise.
        bool ended = true;
        std::size_t before = heap_allocations();
        test::run_until_end([&] { run_exercise(r.con, c.exercise); }, &ended);
        // The difference is taken before the checks, whose messages may allocate.
        std::size_t made = heap_allocations() - before;
        EXPECT_FALSE(ended) << c.exercise.title;
        EXPECT_EQ(made, 0u) << c.exercise.title;
    }
}

}  // namespace
