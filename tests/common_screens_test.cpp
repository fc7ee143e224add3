/*
 * Runs the shared chapter screens against a scripted back end. A test::Run is built with the keys
 * to be typed, the screen function works on run.con, and the test then reads the painted screen
 * and what the back end recorded. The title and footnote calls return by themselves, while the
 * hand-off and exit calls end the program and so go through test::run_until_end, which gives back
 * the status. Colours or text set before such a call make sure that a clear which paints nothing
 * is noticed.
 */
#include <gtest/gtest.h>

#include "common/chapter_shell.h"
#include "support.h"

namespace {

using test::has_text;

TEST(TitleScreen, PausesFiveSecondsAndReadsNoKey)
{
    test::Run run("G");
    show_title_screen(run.con);
    EXPECT_EQ(run.backend.pauses, 1);
    EXPECT_EQ(run.backend.paused_ms, 5000);
    EXPECT_EQ(run.backend.keys_left(), 1u);
}

// One footnote: the key that opens it from the menu, the last row of its text and the rows that
// must be empty. For 'b' the text ends on row 11 and row 12 is blank; for 'd' row 11 is a gap
// inside the text and row 16 follows it.
struct FootnoteCase {
    char key;
    int first_row, last_row;
    const char* first_line;
    const char* prompt;
    std::initializer_list<int> blank_rows;
};

const FootnoteCase footnote_cases[] = {
    {'b', 6, 11, "            NOTE:  Some computers call the big key for",
     "                   Type R to RETURN.      ", {12}},
    {'C', 6, 16, "                      NOTE:  When you hit the space bar, the",
     "                             Type R to RETURN.      ", {17}},
    {'d', 6, 15, "            NOTE:  There might be times when you want to",
     "                   Type R to RETURN.      ", {11, 16}},
    {'E', 6, 12, "           NOTE:  If you only have one disk drive, the Main Menu",
     "                  Type R to RETURN.      ", {9, 13}},
    {'f', 6, 14, "            NOTE:  Sometimes before an exercise you are",
     "                   Type R to RETURN.      ", {11, 15}},
};

TEST(Footnotes, EachFootnoteFromTheMenuThenBackToTheMenu)
{
    for (const FootnoteCase& c : footnote_cases) {
        // Six keys give six logged screens: 0 is the menu, 1 to 4 the footnote as it waits for N,
        // I, Enter and r, and 5 the menu that R then leaves.
        std::string keys = {c.key, 'N', 'I', '\r', 'r', 'R'};
        test::Run run(keys);
        test::ScreenLog log(run);
        show_footnotes(run.con);
        // menu, the footnote waiting through N, I, Enter and r, the menu again
        ASSERT_EQ(log.screens.size(), 6u) << c.key;
        const Screen& s = log.screens[1];
        EXPECT_TRUE(has_text(s, 1, 6, c.first_line, 2, 4)) << c.key;
        EXPECT_FALSE(test::row_blank(s, c.last_row)) << c.key;
        EXPECT_TRUE(test::row_blank(s, c.last_row + 1)) << c.key;
        for (int row : c.blank_rows)
            EXPECT_TRUE(test::row_blank(s, row)) << c.key << " row " << row;
        EXPECT_TRUE(has_text(s, 1, 22, c.prompt, 9, 4)) << c.key;
        EXPECT_EQ(log.screens[4].text(), s.text()) << "N, I and Enter change nothing";
        EXPECT_TRUE(has_text(log.screens[5], 30, 15, "- RETURN to Index")) << c.key;
        EXPECT_EQ(run.backend.keys_left(), 0u);
    }
}

TEST(HandOff, StartsTheMainMenuWithItsOwnNameOnly)
{
    test::Run run;
    run.con.set_background(ConsoleColour::blue);
    run.con.set_text_colour(ConsoleColour::green);
    // With 0 the start succeeds, and the back end keeps the name and arguments it was given.
    run.backend.start_errno = 0;
    bool ended = false;
    int status = test::run_until_end([&] { start_main_menu(run.con); }, &ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(status, -1);
    EXPECT_STREQ(run.backend.started_name.data(), "KAV.EXE");
    ASSERT_EQ(run.backend.started_argc, 1);
    EXPECT_STREQ(run.backend.started_argv[0].data(), "KAV.EXE");
    EXPECT_TRUE(has_text(run.screen(), 35, 12, "Loading Main Menu . . .  .", 2, 1));
    EXPECT_EQ(run.screen().cursor_row(), 14);
}

TEST(HandOff, FailedStartWritesTheErrorThenLeavesABlankBlueScreen)
{
    test::Run run;
    run.con.set_background(ConsoleColour::blue);
    run.con.set_text_colour(ConsoleColour::green);
    run.backend.start_errno = 2;
    int status = test::run_until_end([&] { start_main_menu(run.con); });
    EXPECT_EQ(status, 0);
    EXPECT_STREQ(run.backend.report_line.data(), "KAV: No such file or directory");
    for (int row = 1; row <= 25; ++row) {
        EXPECT_TRUE(test::row_blank(run.screen(), row));
        EXPECT_TRUE(test::row_background(run.screen(), row, 1));
    }
    // Green was set before the call, so white here shows that the text colour changed before the
    // screen was cleared.
    EXPECT_EQ(run.screen().cell(1, 1).fg, 15);
    EXPECT_EQ(run.screen().cursor_column(), 1);
    EXPECT_EQ(run.screen().cursor_row(), 1);
}

TEST(ExitToDos, BlankWhiteOnBlueAndStatus0)
{
    test::Run run("x");
    run.con.set_background(ConsoleColour::red);
    run.con.put_string("something");
    int status = test::run_until_end([&] { exit_to_dos(run.con); });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(test::row_blank(run.screen(), 1));
    EXPECT_TRUE(test::row_background(run.screen(), 1, 1));
    EXPECT_EQ(run.screen().text_colour(), 15);
    EXPECT_EQ(run.backend.keys_left(), 1u) << "no key is read on the way out";
}

}  // namespace
