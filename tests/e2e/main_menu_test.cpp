// The main menu program in a pseudo-terminal, laid out as installed: the
// chapters and the menu in one folder, KAV.EXE a link to the menu.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <tuple>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace {

using e2e::has_text;
using e2e::Options;
using e2e::Session;

using enum ConsoleColour;
// Limit for waits that span the title screen, which pauses for five seconds; waits without a title
// use the default limit.
constexpr int title_and_pause_ms = 15000;
constexpr std::string_view legend = "(C) 1988, Vorandel Morev.";
constexpr std::string_view heading = "Chapter 2 - The Parts of Speech";

// A folder holding the menu as grammar-tutorial with KAV.EXE beside it.
struct Install {
    e2e::TempDir dir;
    Install()
    {
        add(MAIN_MENU_PATH, "grammar-tutorial");
        // The link's target is relative, so it is looked up in the link's own folder and leads to
        // the copy made just before.
        std::filesystem::create_symlink("grammar-tutorial", path("KAV.EXE"));
    }
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    std::string add(const std::string& from, const std::string& name) const
    {
        return dir.copy_in(from, name);
    }
};

// A chapter starts the menu with the bare name KAV.EXE as argv[0], and the menu then skips its
// title. Passing true imitates that start; passing false leaves argv[0] alone and the title is
// shown.
Options menu_options(const Install& in, bool from_chapter)
{
    Options o;
    o.program = in.path("KAV.EXE");
    if (from_chapter)
        o.argv0 = "KAV.EXE";
    return o;
}

// The program the process runs now, by its file's name.
std::string running_program(const Session& s)
{
    std::error_code error;
    // The exe link names the file after symbolic links are followed, so a menu started as KAV.EXE
    // reads as grammar-tutorial. The error code form does not throw when the process has already
    // ended.
    auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(s.pid()) + "/exe", error);
    return error ? std::string("(gone)") : exe.filename().string();
}

// The process has started no other process that is still there.
bool no_children(const Session& s)
{
    std::string pid = std::to_string(s.pid());
    // Linux lists the child process ids of one thread here, and the main thread's id equals the
    // process id. An empty list leaves rest empty.
    std::ifstream in("/proc/" + pid + "/task/" + pid + "/children");
    std::string rest;
    in >> rest;
    return rest.empty();
}

// Gives the whole file, or an empty string if it cannot be opened.
std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

::testing::AssertionResult menu_lists(const Session& s, std::string_view letters)
{
    // Entries stand in column 22 from row 6 down, one row each and in the order of the letters.
    // For "CEX" that is C on row 6, E on row 7 and X on row 8, and row 9 must be blank in that
    // column so that no further entry goes unnoticed. The first mismatch is returned with its own
    // message.
    auto shown = has_text(s, 28, 4, heading, black, red);
    if (!shown)
        return shown;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        int row = 6 + static_cast<int>(i);
        auto letter = has_text(s, 22, row, std::string(1, letters[i]), yellow, red);
        if (!letter)
            return letter;
    }
    if (s.text_at(22, 6 + static_cast<int>(letters.size()), 1) != " ")
        return ::testing::AssertionFailure() << "more entries than " << letters << "\n" << s.text();
    return has_text(s, 22, 22, "Type the letter of your choice.", green, blue);
}

::testing::AssertionResult left_blank_blue(Session& s)
{
    // Waiting for the exit comes first, so that the cells compared below are the final screen and
    // the terminal modes are those the program left behind.
    auto status = s.wait_exit();
    if (!status || e2e::describe_status(*status) != "exit 0")
        return ::testing::AssertionFailure()
               << (status ? e2e::describe_status(*status) : "still running");
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            if (s.text_at(column, row, 1) != " " || s.bg(column, row) != blue)
                return ::testing::AssertionFailure() << "not blank blue at (" << column << ", "
                                                     << row << ")\n"
                                                     << s.text();
    return e2e::modes_restored(s);
}

TEST(MainMenuProgram, StartedByAPersonShowsTheTitleThenTheMenu)
{
    Install in;
    Session s(menu_options(in, false));
    ASSERT_TRUE(s.wait_for_text(50, 24, legend)) << s.text();
    EXPECT_TRUE(has_text(s, 5, 4, "***************", red, blue));
    ASSERT_TRUE(s.wait_for_text(28, 4, heading, title_and_pause_ms)) << s.text();
    EXPECT_TRUE(menu_lists(s, "X")) << "no chapter beside it";
    EXPECT_TRUE(has_text(s, 28, 6, "EXIT      - Leave the tutorial", white, red));
    s.send("x");
    EXPECT_TRUE(left_blank_blue(s));
}

