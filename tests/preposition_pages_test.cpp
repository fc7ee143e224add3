#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "console/colour.h"
#include "word_lists/list_review.h"
#include "preposition/preposition.h"
#include "screen_checks.h"
#include "support.h"

namespace {

using test::BlankColour;
using test::has_text;
using test::same_screen;

using enum ConsoleColour;

// One character per row: 'x' where the row holds text, '.' where it is blank.
// A line that runs past column 80 shows up as a row used too many.
std::string used_rows(const Screen& s)
{
    std::string rows;
    for (int row = 1; row <= Screen::rows; ++row)
        rows += test::row_blank(s, row) ? '.' : 'x';
    return rows;
}

::testing::AssertionResult all_blue(const Screen& s)
{
    for (int row = 1; row <= Screen::rows; ++row)
        if (auto r = test::row_background(s, row, blue); !r)
            return r;
    return ::testing::AssertionSuccess();
}

bool is_word_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The first whole word `word` on `row` is written in `fg`.
::testing::AssertionResult word_has_colour(const Screen& s, int row, std::string_view word,
                                           ConsoleColour fg)
{
    std::string text = " " + s.row_text(row) + " ";
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        if (!is_word_letter(text[at - 1]) && !is_word_letter(text[at + word.size()]))
            return has_text(s, int(at), row, word, fg);
    return ::testing::AssertionFailure() << "no word \"" << word << "\" on row " << row << "\n"
                                         << s.text();
}

// A routine run with `keys` queued: the screens at its key waits, the screen
// it left, and whether it returned by itself.
struct PageRun {
    test::Run run;
    test::ScreenLog log{run};
    bool ended = false;
    int key = 0;  // what a page that ends on a key returned
    template <class Page>
    PageRun(Page page, std::string_view keys) : run(keys)
    {
        // A screen left by someone else in other colours must not show through.
        run.con.set_background(ConsoleColour::red);
        run.con.set_text_colour(ConsoleColour::magenta);
        run.con.clear_screen();
        test::run_until_end(
            [&] {
                if constexpr (std::is_same_v<decltype(page(run.con)), int>)
                    key = page(run.con);
                else
                    page(run.con);
            },
            &ended);
    }
};

// A screen left by another routine in other colours does not show through
// any screen of the pages.
TEST(Pages, EveryScreenClearsToBlue)
{
    const PageRun runs[] = {{show_page_44, ""}, {show_page_46, "NN"}};
    for (const PageRun& page : runs) {
        ASSERT_FALSE(page.log.screens.empty());
        for (const Screen& s : page.log.screens)
            EXPECT_TRUE(all_blue(s));
    }
}

// Keys on the first screen other than N are ignored; n leaves it, and the
// second screen is drawn without reading a key, so the next key stays queued.
TEST(Page44, OnlyNLeavesTheFirstScreenAndTheListReadsNoKey)
{
    PageRun page(show_page_44, "PpIi\r \x1bnN");
    EXPECT_FALSE(page.ended);
    ASSERT_EQ(page.log.screens.size(), 8u);
    for (const Screen& s : page.log.screens)
        EXPECT_TRUE(same_screen(s, page.log.screens[0], BlankColour::compared));
    EXPECT_EQ(page.run.backend.keys_left(), 1u);

    const Screen& s = page.run.screen();
    EXPECT_EQ(s.background(), blue);
    EXPECT_TRUE(test::row_blank(s, 24));
    EXPECT_TRUE(test::row_blank(s, 25));
    EXPECT_TRUE(test::row_background(s, 24, blue));
    EXPECT_TRUE(test::row_background(s, 25, blue));
}

// The second screen shows rows 1 to 23 of the prepositions review screen as
// the student sees them: characters, their colours and the backgrounds.
TEST(Page44, SecondScreenMatchesThePrepositionsList)
{
    PageRun page(show_page_44, "N");
    ASSERT_FALSE(page.ended);
    Screen list_screen = test::walk(show_prepositions_list, "").screens.at(0);
    const Screen& s = page.run.screen();
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(s.row_text(row), list_screen.row_text(row)) << "row " << row;
        // The colour a blank was written in does not show.
        for (int column = 1; column <= Screen::columns; ++column) {
            const Cell& a = s.cell(column, row);
            const Cell& b = list_screen.cell(column, row);
            ASSERT_EQ(a.bg, b.bg) << "(" << column << ", " << row << ")";
            if (a.ch != ' ') {
                ASSERT_EQ(a.fg, b.fg) << "(" << column << ", " << row << ")";
            }
        }
    }
    EXPECT_TRUE(has_text(s, 15, 3, "aboard     below       in         through", yellow, red));
    EXPECT_TRUE(has_text(s, 15, 22, "on account of      according to      out of", yellow, red));
}

// `screens` names, one digit per key, the screen on display when that key is
// read; every showing of a screen must look the same as its first.
TEST(Page46, PStartsThePageAgainAndNLeavesFromTheSecondScreen)
{
    const char* keys = "Pp\rIR" "N" "I\x1b r" "P" "x" "n" "p" "N" "n";
    const char* screens = "11111" "1" "2222" "2" "1" "1" "2" "1" "2";
    PageRun page(show_page_46, keys);
    EXPECT_FALSE(page.ended);
    EXPECT_EQ(page.run.backend.keys_left(), 0u);
    EXPECT_EQ(page.key, 'n');
    ASSERT_EQ(page.log.screens.size(), std::string_view(screens).size());

    const Screen* first[2] = {nullptr, nullptr};
    for (std::size_t i = 0; i < page.log.screens.size(); ++i) {
        const Screen& s = page.log.screens[i];
        const Screen*& seen = first[screens[i] - '1'];
        if (!seen)
            seen = &s;
        EXPECT_TRUE(same_screen(s, *seen, BlankColour::compared))
            << "key " << i << " on screen " << screens[i];
    }
    ASSERT_TRUE(first[0] && first[1]);
    EXPECT_FALSE(same_screen(*first[0], *first[1], BlankColour::compared));
}

TEST(Page49, FillsRowsOneToTwentyFourAndReadsNoKey)
{
    PageRun page(show_page_49, "N");
    EXPECT_FALSE(page.ended);
    EXPECT_TRUE(page.log.screens.empty());
    EXPECT_EQ(page.run.backend.keys_left(), 1u);

    const Screen& s = page.run.screen();
    EXPECT_EQ(used_rows(s), "x.xxxxx.xxxx.xxxxxx.xxxx.");
    EXPECT_TRUE(all_blue(s));
    EXPECT_EQ(s.cursor_row(), 24);
    EXPECT_TRUE(has_text(s, 1, 1, "     Prepositions and Adverbs ", white));
    // The same word is green in both examples; the tested in is red.
    EXPECT_TRUE(word_has_colour(s, 9, "off", green));
    EXPECT_TRUE(word_has_colour(s, 11, "off", green));
    EXPECT_TRUE(word_has_colour(s, 21, "in", red));
    EXPECT_TRUE(word_has_colour(s, 23, "in", red));
    EXPECT_TRUE(word_has_colour(s, 16, "What", red));
    EXPECT_TRUE(word_has_colour(s, 16, "Whom", red));
}

}  // namespace
