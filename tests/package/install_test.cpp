// `cmake --install` of the build under a prefix and under DESTDIR, and a
// chapter started through its link on PATH finding the installed main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/pty_harness.h"
#include "tests/package/installed.h"

namespace {

using e2e::Session;
using installed::run;

// Installs the build tree; an empty `prefix` keeps the build's own, an
// empty `destdir` installs without DESTDIR.
void install(const std::string& prefix, const std::string& destdir = "")
{
    std::string command = std::string(CMAKE_PATH) + " --install '" BUILD_TREE "'";
    if (!prefix.empty())
        command += " --prefix '" + prefix + "'";
    if (!destdir.empty())
        command = "DESTDIR='" + destdir + "' " + command;
    std::string output;
    ASSERT_EQ(run(command, &output), 0) << command << "\n" << output;
}

TEST(Install, SameLayoutUnderAnyPrefixAndDestdir)
{
    e2e::TempDir dir;
    struct Case {
        const char* what;
        std::string prefix, destdir, root;
    } cases[] = {
        {"--prefix", dir.path() + "/opt", "", dir.path() + "/opt"},
        {"DESTDIR with --prefix /usr", "/usr", dir.path() + "/stage", dir.path() + "/stage/usr"},
        {"DESTDIR with the default prefix", "", dir.path() + "/default",
         dir.path() + "/default" DEFAULT_PREFIX},
        {"DESTDIR with a nested prefix", "/opt/tutorial/2", dir.path() + "/nested",
         dir.path() + "/nested/opt/tutorial/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install(c.prefix, c.destdir);
        EXPECT_TRUE(installed::has_installed_layout(c.root));
        // The links work inside the staged tree too: they are relative.
        for (const std::string& command : installed::commands())
            EXPECT_EQ(std::filesystem::canonical(c.root + "/bin/" + command),
                      std::filesystem::canonical(c.root + "/libexec/grammar-tutorial/" + command));
    }
}

// Started through bin/interjection, the chapter resolves its folder from the
// real file and its MAIN MENU replaces it by the menu installed beside it.
TEST(Install, ChapterOnPathStartsTheInstalledMenu)
{
    e2e::TempDir dir;
    const std::string prefix = dir.path() + "/prefix";
    install(prefix);
    const std::string menu = std::filesystem::canonical(prefix + "/libexec/grammar-tutorial/grammar-tutorial");

    e2e::Options options;
    options.program = prefix + "/bin/interjection";
    options.argv0 = "interjection";
    options.cwd = dir.path();
    Session s(options);
    ASSERT_TRUE(s.wait_for_text(28, 4, "Table of Contents", 15000)) << s.text();
    s.send("h");
    ASSERT_TRUE(s.wait_for_text(28, 4, "Chapter 2 - The Parts of Speech")) << s.text();
    EXPECT_EQ(installed::program_of(s.pid()), menu);
    EXPECT_EQ(s.output().find("No such file or directory"), std::string::npos);

    s.send("x");
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(e2e::describe_status(*status), "exit 0");
}

}  // namespace