// Chapter → menu → the other chapter → menu → EXIT, all in one process.
TEST(MainMenuProgram, ChaptersAndMenuReplaceEachOtherInOneProcess)
{
    Install in;
    Options o;
    o.program = in.add(INTERJECTION_PATH, "interjection");
    in.add(PREPOSITION_PATH, "preposition");
    Session s(o);
    ASSERT_TRUE(s.wait_for_text(28, 4, "Table of Contents", title_and_pause_ms)) << s.text();
    EXPECT_EQ(running_program(s), "interjection");

    s.send("h");
    bool title_seen = false;
    ASSERT_TRUE(s.wait_until([&] {
        // Looked at on every poll and remembered, because a title that came and went would no
        // longer be on the screen when the heading appears.
        title_seen = title_seen || s.text_at(50, 24, 25) == legend;
        return s.text_at(28, 4, static_cast<int>(heading.size())) == heading;
    }));
    s.settle();
    EXPECT_FALSE(title_seen) << "a menu started by a chapter skips the title";
    // C is the preposition chapter, E the interjection chapter and X the exit; both chapters were
    // copied in beside the menu.
    EXPECT_TRUE(menu_lists(s, "CEX"));
    EXPECT_EQ(running_program(s), "grammar-tutorial");

    s.send("c");
    // Unlike the menu, a chapter started from the menu does show the title first.
    ASSERT_TRUE(s.wait_for_text(50, 24, legend)) << s.text();
    ASSERT_TRUE(s.wait_for_text(28, 4, "Table of Contents", title_and_pause_ms)) << s.text();
    EXPECT_TRUE(has_text(s, 28, 6, "Page 44  -  Prepositions defined", yellow, red));
    EXPECT_EQ(running_program(s), "preposition");

    s.send("i");
    ASSERT_TRUE(s.wait_for_text(28, 4, heading)) << s.text();
    EXPECT_TRUE(menu_lists(s, "CEX"));
    EXPECT_EQ(running_program(s), "grammar-tutorial");
    // The process id has stayed the same while the program changed three times, and no child is
    // left: each program replaced the one before it instead of running under it.
    EXPECT_TRUE(no_children(s));

    s.send("x");
    EXPECT_TRUE(left_blank_blue(s));
}

TEST(MainMenuProgram, ChapterNotInstalledHasNoEntryAndItsLetterDoesNothing)
{
    Install in;
    in.add(PREPOSITION_PATH, "preposition");
    Session s(menu_options(in, true));
    ASSERT_TRUE(s.wait_for_text(28, 4, heading)) << s.text();
    EXPECT_TRUE(menu_lists(s, "CX"));
    // The text is kept before the key, since a letter without an entry must leave the whole screen
    // unchanged.
    std::string before = s.text();
    s.send("e");
    s.settle(300);
    EXPECT_EQ(s.text(), before);
    EXPECT_EQ(running_program(s), "grammar-tutorial");
    s.send("x");
    EXPECT_TRUE(left_blank_blue(s));
}

TEST(MainMenuProgram, FailedChapterStartShowsWhyThenTheMenuAgain)
{
    Install in;
    // Executable, but its interpreter is missing: the exec itself fails.
    std::string broken = in.path("interjection");
    // The temporary stream closes at the end of this statement. That matters because Linux refuses
    // to execute a file still open for writing, which would give a different error from the one
    // expected here.
    std::ofstream(broken) << "#!/nonexistent/interpreter\n";
    ASSERT_EQ(chmod(broken.c_str(), 0755), 0);
    Options o = menu_options(in, true);
    // Standard error goes to a file, so the line written there can be checked apart from the same
    // message on the screen.
    o.stderr_path = in.path("stderr");
    Session s(o);
    ASSERT_TRUE(s.wait_for_text(28, 4, heading)) << s.text();
    EXPECT_TRUE(menu_lists(s, "EX"));

    s.send("e");
    ASSERT_TRUE(s.wait_for_text(35, 19, "Type M for the MAIN MENU.")) << s.text();
    EXPECT_TRUE(has_text(s, 35, 12, "Loading the interjection . . .  .", green, blue));
    EXPECT_TRUE(has_text(s, 35, 17, "interjection: No such file or directory", green, blue));
    s.send("m");
    ASSERT_TRUE(s.wait_for_text(28, 4, heading)) << s.text();
    EXPECT_TRUE(menu_lists(s, "EX"));

    s.send("x");
    EXPECT_TRUE(left_blank_blue(s));
    EXPECT_EQ(read_file(in.path("stderr")), "interjection: No such file or directory\n");
}

