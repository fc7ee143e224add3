#include <gtest/gtest.h>

#include "common/chapter_shell.h"
#include "support.h"

namespace {

using test::has_text;

TEST(TitleScreen, CrossBlocksAndLegendOnBlue)
{
    test::Run run;
    show_title_screen(run.con);
    const Screen& s = run.screen();

    EXPECT_TRUE(has_text(s, 5, 4, "***************", 4, 1));
    for (int row : {2, 3, 5, 6, 7, 8, 9, 10, 11, 12})
        EXPECT_TRUE(has_text(s, 12, row, "*", 4, 1)) << row;
    EXPECT_EQ(s.cell(11, 2).ch, ' ');
    EXPECT_EQ(s.cell(12, 13).ch, ' ');

    for (int row = 6; row <= 12; ++row) {
        EXPECT_NE(test::text_at(s, 16, row, 59).find('*'), std::string::npos) << row;
        for (int c = 16; c <= 74; ++c) {
            if (s.cell(c, row).ch == '*') {
                EXPECT_EQ(s.cell(c, row).fg, 15);
            }
        }
    }
    for (int row = 16; row <= 22; ++row) {
        EXPECT_EQ(test::text_at(s, 16, row, 9), std::string(9, ' ')) << row;
        EXPECT_EQ(s.cell(25, row).ch, '*') << "letters start at column 25, row " << row;
        std::string rest = s.row_text(row);
        std::size_t last = rest.find_last_not_of(' ') + 1;
        EXPECT_GE(last, 15u + 45u) << row;
        EXPECT_LE(last, 65u) << row;
    }

    EXPECT_TRUE(has_text(s, 50, 24, "(C) 1988, Vorandel Morev.", 4, 1));
    for (int row : {1, 13, 14, 15, 23, 25})
        EXPECT_TRUE(test::row_blank(s, row)) << row;
    for (int row = 1; row <= 25; ++row) {
        EXPECT_TRUE(test::row_background(s, row, 1));
        EXPECT_EQ(test::text_at(s, 75, row, 6), std::string(6, ' ')) << row;
    }
    EXPECT_EQ(s.cursor_column(), 75);
    EXPECT_EQ(s.cursor_row(), 24);
}

TEST(TitleScreen, PausesFiveSecondsAndReadsNoKey)
{
    test::Run run("G");
    show_title_screen(run.con);
    EXPECT_EQ(run.backend.pauses, 1);
    EXPECT_EQ(run.backend.paused_ms, 5000);
    EXPECT_EQ(run.backend.keys_left(), 1u);
}

TEST(Footnotes, MenuLayoutAndColours)
{
    test::Run run("R");
    test::ScreenLog log(run);
    show_footnotes(run.con);
    ASSERT_EQ(log.screens.size(), 1u);
    const Screen& s = log.screens[0];
    EXPECT_TRUE(has_text(s, 1, 6, "          The following is a list of footnotes.  Type the letter", 2, 4));
    EXPECT_TRUE(has_text(s, 1, 7, "          of the one you want to read:", 2, 4));
    EXPECT_TRUE(test::row_blank(s, 8));
    EXPECT_TRUE(test::row_blank(s, 9));
    EXPECT_TRUE(has_text(s, 30, 10, "- Terms \"Enter\" or \"Carriage Return\"", 2, 4));
    EXPECT_TRUE(has_text(s, 30, 13, "- Using only one disk drive     ", 2, 4));
    EXPECT_TRUE(has_text(s, 30, 15, "- RETURN to Index", 2, 4));
    const char letters[] = "BCDEFR";
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(has_text(s, 27, 10 + i, std::string(1, letters[i]), 14, 4));
    for (int row = 1; row <= 25; ++row)
        EXPECT_TRUE(test::row_background(s, row, 4));
    EXPECT_EQ(s.cursor_column(), 28);
    EXPECT_EQ(s.cursor_row(), 15);
}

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

TEST(Footnotes, QuotedTextsStandAsWritten)
{
    test::Run run("BR" "CR" "ER" "R");
    test::ScreenLog log(run);
    show_footnotes(run.con);
    EXPECT_TRUE(has_text(log.screens[1], 1, 10, "                   called \"Enter\" throughout this "));
    EXPECT_TRUE(has_text(log.screens[3], 1, 16, "                             just because of the space. "));
    EXPECT_TRUE(has_text(log.screens[5], 1, 7, "                  will not work for loading adverbs, prepositions,"));
}

TEST(HandOff, StartsTheMainMenuWithItsOwnNameOnly)
{
    test::Run run;
    run.con.set_background(Colour::blue);
    run.con.set_text_colour(Colour::green);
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
    run.con.set_background(Colour::blue);
    run.con.set_text_colour(Colour::green);
    run.backend.start_errno = 2;
    int status = test::run_until_end([&] { start_main_menu(run.con); });
    EXPECT_EQ(status, 0);
    EXPECT_STREQ(run.backend.report_line.data(), "KAV: No such file or directory");
    for (int row = 1; row <= 25; ++row) {
        EXPECT_TRUE(test::row_blank(run.screen(), row));
        EXPECT_TRUE(test::row_background(run.screen(), row, 1));
    }
    EXPECT_EQ(run.screen().cell(1, 1).fg, 15);
    EXPECT_EQ(run.screen().cursor_column(), 1);
    EXPECT_EQ(run.screen().cursor_row(), 1);
}

TEST(ExitToDos, BlankWhiteOnBlueAndStatus0)
{
    test::Run run("x");
    run.con.set_background(Colour::red);
    run.con.put_string("something");
    int status = test::run_until_end([&] { exit_to_dos(run.con); });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(test::row_blank(run.screen(), 1));
    EXPECT_TRUE(test::row_background(run.screen(), 1, 1));
    EXPECT_EQ(run.screen().text_colour(), 15);
    EXPECT_EQ(run.backend.keys_left(), 1u) << "no key is read on the way out";
}

}  // namespace
