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
using enum ConsoleColour;

// --- Page 55 ---------------------------------------------------------------

// The page returns once it is drawn, leaving white on blue for the prompt
// that follows it.
TEST(Page55, ReadsNoKeyAndLeavesWhiteOnBlue)
{
    test::Run run("N");
    show_page_55(run.con);
    const Screen& s = run.screen();
    EXPECT_EQ(run.backend.keys_left(), 1u);
    EXPECT_EQ(s.text_colour(), white);
    EXPECT_EQ(s.background(), blue);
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
    EXPECT_GT(end, alas + 6);
    for (std::size_t i = alas + 6; i <= end + 1; ++i)
        EXPECT_EQ(s.cell(static_cast<int>(i) + 1, 21).fg, white) << i;
    EXPECT_EQ(s.cursor_row(), 21);
    EXPECT_EQ(s.cursor_column(), static_cast<int>(end) + 3);
}

// --- Page 58 ---------------------------------------------------------------

// Keys typed and, one digit per key, the screen on display when each is
// read; the page must return the last key, as typed.
struct Page58Keys {
    const char* keys;
    const char* screens;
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
        bool ended = true;
        test::run_until_end([&] { key = show_page_58(run.con); }, &ended);
        EXPECT_FALSE(ended) << "the page waited for more keys";
        EXPECT_EQ(run.backend.keys_left(), 0u) << "the page returned early";
        EXPECT_EQ(key, c.ending_key);
        ASSERT_EQ(log.screens.size(), std::strlen(c.screens));
        for (std::size_t i = 0; i < log.screens.size(); ++i) {
            const Screen& expected = log.screens[std::strchr(c.screens, c.screens[i]) - c.screens];
            EXPECT_TRUE(test::same_screen(log.screens[i], expected)) << "key " << i + 1;
        }
        EXPECT_EQ(run.screen().text_colour(), black);
        EXPECT_EQ(run.screen().background(), magenta);
    }
}

}  // namespace
