/*
 * Runs the main menu against a scripted backend that supplies the keys, says which chapter
 * programs are available and records starts, pauses and error reports instead of leaving the test
 * process. The tests cover the list of entries, ignored keys, the hand-off to a chapter, the title
 * pause and a start that fails. Available programs, the start result and the screen log must be
 * set up before the menu runs. Afterwards the final screen, the logged screens and the backend's
 * counters are compared with the expected ones.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "main_menu/main_menu.h"
#include "screen_checks.h"
#include "support.h"

namespace {

using test::has_text;

using enum ConsoleColour;

// Fills the backend's slots from the first one in the order given and leaves later slots as they
// were. The list must not be longer than the number of slots.
void install(test::Run& run, std::initializer_list<std::string_view> programs)
{
    std::size_t i = 0;
    for (std::string_view p : programs)
        run.backend.available[i++] = p;
}

// One expected menu entry: the letter appears in column 22 and the text in column 28.
struct Line {
    char letter;
    const char* text;
};

// The closing blanks in these three texts bring them to the same width, and they are part of what
// is compared.
constexpr Line preposition_line{'C', "Part C    - The preposition           "};
constexpr Line interjection_line{'E', "Part E    - The interjection          "};
constexpr Line exit_line{'X', "EXIT      - Leave the tutorial        "};

// `installed` is in the backend's slot order, `lines` in the order expected on the screen; the two
// may differ.
struct InstalledCase {
    std::vector<std::string_view> installed;
    std::vector<Line> lines;
};

TEST(MainMenu, ListsTheInstalledChaptersInPartOrderThenExit)
{
    // The last case makes the interjection available first and still expects C above E, so the
    // order cannot come from the backend. The first case shows that EXIT is offered even with no
    // chapter.
    const InstalledCase cases[] = {
        {{}, {exit_line}},
        {{"preposition"}, {preposition_line, exit_line}},
        {{"interjection"}, {interjection_line, exit_line}},
        {{"interjection", "preposition"}, {preposition_line, interjection_line, exit_line}},
    };
    for (const InstalledCase& c : cases) {
        test::Run run;
        for (std::size_t i = 0; i < c.installed.size(); ++i)
            run.backend.available[i] = c.installed[i];
        // With no keys scripted, the run ends when the menu asks for its first one, which leaves
        // the freshly drawn menu to inspect.
        test::run_until_end([&] { run_main_menu(run.con); });
        const Screen& s = run.screen();
        SCOPED_TRACE(std::to_string(c.installed.size()) + " chapters installed");

        // The row checks pass -1 as text colour because an entry row mixes a yellow letter with
        // white text; the colours are checked piece by piece afterwards.
        EXPECT_TRUE(test::row_is(s, 4, std::string(27, ' ') + "Chapter 2 - The Parts of Speech",
                                 -1, red));
        EXPECT_TRUE(has_text(s, 28, 4, "Chapter 2 - The Parts of Speech", black, red));
        int row = 6;
        for (const Line& line : c.lines) {
            // 21 blanks put the letter in column 22, and five more after it put the text in column
            // 28.
            std::string expected =
                std::string(21, ' ') + line.letter + std::string(5, ' ') + line.text;
            EXPECT_TRUE(test::row_is(s, row, expected, -1, red));
            EXPECT_TRUE(has_text(s, 22, row, std::string(1, line.letter), yellow, red));
            EXPECT_TRUE(has_text(s, 28, row, line.text, white, red));
            ++row;
        }
        // Carries on below the last entry: with both chapters the entries take rows 6 to 8, so
        // rows 9 to 20 must be empty.
        for (; row <= 20; ++row)
            EXPECT_TRUE(test::row_blank(s, row) && test::row_background(s, row, red)) << row;
        for (int band = 21; band <= 23; ++band)
            EXPECT_TRUE(test::row_background(s, band, blue));
        for (int below : {24, 25})
            EXPECT_TRUE(test::row_blank(s, below) && test::row_background(s, below, red));
        EXPECT_TRUE(has_text(s, 22, 22, "Type the letter of your choice.   ", green, blue));
        // The prompt has 34 characters with its three closing blanks, so from column 22 it ends in
        // column 55 and the cursor waits in 56.
        EXPECT_EQ(s.cursor_column(), 56);
        EXPECT_EQ(s.cursor_row(), 22);
    }
}

TEST(MainMenu, KeysNotOfferedAreIgnoredWithoutATrace)
{
    // The interjection is not installed: its letter is no entry.
    std::string keys = "eEaA0\r \x1b\x03";
    // The closing x is the one key that is accepted; it ends the run with status 0 and shows that
    // EXIT works in lower case.
    test::Run run(keys + "x");
    install(run, {"preposition"});
    test::ScreenLog log(run);
    int status = test::run_until_end([&] { run_main_menu(run.con); });
    ASSERT_EQ(log.screens.size(), keys.size() + 1);
    // The colours of blank cells are compared too, so an ignored key may not even recolour empty
    // space.
    for (const Screen& s : log.screens)
        EXPECT_TRUE(test::same_screen(s, log.screens[0], test::BlankColour::compared));
    EXPECT_EQ(run.backend.starts, 0);
    EXPECT_EQ(status, 0);
    for (int row = 1; row <= Screen::rows; ++row)
        ASSERT_TRUE(test::row_blank(run.screen(), row) &&
                    test::row_background(run.screen(), row, blue));
    // A blank cell still carries a text colour, which shows that the screen was cleared in white
    // on blue.
    EXPECT_EQ(run.screen().cell(1, 1).fg, white);
}

TEST(MainMenu, ChoosingAChapterReplacesTheMenuByIt)
{
    struct Case {
        char key;
        const char* program;
        const char* loading;
    };
    const Case cases[] = {
        {'c', "preposition", "Loading the preposition . . .  ."},
        {'E', "interjection", "Loading the interjection . . .  ."},
    };
    for (const Case& c : cases) {
        test::Run run(std::string(1, c.key) + "n");
        // Both chapters are available in both cases, so only the letter can decide which one
        // starts.
        install(run, {"preposition", "interjection"});
        run.backend.start_errno = 0;
        int status = test::run_until_end([&] { run_main_menu(run.con); });
        const ScriptedBackend& st = run.backend;
        // EXIT gives status 0; here the menu is replaced by the chapter and has no exit status of
        // its own.
        EXPECT_EQ(status, -1) << c.program;
        EXPECT_EQ(st.starts, 1);
        EXPECT_STREQ(st.started_name.data(), c.program);
        ASSERT_EQ(st.started_argc, 1) << "the chapter gets its own name alone";
        EXPECT_STREQ(st.started_argv[0].data(), c.program);
        // The band's blue fills the screen, as in the chapters' hand-off.
        EXPECT_TRUE(has_text(run.screen(), 35, 12, c.loading, green, blue));
        EXPECT_TRUE(test::row_background(run.screen(), 1, blue));
        EXPECT_EQ(run.screen().cursor_row(), 14);
        EXPECT_EQ(run.backend.keys_left(), 1u) << "a key typed after the choice waits for the chapter";
    }
}

TEST(MainMenu, TitleShownWhenStartedByAPersonSkippedAfterAChapter)
{
    {
        // A letter typed during the title's pause is taken by the menu at once.
        test::Run run("x");
        test::ScreenLog log(run);
        EXPECT_EQ(test::run_until_end([&] { main_menu_program(run.con); }), 0);
        EXPECT_EQ(run.backend.pauses, 1);
        EXPECT_EQ(run.backend.paused_ms, 5000);
        // A single logged screen, already the menu, means that the title pauses without reading a
        // key.
        ASSERT_EQ(log.screens.size(), 1u);
        EXPECT_TRUE(has_text(log.screens[0], 28, 4, "Chapter 2 - The Parts of Speech"));
    }
    {
        test::Run run("x");
        EXPECT_EQ(test::run_until_end([&] { main_menu_program_after_chapter(run.con); }), 0);
        EXPECT_EQ(run.backend.pauses, 0);
        EXPECT_EQ(run.backend.keys_read, 1);
    }
}

TEST(MainMenu, FailedStartShowsWhyUntilMThenTheMenuAgain)
{
    struct Case {
        int error;
        const char* line;
    };
    // The expected line is the program's name, a colon and the system's text for the error number.
    const Case cases[] = {
        {ENOENT, "interjection: No such file or directory"},
        {ENOEXEC, "interjection: Exec format error"},
    };
    for (const Case& c : cases) {
        // e starts the chapter and fails, x and C are read on the error screen, and m leads back
        // to the menu, which then waits with no keys left. The x matters most, since on the menu
        // it would mean EXIT.
        test::Run run("exCm");
        install(run, {"interjection"});
        run.backend.start_errno = c.error;
        test::ScreenLog log(run);
        test::run_until_end([&] { run_main_menu(run.con); });
        const ScriptedBackend& st = run.backend;
        EXPECT_EQ(st.starts, 1);
        EXPECT_EQ(st.reports, 1);
        EXPECT_STREQ(st.report_line.data(), c.line);

        // The menu, the error screen while x and C are ignored, the menu again.
        ASSERT_EQ(log.screens.size(), 5u);
        const Screen& error = log.screens[1];
        EXPECT_TRUE(has_text(error, 35, 12, "Loading the interjection . . .  .", green, blue));
        EXPECT_TRUE(has_text(error, 35, 17, c.line, green, blue));
        EXPECT_TRUE(has_text(error, 35, 19, "Type M for the MAIN MENU.  ", green, blue));
        EXPECT_TRUE(test::row_background(error, 25, blue));
        EXPECT_TRUE(test::same_screen(log.screens[2], error));
        EXPECT_TRUE(test::same_screen(log.screens[3], error));
        EXPECT_TRUE(test::same_screen(log.screens[4], log.screens[0]));
        // A failed start does not take the chapter off the menu, so it can be chosen again.
        EXPECT_TRUE(has_text(log.screens[4], 28, 6, interjection_line.text, white, red));
    }
}

}  // namespace
