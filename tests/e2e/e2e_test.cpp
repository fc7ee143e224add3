// The built programs in a pseudo-terminal: what a student sees and what the
// terminal is left in on every way out.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace {

using e2e::has_text;
using e2e::modes_restored;
using e2e::screen_given_back;
using e2e::Options;
using e2e::Session;

// Time limit in milliseconds for waits that span the title screen. Its pause alone takes five
// seconds, so the rest is slack for a slow machine.
constexpr int title_and_pause_ms = 15000;

// Base options for a session. Tests change single fields of the result before starting the program
// with it.
Options program(const char* path, std::string term = "xterm-256color")
{
    Options o;
    o.program = path;
    o.term = std::move(term);
    return o;
}

::testing::AssertionResult row_is_blank(const Session& s, int row, int bg, int last_column = 80)
{
    // Stops at the first cell that is not a blank on the wanted background and names it, so a
    // failure says where the row went wrong.
    for (int c = 1; c <= last_column; ++c)
        if (s.text_at(c, row, 1) != " " || s.bg(c, row) != bg)
            return ::testing::AssertionFailure() << "row " << row << " column " << c << " is \""
                                                 << s.text_at(c, row, 1) << "\" on " << s.bg(c, row);
    return ::testing::AssertionSuccess();
}

// Doubles as the signal that the program now waits for a letter. Most tests call it before sending
// keys, because until then the title may still be showing.
bool wait_for_contents(Session& s)
{
    return s.wait_for_text(28, 4, "Table of Contents", title_and_pause_ms);
}

// A file that cannot be opened gives an empty string, so a missing record fails in the comparison
// that follows and not here.
std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---- Title and Table of Contents, on a 16-colour and an 8-colour terminal ----

class Colours : public ::testing::TestWithParam<const char*> {};

// Follows the real start: the title first, then, with no key sent, the Table of Contents once the
// pause is over. The same colours are expected on the three terminal types.
TEST_P(Colours, TitleThenTableOfContentsInExactColours)
{
    Session s(program(INTERJECTION_PATH, GetParam()));
    ASSERT_TRUE(s.wait_for_text(5, 4, "***************"));
    EXPECT_TRUE(has_text(s, 5, 4, "***************", 4, 1));
    EXPECT_TRUE(has_text(s, 12, 2, "*", 4, 1));
    // The search starts at index 15, which is column 16, to skip the star of the cross in column
    // 12. Adding 1 turns the index into a column.
    int star = static_cast<int>(s.row_text(6).find('*', 15)) + 1;  // the first block letter
    EXPECT_EQ(s.fg(star, 6), 15);
    EXPECT_EQ(s.bg(star, 6), 1);
    EXPECT_TRUE(row_is_blank(s, 1, 1));
    EXPECT_TRUE(row_is_blank(s, 25, 1));
    EXPECT_EQ(s.fg(50, 24), 4);
    EXPECT_EQ(s.cursor_column(), 75);
    EXPECT_EQ(s.cursor_row(), 24);

    ASSERT_TRUE(wait_for_contents(s)) << s.text();
    EXPECT_TRUE(has_text(s, 28, 4, "Table of Contents  ", 0, 4));
    EXPECT_TRUE(has_text(s, 28, 6, "Page 55   - Interjections defined     ", 15, 4));
    EXPECT_TRUE(has_text(s, 28, 17, "Page A-24 - Extra Exercise #24        ", 15, 4));
    // Twelve entries: A stands on row 6 and L on row 17, each letter in yellow beside its white
    // text.
    for (int row = 6; row <= 17; ++row)
        EXPECT_TRUE(has_text(s, 22, row, std::string(1, static_cast<char>('A' + row - 6)), 14, 4));
    for (int row : {18, 19, 20, 24, 25})
        EXPECT_TRUE(row_is_blank(s, row, 4)) << row;
    // The prompt on row 22 sits in a blue band, with a blank blue row above and below it and red
    // outside.
    EXPECT_TRUE(row_is_blank(s, 21, 1));
    EXPECT_TRUE(row_is_blank(s, 23, 1));
    EXPECT_TRUE(has_text(s, 22, 22, "Type the letter of your choice.   ", 2, 1));
    // The prompt has 34 characters from column 22, blanks included, so the cursor waits on column
    // 56.
    EXPECT_EQ(s.cursor_column(), 56);
    EXPECT_EQ(s.cursor_row(), 22);
    EXPECT_TRUE(s.cursor_visible());
}

