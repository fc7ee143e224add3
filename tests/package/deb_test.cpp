// The Debian package on this machine: installed with dpkg, the installed
// interjection started from PATH and walked through the main menu to the
// preposition chapter and back, each step an exec in the same process, then
// removed with every file it installed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"
#include "tests/package/installed.h"

namespace {

using e2e::has_text;
using e2e::Session;
using installed::run;

using enum ConsoleColour;
const std::string programs = "/usr/libexec/grammar-tutorial/";

bool exists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// The first `name` on PATH, as a shell finds it.
std::string on_path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
            return folder + "/" + name;
    return "";
}

// Leaves the machine without the package, whatever the test did, and
// AppStream's catalogue of it without the tutorial.
struct Removal {
    ~Removal()
    {
        run("dpkg --purge grammar-tutorial");
        run("appstreamcli refresh-cache --force");
    }
};

// The installed tutorial as the desktop sees it: AppStream finds the
// component in the system's metainfo, its launchable entry in the
// applications folder and that entry's icon, which the hicolor theme holds
// in every size; the commands the entry starts are on PATH.
::testing::AssertionResult desktop_finds_tutorial()
{
    const std::string id = installed::app_id;
    std::string details;
    run("appstreamcli refresh-cache --force");
    if (run("appstreamcli get --details " + id, &details) != 0)
        return ::testing::AssertionFailure() << "AppStream does not find " << id << ":\n" << details;
    if (details.find("Icon: " + id + "\n") == std::string::npos)
        return ::testing::AssertionFailure() << "AppStream finds no icon for " << id << ":\n" << details;
    for (const std::string& icon : installed::icon_files())
        if (!exists("/usr/" + icon))
            return ::testing::AssertionFailure() << "/usr/" << icon << " not installed";
    for (const std::string& command : installed::commands())
        if (on_path(command) != "/usr/bin/" + command)
            return ::testing::AssertionFailure() << command << " not on PATH";
    return ::testing::AssertionSuccess();
}

// The main menu with both chapters and EXIT, in the chapters' colours.
::testing::AssertionResult shows_menu(Session& s)
{
    // The heading, since the Tables of Contents end on the same prompt.
    if (!s.wait_for_text(28, 4, "Chapter 2 - The Parts of Speech"))
        return ::testing::AssertionFailure() << "no menu:\n" << s.text();
    struct Line {
        int column, row;
        ConsoleColour fg, bg;
        const char* text;
    } lines[] = {
        {28, 4, black, red, "Chapter 2 - The Parts of Speech"},
        {22, 6, yellow, red, "C"},
        {28, 6, white, red, "Part C    - The preposition"},
        {22, 7, yellow, red, "E"},
        {28, 7, white, red, "Part E    - The interjection"},
        {22, 8, yellow, red, "X"},
        {28, 8, white, red, "EXIT      - Leave the tutorial"},
        {22, 22, green, blue, "Type the letter of your choice."},
    };
    for (const Line& line : lines)
        if (auto shown = has_text(s, line.column, line.row, line.text, line.fg, line.bg); !shown)
            return shown;
    return ::testing::AssertionSuccess();
}

// Process `pid` now runs `program`, itself and no child.
::testing::AssertionResult runs(const Session& s, const std::string& program)
{
    std::string found = installed::program_of(s.pid());
    if (found != programs + program)
        return ::testing::AssertionFailure() << "process " << s.pid() << " runs \"" << found << "\"";
    if (installed::has_children(s.pid()))
        return ::testing::AssertionFailure() << "process " << s.pid() << " has children";
    return ::testing::AssertionSuccess();
}

