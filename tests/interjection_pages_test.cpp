/*
 * Draws two tutorial pages on a console fed with scripted keys, then compares text, colours,
 * cursor and leftover keys with the layouts written out here. Page 55 is judged by the screen it
 * leaves behind, page 58 by the screens caught each time it waits for a key. Page 55 must leave
 * the key queue alone, while page 58 moves between two screens and hands its last key back through
 * a reference. A log has to be attached to a run before the page is called, or the screens shown
 * on the way are missed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "interjection/interjection.h"
#include "screen_checks.h"
#include "support.h"

namespace {

using test::has_text;
// The screen reports colours as plain numbers, so cells, backgrounds and the current text colour
// are compared with these, while the text runs inside a layout take a Colour.
constexpr int black = 0, blue = 1, green = 2, red = 4, magenta = 5, yellow = 14, white = 15;
using C = Colour;

// --- Page 55 ---------------------------------------------------------------

const test::Layout page_55 = {
    {
        {1, 6, blue, {{C::yellow, "                      Chapter 2  -  The Parts of Speech "}}},
        {1, 8, blue, {{C::yellow, "                           Part E  -  Interjection "}}},
        {1, 13, blue, {{C::yellow, "     grammatical relation to the rest of the sentence.  It is therefore"}}},
        {1, 16, blue, {{C::yellow, "          2g. "}, {C::white, "An "}, {C::red, "interjection "},
                       {C::white, "is a word used to express an emotion."}}},
        {1, 18, blue, {{C::green, "          Oops!  "}, {C::white, "I dropped the watermelon."}}},
        {1, 19, blue, {{C::green, "          Goodness!  "}, {C::white, "You look nice today!"}}},
        {1, 20, blue, {{C::green, "          Well, "}, {C::white, "I thought it was shut."}}},
    },
    {{21, "alas, ", green, blue}},
    {{10, 10, yellow}, {11, 6, yellow}, {12, 6, yellow}, {13, 6, yellow}, {14, 6, yellow},
     {21, 11, white}},
    {},
    blue, 0, 0};

// The scripted N is there to be left alone: one key still queued after the call shows that the
// page draws and returns without waiting. The colours checked afterwards are those that later
// output would inherit.
TEST(Page55, DrawsTheDefinitionAndReadsNoKey)
{
    test::Run run("N");
    show_page_55(run.con);
    const Screen& s = run.screen();
    test::expect_layout(s, page_55);
    EXPECT_EQ(run.backend.keys_left(), 1u);
    EXPECT_EQ(s.text_colour(), white);
    EXPECT_EQ(s.background(), blue);
    // These are the rows on which the layout places nothing, so stray text outside the expected
    // runs fails here.
    for (int row : {1, 2, 3, 4, 5, 7, 9, 15, 17, 22, 23, 24, 25})
        EXPECT_TRUE(test::row_blank(s, row)) << row;
}

// The paragraph is yellow and fits within 73 columns; the fourth example
// reads subject, comma, "alas, ", verb, full stop and one blank, and the
// cursor waits right after that blank.
TEST(Page55, ParagraphWidthAndFourthExample)
{
    test::Run run;
    show_page_55(run.con);
    const Screen& s = run.screen();
    for (int row = 10; row <= 14; ++row) {
        std::string text = s.row_text(row);
        // The index of the last character that is not a blank is zero-based, so adding 1 gives the
        // column where the text ends.
        EXPECT_LE(text.find_last_not_of(' ') + 1, 73u) << row;
        for (int column = 1; column <= 80; ++column)
            if (s.cell(column, row).ch != ' ') {
                ASSERT_EQ(s.cell(column, row).fg, yellow) << column << ", " << row;
            }
    }

    std::string row = s.row_text(21);
    std::size_t alas = row.find("alas, ");
    ASSERT_NE(alas, std::string::npos);
    EXPECT_EQ(row.substr(alas - 2, 2), ", ");
    std::size_t end = row.find_last_not_of(' ');
    EXPECT_EQ(row[end], '.');
    // "alas, " is six characters long, so the verb starts at index alas + 6. The full stop must
    // lie beyond that, which leaves room for at least one letter of the verb.
    EXPECT_GT(end, alas + 6);
    // Runs one past the full stop, so the closing blank must be white as well. Indexes in the
    // string start at 0 and columns at 1, hence the + 1 in the cell lookup.
    for (std::size_t i = alas + 6; i <= end + 1; ++i)
        EXPECT_EQ(s.cell(static_cast<int>(i) + 1, 21).fg, white) << i;
    EXPECT_EQ(s.cursor_row(), 21);
    // With the full stop at index 40, it stands in column 41, the blank in column 42, and the
    // cursor waits in column 43, which is end + 3.
    EXPECT_EQ(s.cursor_column(), static_cast<int>(end) + 3);
}

// --- Page 58 ---------------------------------------------------------------

std::vector<test::RunsAt> banner_and(std::vector<test::RunsAt> rows)
{
    const std::string_view banner[] = {
        "                     ***    ****   *   *   ***   ****   *     * ",
        "                     *  *   *      *   *    *    *      *  *  * ",
        "                     ****   ***    *   *    *    ***    *  *  * ",
        "                     * *    *       * *     *    *      * * * * ",
        "                     *  *   ****     *     ***   ****    *   *  ",
    };
    // Index 0 goes to row 2 and index 4 to row 6, which fills the space between the red bands on
    // rows 1 and 7. The banner is added behind the page's own rows, so callers list only what
    // differs between the screens.
    for (int i = 0; i < 5; ++i)
        rows.push_back({1, i + 2, magenta, {{C::blue, banner[i]}}});
    return rows;
}

// Every screen of the page has red bands on rows 1 and 7 over magenta.
constexpr test::Band banner_bands[] = {{1, 1, 1, 80, red}, {7, 7, 1, 80, red}};

// The prompt fixes the final cursor: its 43 characters start in column 10 and end in column 52, so
// the cursor rests in column 53 of row 25. The blue band has the same start and width as the
// prompt, blanks included.
const test::Layout page_58_first = {
    banner_and({
        {1, 8, magenta, {{C::yellow, "         A "}, {C::white, "noun "}, {C::yellow, "is a name for something."}}},
        {1, 10, magenta, {{C::yellow, "         The "}, {C::white, "something "},
                          {C::yellow, "named by the noun can be physical or nonphysical."}}},
        {1, 12, magenta, {{C::yellow, "         A "}, {C::white, "noun "}, {C::yellow, "is something we can "},
                          {C::white, "have."}}},
        {1, 14, magenta, {{C::yellow, "         A "}, {C::white, "proper noun "},
                          {C::yellow, "is the name of a specific thing."}}},
        {1, 16, magenta, {{C::yellow, "         A "}, {C::white, "pronoun "}, {C::yellow, "is a substitute for a noun."}}},
        {1, 18, magenta, {{C::yellow, "         An "}, {C::white, "adjective "},
                          {C::yellow, "modifies a noun or a pronoun.  "}}},
        {10, 25, blue, {{C::green, "          Type N for NEXT screen.          "}}},
    }),
    {},
    {},
    {banner_bands[0], banner_bands[1], {25, 25, 10, 43, blue}},
    magenta, 53, 25};

// Here the prompt is written straight on the magenta page, so no third band is listed. It takes 73
// characters from column 1, two closing blanks included, which puts the cursor in column 74 of row
// 23.
const test::Layout page_58_second = {
    banner_and({
        {1, 8, magenta, {{C::yellow, "         An "}, {C::white, "action verb "}, {C::yellow, "expresses action."}}},
        {1, 10, magenta, {{C::yellow, "         A "}, {C::white, "linking verb "},
                          {C::yellow, "joins the subject to a word in the predicate."}}},
        {1, 12, magenta, {{C::yellow, "         An "}, {C::white, "adverb "},
                          {C::yellow, "modifies a verb, adjective, or adverb."}}},
        {1, 14, magenta, {{C::yellow, "         A "}, {C::white, "preposition "},
                          {C::yellow, "relates a noun or pronoun to some other"}}},
        {1, 15, magenta, {{C::yellow, "         word in the sentence."}}},
        {1, 17, magenta, {{C::yellow, "         A "}, {C::white, "conjunction "},
                          {C::yellow, "joins equal things together."}}},
        {1, 19, magenta, {{C::yellow, "         An "}, {C::white, "interjection "},
                          {C::yellow, "expresses an emotion but is not related"}}},
        {1, 20, magenta, {{C::yellow, "         grammatically to the rest of the sentence."}}},
        {1, 23, magenta, {{C::black, "         Type N for NEXT screen, I for INDEX, or P for PREVIOUS screen.  "}}},
    }),
    {},
    {},
    {banner_bands[0], banner_bands[1]},
    magenta, 74, 23};

TEST(Page58, ScreenLayouts)
{
    // One key gives two screens: the first is caught when N is read, the second when the page asks
    // for another key and the script is empty. The ending key is of no interest here.
    std::vector<Screen> shown = test::screens_shown(
        [](Console& con) {
            int key = 0;
            show_page_58(con, key);
        },
        "N");
    ASSERT_EQ(shown.size(), 2u);
    test::expect_layout(shown[0], page_58_first);
    test::expect_layout(shown[1], page_58_second);
    for (int row : {9, 11, 13, 15, 17, 19, 20, 21, 22, 23, 24})
        EXPECT_TRUE(test::row_blank(shown[0], row)) << row;
    for (int row : {9, 11, 13, 16, 18, 21, 22, 24, 25})
        EXPECT_TRUE(test::row_blank(shown[1], row)) << row;
}

// Keys typed and, one digit per key, the screen on display when each is
// read; the page must return after the last key with it in the variable.
struct Page58Keys {
    const char* keys;
    const char* screens;
    // Compared with its case kept, so 'n' and 'N' count as different endings.
    int ending_key;
};

const Page58Keys page_58_keys[] = {
    {"NI", "12", 'I'},
    // I is ignored on screen one; lower case comes back as typed.
    {"xIi\r\x1b N" "qR\x03n", "1111111" "2222", 'n'},
    // P, then N on screen one, then I: screen two shown twice.
    {"NPNI", "1212", 'I'},
    {"np" "n" "i", "1212", 'i'},
    {"Nn", "12", 'n'},
    {"NN", "12", 'N'},
};

TEST(Page58, KeysPagingAndEndingKey)
{
    for (const Page58Keys& c : page_58_keys) {
        SCOPED_TRACE(c.keys);
        test::Run run(c.keys);
        test::ScreenLog log(run);
        int key = 0;
        // Starts as true so that the check below passes only if run_until_end clears it, which
        // means that the page returned by itself.
        bool ended = true;
        test::run_until_end([&] { show_page_58(run.con, key); }, &ended);
        EXPECT_FALSE(ended) << "the page waited for more keys";
        EXPECT_EQ(run.backend.keys_left(), 0u) << "the page returned early";
        EXPECT_EQ(key, c.ending_key);
        // Must stop the test on a mismatch, because the loop below uses the log's indexes to read
        // the digits.
        ASSERT_EQ(log.screens.size(), std::strlen(c.screens));
        for (std::size_t i = 0; i < log.screens.size(); ++i) {
            // strchr finds where the digit first occurs, so a screen is compared with its own
            // first showing. For "1212" the third screen is held against the first and the fourth
            // against the second; a leftover from the other screen would show up as a difference.
            const Screen& expected = log.screens[std::strchr(c.screens, c.screens[i]) - c.screens];
            EXPECT_TRUE(test::same_screen(log.screens[i], expected)) << "key " << i + 1;
        }
        EXPECT_EQ(run.screen().text_colour(), black);
        EXPECT_EQ(run.screen().background(), magenta);
    }
}

}  // namespace
