#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "allocation_counter.h"
#include "exercise/exercise.h"
#include "fill_in_fixture.h"
#include "screen_checks.h"
#include "support.h"

namespace {

using test::has_text;
using test::row_is;
using test::same_screen;
using test::written_colours;
using test::fill_in::listing;
using test::fill_in::sentences;
using test::fill_in::word_keys;
using test::fill_in::words;

using enum ConsoleColour;

constexpr TextRun directions[] = {
    {Role::text, "On the next screen you will find sentences\n"},
    {Role::text, "     that contain blanks.  Do "},
    {Role::highlight, "not "},
    {Role::text, "press \"Enter\" too soon.\n"},
};

constexpr FillInExercise exercise = {
    .title = "     Exercise 9.  ",
    .directions = directions,
    .continue_line = "          If you understand what to do, type N for NEXT screen.  ",
    .sentences = sentences,
};

// The result is nine characters wide for 1 to 10, since one leading blank gives way to the second
// digit. Sentence text therefore starts in column 10 on each numbered row.
std::string label(int number) { return (number < 10 ? "     " : "    ") + std::to_string(number) + ".  "; }

struct Outcome {
    Screen screen;
    std::vector<Screen> screens;  // element p: the screen before key p was read
    bool ended;                   // the keys ran out before the run returned
    int ending_key;
    std::size_t keys_left;
    std::vector<std::string> prints;  // the listings handed to the printer
};

// Everything a test looks at is copied into the Outcome, because the Run and its back end are gone
// once this returns. When the keys run out first, `ending_key` keeps its initial 0 and `ended` is
// true.
Outcome run(std::string_view keys, const FillInExercise& e = exercise, bool print_ok = true)
{
    test::Run r(keys);
    r.backend.print_ok = print_ok;
    test::ScreenLog log(r);
    // The directions are expected on this background, and row 1 still shows it after the later
    // screens are drawn.
    r.con.set_background(ConsoleColour::blue);
    int ending_key = 0;
    bool ended = false;
    test::run_until_end([&] { ending_key = run_fill_in_exercise(r.con, e); }, &ended);
    Outcome o{r.screen(), log.screens, ended, ending_key, r.backend.keys_left(), {}};
    // Bounded both by the calls made and by the slots the back end holds, so unused slots are not
    // taken for listings and a surplus call does not index past the end.
    for (int i = 0; i < r.backend.print_calls && i < static_cast<int>(r.backend.prints.size()); ++i)
        o.prints.emplace_back(r.backend.prints[static_cast<std::size_t>(i)].text());
    return o;
}

TEST(FillIn, DirectionsWaitForN)
{
    Outcome o = run("xZP\rn");
    const Screen& s = o.screens[0];
    EXPECT_TRUE(has_text(s, 1, 3, "     Exercise 9.  ", magenta, blue));
    // The title takes 18 columns (5 blanks, 11 characters, 2 blanks), so the directions follow it
    // from column 19 of the same row.
    EXPECT_TRUE(has_text(s, 19, 3, "On the next screen you will find sentences", yellow, blue));
    EXPECT_TRUE(has_text(s, 31, 4, "not ", red, blue));
    EXPECT_TRUE(row_is(s, 4, "     that contain blanks.  Do not press \"Enter\" too soon."));
    EXPECT_TRUE(has_text(s, 1, 24, exercise.continue_line, green, blue));
    // Keys 0 to 3 are the ones to be ignored; the screen before key 4, the small n, must still be
    // the directions.
    for (std::size_t p = 1; p <= 4; ++p)
        EXPECT_TRUE(same_screen(o.screens[p], s)) << "before key " << p;
    EXPECT_TRUE(test::row_background(o.screen, 1, blue));
    EXPECT_TRUE(test::row_background(o.screen, 2, black));
}

TEST(FillIn, EntryScreenTemplatesAndEchoLines)
{
    std::array<std::size_t, 10> starts{};
    std::string keys = word_keys(&starts);
    Outcome o = run(keys);
    ASSERT_TRUE(o.ended);  // waiting for Z
    const Screen& s = o.screen;

    EXPECT_TRUE(test::row_background(s, 1, blue));
    EXPECT_TRUE(test::row_background(s, 2, black));
    for (int row = 3; row <= 25; ++row)
        EXPECT_TRUE(test::row_background(s, row, red)) << row;

    for (int i = 0; i < 10; ++i) {
        const FillInSentence& f = sentences[i];
        int number = i + 1;
        // For sentence 1 this is 9 label + 8 blank + 29 text + 3 trailing blanks = 49 characters,
        // so its word is typed from column 50.
        std::string template_line = label(number) + std::string(f.before) + std::string(f.blank) +
                                    std::string(f.after) +
                                    std::string(static_cast<std::size_t>(f.trailing_blanks), ' ');
        std::string word(words[static_cast<std::size_t>(i)]);
        // Each sentence takes two rows, template then echo: sentence 1 has rows 3 and 4, sentence
        // 10 has rows 21 and 22.
        int row = 2 * number + 1;
        EXPECT_TRUE(row_is(s, row, template_line + word));
        EXPECT_TRUE(has_text(s, 1, row, template_line, white, red));
        if (!word.empty()) {
            EXPECT_TRUE(has_text(s, static_cast<int>(template_line.size()) + 1, row, word, yellow,
                                 red));
        }
        // Nine blanks stand in for the label, which lines the completed sentence up under its
        // template. The echo uses `after`, not `view_after`, so sentence 1 has a single blank
        // following its exclamation mark here.
        std::string echo = "         " + std::string(f.before) + word + std::string(f.after);
        EXPECT_TRUE(row_is(s, row + 1, echo));
        EXPECT_TRUE(has_text(s, 10, row + 1, echo.substr(9), yellow, red)) << row + 1;

        // The word is read right after the template's trailing blanks.
        const Screen& asking = o.screens[starts[static_cast<std::size_t>(i)]];
        EXPECT_EQ(asking.cursor_column(), static_cast<int>(template_line.size()) + 1) << number;
        EXPECT_EQ(asking.cursor_row(), row) << number;
    }
    EXPECT_TRUE(row_is(s, 6 * 2 + 2, "         , I broke some eggs."));
    EXPECT_TRUE(row_is(s, 23, ""));
    EXPECT_TRUE(row_is(s, 24, "             Type Z to view your sentences."));
    EXPECT_TRUE(has_text(s, 14, 24, "Type Z to view your sentences. ", green, red));
}

TEST(FillIn, ViewPromptTakesOnlyZ)
{
    std::string keys = word_keys() + "NPx\r";
    Outcome waiting = run(keys);
    // Index of the N after the last word's Enter, which makes this the first screen waiting for Z.
    std::size_t first = keys.size() - 4;
    for (std::size_t p = first + 1; p < keys.size(); ++p)
        EXPECT_TRUE(same_screen(waiting.screens[p], waiting.screens[first])) << p;
    EXPECT_TRUE(waiting.prints.empty());
    // Row 14 tells the two screens apart: it is red on the entry screen and blue in the sentence
    // view.
    for (std::string_view z : {"z", "Z"})
        EXPECT_TRUE(test::row_background(run(word_keys() + std::string(z)).screen, 14, blue)) << z;
}

TEST(FillIn, SentenceViewWithItsThreeBands)
{
    Outcome o = run(word_keys() + "Z");
    ASSERT_TRUE(o.ended);
    const Screen& s = o.screen;
    EXPECT_TRUE(test::row_background(s, 1, blue));
    EXPECT_TRUE(row_is(s, 1, ""));
    EXPECT_TRUE(row_is(s, 2, ""));
    for (int i = 0; i < 10; ++i) {
        const FillInSentence& f = sentences[i];
        // An empty `view_after` means the sentence reads the same in the view; of the ten, just
        // sentence 1 sets it, to get two blanks after "wow!".
        std::string after(f.view_after.empty() ? f.after : f.view_after);
        std::string line = label(i + 1) + std::string(f.before) +
                           std::string(words[static_cast<std::size_t>(i)]) + after;
        EXPECT_TRUE(row_is(s, 3 + i, line));
        EXPECT_TRUE(has_text(s, 1, 3 + i, line, yellow, red));
    }
    EXPECT_TRUE(row_is(s, 3, "     1.  wow!  She jumped over the stream!"));
    EXPECT_TRUE(row_is(s, 8, "     6.  , I broke some eggs."));

    struct Band {
        int row;
        ConsoleColour background;
        std::string_view text;
    } bands[] = {
        {2, red, ""},
        {13, red, ""},
        {14, blue, ""},
        {15, red, ""},
        {16, red, "          For a printout of your sentences, turn your "},
        {17, red, "          printer on and type the letter P for PRINTER."},
        {18, red, ""},
        {19, magenta, ""},
        {20, magenta, "          To continue without printing, type N. "},
        {21, magenta, ""},
        {22, light_grey, ""},
        {24, light_grey, ""},
        {25, red, ""},
    };
    for (const Band& b : bands) {
        EXPECT_TRUE(row_is(s, b.row, b.text));
        EXPECT_TRUE(test::row_background(s, b.row, b.background)) << b.row;
        if (!b.text.empty()) {
            EXPECT_TRUE(has_text(s, 1, b.row, b.text, green, b.background));
        }
    }
    EXPECT_TRUE(row_is(s, 23, "          To return to INDEX, type I."));
    EXPECT_TRUE(has_text(s, 11, 23, "To return to INDEX, type I.  ", green, red));
    // Row 23 has two backgrounds: the 29 characters of the INDEX prompt are red in columns 11 to
    // 39, and the rest is light grey.
    EXPECT_TRUE(test::row_background(s, 23, light_grey, 1, 10));
    EXPECT_TRUE(test::row_background(s, 23, light_grey, 40, 80));
}

TEST(FillIn, KeyLoopStoresTheEndingKeyAndPrintsOnP)
{
    struct Case {
        std::string_view keys;
        int ending_key;
        int prints;
    } cases[] = {
        {"n", 'n', 0},       {"N", 'N', 0},  {"i", 'i', 0},
        {"I", 'I', 0},       {"Pi", 'i', 1}, {"PN", 'N', 1},
        {"xZ\rPpqN", 'N', 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string keys = word_keys() + "Z";
        std::size_t view = keys.size();
        // The extra q must stay unread. One key left shows that the run returned on the ending key
        // itself and read nothing beyond it.
        Outcome o = run(keys + std::string(c.keys) + "q");
        EXPECT_FALSE(o.ended);
        EXPECT_EQ(o.ending_key, c.ending_key);
        EXPECT_EQ(o.keys_left, 1u);
        ASSERT_EQ(o.prints.size(), static_cast<std::size_t>(c.prints));
        for (const std::string& printed : o.prints)
            EXPECT_EQ(printed, listing);
        // Nothing but the ending key changes the view screen.
        for (std::size_t p = view + 1; p < view + c.keys.size(); ++p)
            EXPECT_TRUE(same_screen(o.screens[p], o.screens[view])) << p;
    }
}

TEST(FillIn, FailedPrintShowsANoticeUntilTheNextKey)
{
    std::string keys = word_keys() + "Z";
    std::size_t view = keys.size();
    Outcome o = run(keys + "PxN", exercise, false);
    EXPECT_FALSE(o.ended);
    EXPECT_EQ(o.ending_key, 'N');
    // The back end records a refused listing too, so one entry here means one attempt, not a
    // successful print.
    EXPECT_EQ(o.prints.size(), 1u);

    const Screen& before = o.screens[view];
    const Screen& notice = o.screens[view + 1];
    const Screen& after = o.screens[view + 2];
    constexpr std::string_view text = "Printer not ready - nothing was printed.";
    EXPECT_TRUE(row_is(notice, 25, "          " + std::string(text)));
    EXPECT_TRUE(has_text(notice, 11, 25, text, green, red));
    EXPECT_TRUE(test::row_background(notice, 25, red));
    for (int row = 1; row <= 24; ++row)
        EXPECT_EQ(notice.row_text(row), before.row_text(row)) << row;
    // The first 80 * 24 cells are rows 1 to 24, leaving out row 25, where the notice is written in
    // its own colours.
    EXPECT_EQ(written_colours(notice).substr(0, 80 * 24), written_colours(before).substr(0, 80 * 24));
    EXPECT_EQ(test::bg_map(notice), test::bg_map(before));
    EXPECT_EQ(notice.cursor_column(), before.cursor_column());
    EXPECT_EQ(notice.cursor_row(), before.cursor_row());
    EXPECT_EQ(notice.text_colour(), before.text_colour());
    EXPECT_EQ(notice.background(), before.background());
    // The x only clears the notice; it takes the N after it to end the run.
    EXPECT_TRUE(row_is(after, 25, ""));
    EXPECT_EQ(after.text(), before.text());
    EXPECT_EQ(test::bg_map(after), test::bg_map(before));
}

TEST(FillIn, WordsAreHeldWithinTheirCapacity)
{
    constexpr FillInExercise short_words = {
        .title = "     Exercise 9.  ",
        .directions = directions,
        .continue_line = "          If you understand what to do, type N for NEXT screen.  ",
        .sentences = sentences,
        .capacity = 6,
    };
    // With a capacity of 6 the ten letters typed are cut to five, "abcde", and Enter still ends
    // the word. The other nine words are left empty.
    std::string keys = "N" "abcdefghij\r";
    for (int i = 1; i < 10; ++i)
        keys += "\r";
    Outcome o = run(keys + "ZPN", short_words);
    EXPECT_FALSE(o.ended);
    EXPECT_TRUE(row_is(o.screen, 3, "     1.  abcde!  She jumped over the stream!"));
    ASSERT_EQ(o.prints.size(), 1u);
    // The listing keeps one blank after the exclamation mark where the view above shows two, as it
    // is built from `after`.
    EXPECT_TRUE(o.prints[0].starts_with(
        "     1.  abcde! She jumped over the stream!\n     2.  , that hurts!\n"));
}

TEST(FillIn, AllocatesNothingFromDirectionsToTheReturn)
{
    test::Run r(word_keys() + "xZPpN");
    r.con.set_background(ConsoleColour::blue);
    int ending_key = 0;
    // Starts as true so that the check below passes only if run_until_end has cleared it.
    bool ended = true;
    // Counted from here, after the Run and its key string have been built, so that just the
    // exercise's own work is measured, including an ignored key and two prints.
    std::size_t before = heap_allocations();
    test::run_until_end([&] { ending_key = run_fill_in_exercise(r.con, exercise); }, &ended);
    EXPECT_EQ(heap_allocations() - before, 0u);
    EXPECT_FALSE(ended);
    EXPECT_EQ(ending_key, 'N');
}

}  // namespace