// The types differ in how many colours they offer, and so in how the bright ones have to be
// produced.
INSTANTIATE_TEST_SUITE_P(Terminals, Colours, ::testing::Values("xterm-256color", "xterm", "linux"));

TEST(ColourPairs, FewPairsStillShowEveryScreenInItsColours)
{
    // An 8-colour terminal with only 5 usable colour pairs: colours are set
    // directly, so every screen still shows in its exact colours.
    e2e::TempDir dir;
    // The entry inherits from xterm and lowers the pair count to 6, of which pair 0 is the
    // terminal's default. The count must come before the use clause, because the first value given
    // for a capability wins.
    std::string source = dir.path() + "/few.src";
    std::ofstream(source) << "xterm-few-pairs|xterm with few colour pairs, pairs#6, use=xterm,\n";
    // Compiles the entry into the temporary directory with the system's tic, which must be
    // installed for the test to pass. TERMINFO then points the program there.
    std::string compile = "tic -o '" + dir.path() + "' '" + source + "'";
    ASSERT_EQ(std::system(compile.c_str()), 0);
    Options o = program(INTERJECTION_PATH, "xterm-few-pairs");
    o.env = {{"TERMINFO", dir.path()}};
    Session s(o);
    ASSERT_TRUE(s.wait_for_text(5, 4, "***************"));
    EXPECT_TRUE(has_text(s, 5, 4, "***************", 4, 1));
    // The second round returns to the contents and opens the page again. Together the two screens
    // use more colour combinations than there are pairs, so colours lost on a later screen would
    // show here.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(wait_for_contents(s)) << s.text();
        EXPECT_TRUE(has_text(s, 28, 4, "Table of Contents  ", 0, 4));
        EXPECT_TRUE(has_text(s, 28, 6, "Page 55   - Interjections defined     ", 15, 4));
        EXPECT_TRUE(has_text(s, 22, 6, "A", 14, 4));
        EXPECT_TRUE(has_text(s, 22, 22, "Type the letter of your choice.   ", 2, 1));
        s.send("a");
        ASSERT_TRUE(s.wait_for_text(15, 16, "An ")) << s.text();
        EXPECT_TRUE(has_text(s, 11, 16, "2g.", 14, 1));
        EXPECT_TRUE(has_text(s, 15, 16, "An ", 15, 1));
        EXPECT_TRUE(has_text(s, 18, 16, "interjection", 4, 1));
        EXPECT_TRUE(has_text(s, 11, 18, "Oops!", 2, 1));
        EXPECT_TRUE(has_text(s, 23, 24, "Type N for NEXT page;  I for INDEX.  ", 2, 1));
        s.send("i");
    }
}

TEST(Preposition, StartsWithTitleThenItsTableOfContents)
{
    Session s(program(PREPOSITION_PATH));
    ASSERT_TRUE(s.wait_for_text(5, 4, "***************"));
    ASSERT_TRUE(wait_for_contents(s)) << s.text();
    // The thirteenth entry, on row 18. Its letter is expected in white, unlike the yellow letters
    // of the interjection contents.
    EXPECT_TRUE(has_text(s, 22, 18, "M", 15, 4));
    EXPECT_TRUE(has_text(s, 22, 22, "Type the letter of your choice.   ", 2, 1));
}

// ---- Keys ----

TEST(Keys, LetterTypedDuringTitleOpensItsEntryAtOnce)
{
    Session s(program(INTERJECTION_PATH));
    ASSERT_TRUE(s.wait_for_text(5, 4, "***************"));
    s.send("a");
    // No further key: the letter kept from the pause answers the prompt.
    ASSERT_TRUE(s.wait_for_text_anywhere("Part E  -  Interjection", title_and_pause_ms)) << s.text();
    EXPECT_TRUE(has_text(s, 23, 24, "Type N for NEXT page;  I for INDEX.  ", 2, 1));
}