// ---- An end while the terminal takes no output ----

// The program is blocked in write(): the terminal takes nothing.
bool blocked_in_write(const Session& s)
{
    // For a blocked process the file begins with the number of its system call. If it says
    // "running" instead, the extraction fails and stores 0, and if it is empty the -1 stays;
    // neither equals SYS_write.
    std::istringstream in(read_file("/proc/" + std::to_string(s.pid()) + "/syscall"));
    long number = -1;
    in >> number;
    return number == SYS_write;
}

struct HandOff {
    const char* name;
    bool from_menu;  // the menu program rather than a chapter
    const char* key;
};

// How the program is ended: a signal, or the terminal hanging up with
// hang-up signals ignored (only the terminal tells) or not.
struct Ending {
    const char* name;
    int sig;  // 0: a hang-up
    bool hang_ups_ignored;
};

// GoogleTest finds these by argument-dependent lookup, so they must stay in the namespace of the
// two types. They make a failure show the case's name instead of its bytes.
void PrintTo(const HandOff& h, std::ostream* out) { *out << h.name; }
void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

class BlockedHandOff : public ::testing::TestWithParam<std::tuple<HandOff, Ending>> {};

// Nothing is started after the end and nothing waits for the terminal: the
// program ends as in any other wait.
TEST_P(BlockedHandOff, EndsTheProgramAndStartsNothing)
{
    const auto& [hand_off, ending] = GetParam();
    Install in;
    // The chapter is installed for the menu cases too; without it the menu has no E entry and the
    // key "e" would start nothing.
    in.add(INTERJECTION_PATH, "interjection");
    Options o = menu_options(in, true);
    if (!hand_off.from_menu)
        o.program = in.path("interjection");
    if (ending.hang_ups_ignored)
        o.ignored_signals = {SIGHUP};
    o.stderr_path = in.path("stderr");
    Session s(o);
    if (hand_off.from_menu)
        ASSERT_TRUE(s.wait_for_text(28, 4, heading)) << s.text();
    else
        ASSERT_TRUE(s.wait_for_text(28, 4, "Table of Contents", title_and_pause_ms)) << s.text();

    // Output is held before the key is sent, so the screen written on the way to the next program,
    // or to the exit, has nowhere to go and the program blocks.
    s.hold_output(true);
    s.send(hand_off.key);
    // The end must arrive during the blocked write; sent earlier, it would test an ordinary wait
    // for a key.
    ASSERT_TRUE(s.wait_until([&] { return blocked_in_write(s); }, 3000)) << "not blocked on output";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (ending.sig != 0)
        s.signal(ending.sig);
    else
        s.hang_up();
    // Output is still held here, so the program has to end without its screen being taken. A
    // program started in its place would have the same process id, and the failure message names
    // it.
    auto status = s.wait_exit(3000);
    ASSERT_TRUE(status.has_value()) << "still running, as " << running_program(s);
    if (ending.sig != 0) {
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == ending.sig) << e2e::describe_status(*status);
        // Output is let through again before the terminal modes are compared.
        s.hold_output(false);
        // A hang-up can end the program in two ways: by SIGHUP itself, or by finding the terminal
        // gone, which gives status 1 and exactly one line on standard error. With SIGHUP ignored,
        // only the second is accepted.
        EXPECT_TRUE(e2e::modes_restored(s));
    } else if (ending.hang_ups_ignored || !WIFSIGNALED(*status)) {
        EXPECT_EQ(e2e::describe_status(*status), "exit 1");
        std::string errors = read_file(o.stderr_path);
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find("no more input"), std::string::npos) << errors;
    } else {
        EXPECT_EQ(WTERMSIG(*status), SIGHUP) << e2e::describe_status(*status);
    }
}

// Four hand-offs combined with four endings give 16 tests.
INSTANTIATE_TEST_SUITE_P(
    Ends, BlockedHandOff,
    ::testing::Combine(::testing::Values(HandOff{"chapter_to_menu", false, "h"}, HandOff{"chapter_exit", false, "i"},
                                         HandOff{"menu_to_chapter", true, "e"}, HandOff{"menu_exit", true, "x"}),
                       ::testing::Values(Ending{"TERM", SIGTERM, false}, Ending{"INT", SIGINT, false},
                                         Ending{"hang_up", 0, false}, Ending{"hang_up_ignored", 0, true})),
    [](const auto& info) {
        // Joins both names, as in chapter_to_menu_TERM. GoogleTest accepts only letters, digits
        // and underscores here, and each name must be unique.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
