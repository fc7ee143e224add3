#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "word_lists/list_review.h"
#include "screen_checks.h"
#include "support.h"

namespace {

using test::has_text;
using test::same_screen;
using test::screen_after;

// The keys of each list routine: `screens` names, one digit per key, the
// screen on display when that key is read. The routine must return after the
// last key, and a screen must look the same every time it is on display, so
// an ignored key changes nothing and a screen entered again is drawn in full.
struct PagingCase {
    // Becomes the last part of the test name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    void (*routine)(Console&);
    const char* keys;
    // Digits run from 1 to 9, because the paging test uses them as indexes into an array of ten.
    const char* screens;
};

// The split literals mark where the screen changes. In the two-screen routines N leads on from
// screen one, where R does nothing, and screen two ignores P and N, so there is no way back.
// Helping verbs and prepositions have one screen, which R alone ends. Only the conjunctions go
// both ways, and there R counts on screen three but not on screens one or two.
const PagingCase paging_cases[] = {
    {"pronouns", show_pronoun_lists, "RrPp \x1bn" "PpNn\rR", "1111111" "222222"},
    {"linking_verbs", show_linking_verbs_list, "RrPp \x03N" "PpNnxr", "1111111" "222222"},
    {"helping_verbs", show_helping_verbs_list, "NnPp\r x\x1bR", "111111111"},
    {"prepositions", show_prepositions_list, "NnPpIi\r 0R", "1111111111"},
    // P, P from screen 3 back to screen 1, then N, N forward to screen 3 again.
    {"conjunctions", show_conjunctions_lists, "RrPpn" "Rrp" "N" "N" "NnP" "p" "N" "n" "r",
     "11111" "222" "1" "2" "333" "2" "1" "2" "3"},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure reports, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

// Needs no set-up of its own: it only ties the parameter type to the tests, each of which runs
// once for every row of the table.
class ListPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(ListPaging, ReturnsOnlyFromLastScreenAndRedrawsScreensInFull)
{
    const PagingCase& c = GetParam();
    // Checks the table row itself before anything runs, since a key without a digit would upset
    // every comparison that follows.
    ASSERT_EQ(std::strlen(c.keys), std::strlen(c.screens));
    test::Run run(c.keys);
    // Must exist before the routine starts, so that the first screen is logged too.
    test::ScreenLog log(run);
    // True until run_until_end says otherwise, so a result that was never reported counts as a
    // failure.
    bool ended = true;
    test::run_until_end([&] { c.routine(run.con); }, &ended);
    EXPECT_FALSE(ended) << "the routine waited for more keys";
    // A routine that stops too soon leaves keys behind, and one that stops too late sets ended.
    // Passing both checks means it returned on the last key of the script.
    EXPECT_EQ(run.backend.keys_left(), 0u) << "the routine returned early";
    ASSERT_EQ(log.screens.size(), std::strlen(c.screens));

    // Indexed by screen digit, so slot 0 stays null. The pointers into log.screens hold because
    // the routine has finished and the log no longer grows.
    const Screen* first_shown[10] = {};
    for (std::size_t i = 0; i < log.screens.size(); ++i) {
        int number = c.screens[i] - '0';
        // The first sight of a screen becomes the reference for later ones. In the conjunctions
        // script, screen 1 is logged at index 0 and comes back at index 8 after P from screen 2,
        // so entry 8 is compared with entry 0.
        if (!first_shown[number]) {
            first_shown[number] = &log.screens[i];
            continue;
        }
        EXPECT_TRUE(same_screen(log.screens[i], *first_shown[number]))
            << "screen " << number << " at key " << i + 1;
    }
    // Screens with different digits must also differ in text, otherwise a routine that never moved
    // on could pass the comparisons above. Unused slots are null and skipped, so a one-screen
    // routine compares nothing here.
    for (int a = 1; a < 10; ++a) {
        for (int b = a + 1; b < 10; ++b) {
            if (first_shown[a] && first_shown[b]) {
                EXPECT_NE(first_shown[a]->text(), first_shown[b]->text());
            }
        }
    }

    // Each routine leaves the colours of its prompt behind, green (2) on blue (1).
    EXPECT_EQ(run.screen().text_colour(), 2);
    EXPECT_EQ(run.screen().background(), 1);
}

// No text runs into column 80, where it would wrap onto the next row.
TEST_P(ListPaging, NoRowReachesTheLastColumn)
{
    const PagingCase& c = GetParam();
    test::Run run(c.keys);
    test::ScreenLog log(run);
    // Called without the flag, because how the routine ends is the business of the test above.
    test::run_until_end([&] { c.routine(run.con); });
    // Only the character is compared, so the red bands that run across all 80 columns do not count
    // as text.
    for (const Screen& s : log.screens)
        for (int row = 1; row <= Screen::rows; ++row)
            EXPECT_EQ(s.cell(80, row).ch, ' ') << c.name << " row " << row << "\n" << s.text();
}

// The generator replaces the default numbering, so a failing case is reported by its routine, for
// example as pronouns.
INSTANTIATE_TEST_SUITE_P(Lists, ListPaging, ::testing::ValuesIn(paging_cases),
                         [](const auto& info) { return std::string(info.param.name); });

using enum ConsoleColour;

// A wrong key on the helping-verbs screen writes its prompt again: a prompt
// rubbed out while the screen waits comes back before the next key is read.
TEST(HelpingVerbsList, WrongKeyWritesThePromptAgain)
{
    test::Run run("xR");
    test::ScreenLog log(run);
    // The screen is logged before the prompt is rubbed out, so each entry shows what the routine
    // itself had drawn. With the two steps swapped, the log would hold the erased prompt instead.
    run.backend.on_wait = [&](const Screen& s) {
        log.screens.push_back(s);
        // The cursor waits behind the prompt, so it has to go back to column 6 before the blanks
        // can cover the text.
        run.con.move_to(6, 23);
        run.con.put_string("                 ");
    };
    show_helping_verbs_list(run.con);
    // One wait comes before x and one before R, which ends the routine.
    ASSERT_EQ(log.screens.size(), 2u);
    // The prompt was erased during the first wait, so finding it here proves that x caused it to
    // be written again.
    EXPECT_TRUE(has_text(log.screens[1], 6, 23, "Type R to RETURN.", green, blue));
    // The prompt is 17 characters long and starts in column 6, which leaves the cursor in column
    // 23.
    EXPECT_EQ(log.screens[1].cursor_column(), 23);
}

// --- Prepositions ----------------------------------------------------------

// Page 44 of the preposition chapter draws these rows and adds its own prompt.
TEST(PrepositionsRows, SameRowsAsTheListWithoutPromptOrKey)
{
    Screen list = screen_after(show_prepositions_list, "");
    test::Run run("N");
    run.con.set_background(ConsoleColour::magenta);
    run.con.put_string("left over");
    draw_prepositions_rows(run.con);
    const Screen& s = run.screen();
    EXPECT_EQ(run.backend.keys_left(), 1u);
    EXPECT_EQ(s.background(), 1);
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(s.row_text(row), list.row_text(row)) << row;
        for (int col = 1; col <= 80; ++col)
            ASSERT_EQ(s.cell(col, row), list.cell(col, row)) << col << ", " << row;
    }
    for (int row : {24, 25})
        EXPECT_TRUE(test::row_blank(s, row) && test::row_background(s, row, 1)) << row;
}

}  // namespace