// Special keys arrive as an escape followed by characters, some of them letters the menu accepts.
// They have to be swallowed whole, or the up arrow would open entry A.
TEST(Keys, KeysWithoutCharacterAndCtrlCDoNothing)
{
    Session s(program(INTERJECTION_PATH));
    ASSERT_TRUE(wait_for_contents(s));
    std::string before = s.text();
    // Up-arrow in both cursor modes, Home, F1, F5, a ctrl-arrow and Ctrl-C:
    // their final letters (A, H, P) are Table of Contents entries.
    for (const char* key : {"\x1b[A", "\x1bOA", "\x1b[H", "\x1bOH", "\x1bOP", "\x1b[15~", "\x1b[1;5A",
                            "\x1b[1;2H", "\x03"})
        s.send(key);
    // Nothing is supposed to change, so there is no text to wait for. A fixed quiet time gives a
    // wrong reaction the chance to appear.
    s.settle(300);
    EXPECT_TRUE(s.running());
    EXPECT_EQ(s.text(), before);
    EXPECT_EQ(s.cursor_column(), 56);
    // The keys after them still arrive as they should.
    s.send("g");
    // Shows that the input is not stuck in the middle of an escape sequence and that Ctrl-C did
    // not end the program.
    EXPECT_TRUE(s.wait_for_text_anywhere("The following is a list of footnotes.")) << s.text();
}

// ---- Ways out ----

// Also with the alternate screen, which the exit leaves: the terminal's own
// screen is then made blank blue.
class Exit : public ::testing::TestWithParam<bool> {};

// The exit has to give back the terminal modes and the screen, and also leave the blue screen
// visible. The parameter runs this with and without the alternate screen.
TEST_P(Exit, LeavesBlankBlueScreenAndStatusZero)
{
    Options o = program(INTERJECTION_PATH);
    o.alternate_screen = GetParam();
    Session s(o);
    ASSERT_TRUE(wait_for_contents(s));
    s.send("i");
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(e2e::describe_status(*status), "exit 0");
    for (int row = 1; row <= 25; ++row)
        ASSERT_TRUE(row_is_blank(s, row, 1)) << s.text();
    EXPECT_EQ(s.cursor_column(), 1);
    EXPECT_EQ(s.cursor_row(), 1);
    EXPECT_TRUE(modes_restored(s));
    EXPECT_TRUE(screen_given_back(s));
}

INSTANTIATE_TEST_SUITE_P(Screens, Exit, ::testing::Bool());

// The program is copied to a temporary directory next to a helper named KAV.EXE, which writes down
// how it was started and exits with 7.
TEST(MainMenu, ReplacesTheProgramWithArgumentsAndEnvironment)
{
    e2e::TempDir dir;
    std::string copy = dir.copy_in(INTERJECTION_PATH, "interjection");
    dir.copy_in(KAV_STANDIN_PATH, "KAV.EXE");
    Options o = program(copy.c_str());
    std::string record = dir.path() + "/record";
    o.env = {{"KAV_RECORD", record}, {"KAV_PROBE", "inherited"}};
    Session s(o);
    ASSERT_TRUE(wait_for_contents(s));
    s.send("h");
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(e2e::describe_status(*status), "exit 7");
    // The same process number shows that the menu replaces the program instead of running as its
    // child. The echo and icanon flags show that the terminal was back in line mode before the
    // start.
    EXPECT_EQ(read_file(record), "argc=1\nargv[0]=KAV.EXE\npid=" + std::to_string(s.pid()) +
                                     "\nprobe=inherited\necho=1 icanon=1\n");
    EXPECT_NE(s.output().find("Loading Main Menu . . .  ."), std::string::npos);
}

// The directory holds the copied program alone, so the start of KAV.EXE must fail.
TEST(MainMenu, MissingProgramReportsAndExitsWithZero)
{
    e2e::TempDir dir;
    std::string copy = dir.copy_in(INTERJECTION_PATH, "interjection");
    Session s(program(copy.c_str()));
    ASSERT_TRUE(wait_for_contents(s));
    EXPECT_TRUE(has_text(s, 22, 13, "H", 14, 4));
    s.send("h");
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(e2e::describe_status(*status), "exit 0");
    // The line stays readable: it is written again after the terminal is back.
    std::size_t given_back = s.output().rfind("\x1b[?1049l");
    // The search for the message begins at the last switch back from the alternate screen. A copy
    // written before that switch would vanish with that screen and does not count.
    ASSERT_NE(given_back, std::string::npos);
    EXPECT_NE(s.output().find("KAV: No such file or directory", given_back), std::string::npos);
    EXPECT_TRUE(modes_restored(s));
}