TEST(Deb, InstalledChaptersMeetThroughTheMenuAndRemovalLeavesNothing)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "installing the package with dpkg needs root (CI runs the tests as root)";
    Removal removal;
    std::set<std::string> known = installed::owned_paths();
    known.merge(installed::shared_folders());
    std::string output;
    ASSERT_EQ(run("dpkg-deb --fsys-tarfile '" DEB_PATH "' | tar -t", &output), 0) << output;
    std::set<std::string> shipped;
    std::istringstream entries(output);
    for (std::string entry; std::getline(entries, entry);)
        if (entry != "./" && entry != "./usr/")
            shipped.insert(entry.substr(6, entry.back() == '/' ? entry.size() - 7 : std::string::npos));
    EXPECT_EQ(shipped, known);

    output.clear();
    ASSERT_EQ(run("dpkg --install '" DEB_PATH "'", &output), 0) << output;
    // Every file dpkg installed is there (a machine may keep dpkg from
    // installing manual pages and documents), the programs always.
    output.clear();
    ASSERT_EQ(run("dpkg-query --listfiles grammar-tutorial", &output), 0) << output;
    std::istringstream listed(output);
    for (std::string path; std::getline(listed, path);)
        EXPECT_TRUE(exists(path)) << path << " not installed";
    for (const std::string& command : installed::commands()) {
        EXPECT_TRUE(exists("/usr/bin/" + command)) << command;
        EXPECT_TRUE(exists(programs + command)) << command;
    }
    EXPECT_TRUE(exists(programs + "KAV.EXE"));
    EXPECT_TRUE(desktop_finds_tutorial());

    ASSERT_EQ(on_path("interjection"), "/usr/bin/interjection");
    e2e::Options options;
    options.program = on_path("interjection");
    options.argv0 = "interjection";
    options.cwd = "/";
    Session s(options);

    // interjection's Table of Contents, then MAIN MENU.
    ASSERT_TRUE(s.wait_for_text(28, 4, "Table of Contents", 15000)) << s.text();
    EXPECT_TRUE(has_text(s, 28, 4, "Table of Contents", black, red));
    EXPECT_TRUE(has_text(s, 22, 13, "H", yellow, red));
    EXPECT_TRUE(has_text(s, 28, 13, "MAIN MENU", white, red));
    EXPECT_TRUE(runs(s, "interjection"));
    std::size_t handed_over = s.output().size();
    s.send("h");

    // The menu, in place of the chapter, without its title.
    ASSERT_TRUE(shows_menu(s));
    EXPECT_EQ(s.output().find("Vorandel Morev", handed_over), std::string::npos) << "title shown again";
    EXPECT_TRUE(runs(s, "grammar-tutorial"));
    s.send("c");

    // preposition: its title, then its Table of Contents; I is its MAIN MENU.
    ASSERT_TRUE(s.wait_for_text(50, 24, "(C) 1988, Vorandel Morev.", 5000)) << s.text();
    EXPECT_TRUE(has_text(s, 50, 24, "(C) 1988, Vorandel Morev.", red, blue));
    EXPECT_TRUE(runs(s, "preposition"));
    ASSERT_TRUE(s.wait_for_text(28, 4, "Table of Contents", 15000)) << s.text();
    EXPECT_TRUE(has_text(s, 28, 4, "Table of Contents", black, red));
    EXPECT_TRUE(has_text(s, 28, 6, "Page 44  -  Prepositions defined", yellow, red));
    EXPECT_TRUE(has_text(s, 22, 14, "I", white, red));
    s.send("I");

    // Back on the menu, which leaves on EXIT.
    ASSERT_TRUE(shows_menu(s));
    EXPECT_TRUE(runs(s, "grammar-tutorial"));
    s.send("X");
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(e2e::describe_status(*status), "exit 0");
    EXPECT_TRUE(has_text(s, 1, 1, std::string(80, ' '), -1, blue));
    EXPECT_EQ(s.cursor_column(), 1);
    EXPECT_EQ(s.cursor_row(), 1);
    EXPECT_TRUE(e2e::modes_restored(s));
    EXPECT_TRUE(e2e::screen_given_back(s));

    output.clear();
    ASSERT_EQ(run("dpkg --remove grammar-tutorial", &output), 0) << output;
    for (const std::string& path : installed::owned_paths())
        EXPECT_FALSE(exists("/usr/" + path)) << "/usr/" << path << " left after removal";
}

}  // namespace
