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

constexpr int blue = colour_number(Colour::blue);
constexpr int red = colour_number(Colour::red);
constexpr int green = colour_number(Colour::green);
constexpr int yellow = colour_number(Colour::yellow);
constexpr int white = colour_number(Colour::white);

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
::testing::AssertionResult word_has_colour(const Screen& s, int row, std::string_view word, int fg)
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
        run.con.set_background(Colour::red);
        run.con.set_text_colour(Colour::magenta);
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

TEST(Page44, FirstScreenLayoutAndColours)
{
    PageRun page(show_page_44, "");
    ASSERT_EQ(page.log.screens.size(), 1u);
    const Screen& s = page.log.screens[0];

    EXPECT_EQ(used_rows(s), "...x.x.xxxxxxx.xxx....x..");
    EXPECT_TRUE(all_blue(s));
    EXPECT_TRUE(
        has_text(s, 1, 4, "                      Chapter 2  -  The Parts of Speech ", yellow));
    EXPECT_TRUE(has_text(s, 1, 6, "                           Part C  -  Preposition ", yellow));
    // The example sentence follows the paragraph on row 11 from column 36.
    EXPECT_TRUE(has_text(s, 36, 11, "\"Water in a glass is cold,\"", green));
    EXPECT_EQ(s.cell(35, 11).fg, yellow);
    // The rule: number yellow, "A " white, the term red, the rest white.
    EXPECT_TRUE(has_text(s, 1, 16, "          2e. ", yellow));
    EXPECT_TRUE(has_text(s, 15, 16, "A ", white));
    EXPECT_TRUE(has_text(s, 17, 16, "preposition ", red));
    EXPECT_TRUE(has_text(s, 29, 16, "is a word used to show the ", white));
    EXPECT_TRUE(
        has_text(s, 1, 17, "              relationship between a noun or a pronoun ", white));
    EXPECT_TRUE(has_text(s, 1, 18, "              and some other word in the sentence.", white));
    EXPECT_TRUE(has_text(s, 30, 23, "Type N for NEXT screen.    ", green));
    EXPECT_EQ(s.cursor_column(), 57);
    EXPECT_EQ(s.cursor_row(), 23);
}

TEST(Page44, ExampleWordsInTheirColours)
{
    PageRun page(show_page_44, "");
    const Screen& s = page.log.screens.at(0);
    // Row 12: the preposition in red, the two nouns it relates in green.
    EXPECT_TRUE(word_has_colour(s, 12, "in", red));
    EXPECT_TRUE(word_has_colour(s, 12, "water", green));
    EXPECT_TRUE(word_has_colour(s, 12, "glass", green));
    EXPECT_TRUE(word_has_colour(s, 13, "in", green));
    EXPECT_TRUE(word_has_colour(s, 14, "from", green));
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

TEST(Page46, ScreensLayoutAndColours)
{
    PageRun page(show_page_46, "NN");
    ASSERT_FALSE(page.ended);
    ASSERT_EQ(page.log.screens.size(), 2u);

    const Screen& first = page.log.screens[0];
    EXPECT_EQ(used_rows(first), "..x.xxxxxxx.xx.xx....x...");
    EXPECT_TRUE(all_blue(first));
    EXPECT_TRUE(has_text(first, 1, 3, "     Prepositional Phrase ", white));
    EXPECT_TRUE(has_text(first, 1, 11, "     object ", red));
    // The first example's phrase is green, the whole second sentence white.
    std::string row13 = first.row_text(13);
    std::size_t with = row13.find("with");
    ASSERT_NE(with, std::string::npos);
    EXPECT_TRUE(has_text(first, 1, 13, row13.substr(0, with), white));
    EXPECT_EQ(first.cell(int(with) + 1, 13).fg, green);
    std::string row16 = first.row_text(16);
    std::size_t note = row16.find('[');
    ASSERT_NE(note, std::string::npos);
    EXPECT_TRUE(has_text(first, 1, 16, row16.substr(0, note), white));
    EXPECT_EQ(first.cell(int(note) + 1, 16).fg, yellow);
    EXPECT_TRUE(has_text(first, 30, 22, "Type N for NEXT screen.", green));
    EXPECT_EQ(first.cursor_column(), 1);
    EXPECT_EQ(first.cursor_row(), 23);

    const Screen& second = page.log.screens[1];
    EXPECT_EQ(used_rows(second), "..x.xx.xxx.xx.xxx....x...");
    EXPECT_TRUE(all_blue(second));
    EXPECT_TRUE(has_text(second, 1, 3,
                         "     A prepositional phrase may have more than one object.", yellow));
    EXPECT_TRUE(
        has_text(second, 18, 22, "Type N for NEXT screen or P for PREVIOUS screen.", green));
    EXPECT_EQ(second.cursor_column(), 1);
    EXPECT_EQ(second.cursor_row(), 23);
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