class StopSignal : public ::testing::TestWithParam<int> {};

// After cleaning up, the program must still die of the signal instead of exiting with a status, so
// that a shell or parent process sees the true cause.
TEST_P(StopSignal, RestoresTerminalAndDiesOfTheSignal)
{
    Session s(program(INTERJECTION_PATH));
    ASSERT_TRUE(wait_for_contents(s));
    // Remembers how much had been output before the signal, so the later check can tell what was
    // written in response to it.
    std::size_t mark = s.output().size();
    s.signal(GetParam());
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFSIGNALED(*status)) << e2e::describe_status(*status);
    EXPECT_EQ(WTERMSIG(*status), GetParam());
    EXPECT_TRUE(modes_restored(s));
    EXPECT_TRUE(screen_given_back(s, mark));
}

INSTANTIATE_TEST_SUITE_P(FromOutside, StopSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT));

// The limit of two seconds is shorter than the five-second pause, so a program that handled the
// signal only after the pause would fail.
TEST(StopSignal, DuringTitlePauseEndsAtOnce)
{
    Session s(program(INTERJECTION_PATH));
    ASSERT_TRUE(s.wait_for_text(5, 4, "***************"));
    s.signal(SIGTERM);
    auto status = s.wait_exit(2000);
    ASSERT_TRUE(status.has_value()) << "the pause held the signal back";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << e2e::describe_status(*status);
    EXPECT_TRUE(modes_restored(s));
}

TEST(EndOfInput, ClosedTerminalEndsWithStatusOne)
{
    // With hang-ups ignored, as under nohup, the closed terminal shows as
    // input that can no longer come.
    e2e::TempDir dir;
    Options o = program(INTERJECTION_PATH);
    // Left at its default, the hang-up signal would end the program before it could notice the end
    // of its input.
    o.ignored_signals = {SIGHUP};
    // The message goes to a file because the terminal is closed by the time it is written.
    o.stderr_path = dir.path() + "/stderr";
    Session s(o);
    ASSERT_TRUE(wait_for_contents(s));
    s.hang_up();
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value()) << "still running after its terminal closed";
    EXPECT_EQ(e2e::describe_status(*status), "exit 1");
    std::string errors = read_file(o.stderr_path);
    // Exactly one line break: the loss is reported once and not again for each further attempt to
    // read.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("no more input"), std::string::npos) << errors;
}

// Pairs the key that makes the probe crash with the signal it must die of.
class Crash : public ::testing::TestWithParam<std::pair<char, int>> {};

// These signals come from inside the program, so the terminal has to be put back by whatever
// catches the crash, and the process must still end with the same signal for its parent to see.
TEST_P(Crash, RestoresTerminalAndDiesOfTheSignal)
{
    Options o = program(CRASH_PROBE_PATH);
    o.alternate_screen = true;
    Session s(o);
    ASSERT_TRUE(s.wait_for_text(10, 5, "crash probe ready"));
    std::size_t mark = s.output().size();
    s.send(std::string(1, GetParam().first));
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFSIGNALED(*status)) << e2e::describe_status(*status);
    EXPECT_EQ(WTERMSIG(*status), GetParam().second);
    EXPECT_TRUE(modes_restored(s));
    EXPECT_TRUE(screen_given_back(s, mark));
    // A cursor left hidden would stay hidden in the shell after the crash, so it is checked apart
    // from the modes.
    EXPECT_TRUE(s.cursor_visible());
    // Back on the normal screen, which the probe never drew on.
    EXPECT_EQ(s.text().find("crash probe ready"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(FatalSignals, Crash,
                         ::testing::Values(std::pair{'s', SIGSEGV}, std::pair{'b', SIGBUS},
                                           std::pair{'f', SIGFPE}, std::pair{'i', SIGILL},
                                           std::pair{'a', SIGABRT}));

// ---- Refusals before anything is drawn ----

struct Refusal {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from case to case.
    const char* name;
    bool stdin_is_terminal;
    bool stdout_is_terminal;
    const char* term;
    // Part of the expected line. The test looks for it anywhere in the output.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class Refused : public ::testing::TestWithParam<Refusal> {};

// The limit of three seconds is below the length of the title pause, so a program that started its
// show before refusing would not finish in time.
TEST_P(Refused, OneLineAndStatusTwo)
{
    const Refusal& r = GetParam();
    Options o = program(INTERJECTION_PATH, r.term);
    o.stdin_is_terminal = r.stdin_is_terminal;
    o.stdout_is_terminal = r.stdout_is_terminal;
    Session s(o);
    auto status = s.wait_exit(3000);
    ASSERT_TRUE(status.has_value()) << "not refused at once";
    EXPECT_EQ(e2e::describe_status(*status), "exit 2");
    std::string out = s.output();
    EXPECT_NE(out.find(r.message), std::string::npos) << out;
    // Without an escape character in the output, no screen control was sent, so the terminal stays
    // as it was found.
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << "drew on the terminal: " << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

INSTANTIATE_TEST_SUITE_P(
    BeforeDrawing, Refused,
    ::testing::Values(Refusal{"stdin", false, true, "xterm", "standard input is not a terminal"},
                      Refusal{"stdout", true, false, "xterm", "standard output is not a terminal"},
                      Refusal{"unset", true, true, "", "TERM is not set"},
                      Refusal{"unknown", true, true, "no-such-terminal",
                              "unknown terminal type \"no-such-terminal\""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Terminal size ----

TEST(Size, SmallTerminalShowsNoticeUntilLargeEnoughAndKeepsKeys)
{
    Options o = program(INTERJECTION_PATH);
    // Both dimensions are below the 80 by 25 the program needs.
    o.columns = 70;
    o.rows = 20;
    Session s(o);
    ASSERT_TRUE(s.wait_for_text_anywhere("80 columns")) << s.text();
    EXPECT_NE(s.text().find("25 rows"), std::string::npos) << s.text();
    s.send("g");  // waits while the notice shows
    s.settle(300);
    EXPECT_NE(s.text().find("80 columns"), std::string::npos);

    s.resize(80, 25);
    // The g sent during the notice must still be waiting when the contents appear and open the
    // footnotes without another key. The long limit covers the title and its pause.
    ASSERT_TRUE(s.wait_for_text_anywhere("The following is a list of footnotes.", title_and_pause_ms))
        << s.text();
    EXPECT_TRUE(has_text(s, 27, 15, "R", 14, 4));
}

// The grid keeps its 80 by 25 size in a larger terminal. Columns 81 to 100 must stay blank at
// every height, including the five extra rows.
TEST(Size, ResizeRepaintsGridAtTopLeftOfLargerTerminal)
{
    Session s(program(INTERJECTION_PATH));
    ASSERT_TRUE(wait_for_contents(s));
    s.resize(100, 30);
    s.settle(300);
    EXPECT_TRUE(has_text(s, 28, 4, "Table of Contents  ", 0, 4));
    EXPECT_TRUE(has_text(s, 22, 22, "Type the letter of your choice.   ", 2, 1));
    EXPECT_TRUE(row_is_blank(s, 25, 4));
    for (int row = 1; row <= 30; ++row)
        EXPECT_EQ(s.text_at(81, row, 20), std::string(20, ' ')) << row;
    // A background of -1 is the terminal's own default, so the blue or red of the page must not
    // spill past column 80.
    EXPECT_EQ(s.bg(90, 10), -1);
    EXPECT_EQ(s.cursor_column(), 56);
    EXPECT_EQ(s.cursor_row(), 22);

    // Shrinking brings the notice up in the middle of a prompt, and growing again must bring back
    // the full contents without a key.
    s.resize(60, 20);
    ASSERT_TRUE(s.wait_for_text_anywhere("80 columns")) << s.text();
    s.resize(80, 25);
    ASSERT_TRUE(s.wait_for_text(28, 4, "Table of Contents")) << s.text();
    EXPECT_TRUE(has_text(s, 28, 6, "Page 55   - Interjections defined     ", 15, 4));
}

}  // namespace
