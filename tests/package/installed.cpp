/*
 * Runs shell commands, looks up processes in /proc, and holds the list of paths an installed
 * tutorial consists of. The command names and icon folders feed the path sets, which
 * `has_installed_layout` compares with the tree found on disk before it looks at file modes and
 * link targets. The package tests use the same sets, so a change to what is installed has to be
 * made here too. Lookups that fail give an empty or false result and leave the verdict to the
 * caller.
 */
#include "tests/package/installed.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace installed {

namespace fs = std::filesystem;

// Output is appended, so a caller that reuses a string must clear it first. The redirection is
// added at the end of the command: in a pipeline it applies to the last program, whose exit status
// is also the one returned.
int run(const std::string& command, std::string* output)
{
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    std::size_t n;
    // The pipe is drained even when no output is wanted, since a command with much to say would
    // otherwise block or be stopped by a closed pipe.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        if (output)
            output->append(buffer, n);
    int status = pclose(pipe);
    // A command ended by a signal has no exit status and gives -1, like a pipe that could not be
    // opened.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string link_target(const std::string& path)
{
    char target[PATH_MAX];
    // `readlink` writes no terminating zero, so the string is built from the length it returns.
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    return n < 0 ? std::string() : std::string(target, static_cast<std::size_t>(n));
}

// An exec keeps the pid but changes this link, which is how a test sees one program replaced by
// another in the same process.
std::string program_of(pid_t pid) { return link_target("/proc/" + std::to_string(pid) + "/exe"); }

bool has_children(pid_t pid)
{
    std::string task = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    // The kernel lists children per thread, under the thread that created them, so every thread's
    // file is read. If the process is gone, the iterator starts at its end and the answer is
    // false.
    for (const fs::directory_entry& thread : fs::directory_iterator(task, error)) {
        std::ifstream children(thread.path() / "children");
        std::string first;
        if (children >> first)
            return true;
    }
    return false;
}

std::set<std::string> tree(const std::string& root)
{
    std::set<std::string> paths;
    std::error_code error;
    // Links to folders are listed but not entered. An error ends the walk, so a missing root gives
    // an empty set.
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
         it.increment(error))
        paths.insert(it->path().lexically_relative(root).string());
    return paths;
}

// Each name stands for a program, a link on PATH and a manual page, so adding one here extends the
// whole expected layout.
std::set<std::string> commands()
{
    std::set<std::string> names = {"interjection", "preposition"};
    names.insert("grammar-tutorial");
    return names;
}

const char* const app_id = "org.example.grammar_tutorial";
const char* const icon_folders[] = {"scalable", "32x32", "64x64", "128x128", "256x256"};

std::set<std::string> icon_files()
{
    std::set<std::string> files;
    // `folder` is a `std::string` so that `==` compares text and not pointers. "scalable" gives a
    // name ending in .svg, "32x32" one ending in .png.
    for (const std::string folder : icon_folders)
        files.insert("share/icons/hicolor/" + folder + "/apps/" + app_id + (folder == "scalable" ? ".svg" : ".png"));
    return files;
}

std::set<std::string> owned_paths()
{
    std::set<std::string> paths = {"libexec/grammar-tutorial", "share/doc/grammar-tutorial",
                                   "share/doc/grammar-tutorial/copyright",
                                   "share/doc/grammar-tutorial/changelog.gz",
                                   "share/doc/grammar-tutorial/README",
                                   "share/applications/" + std::string(app_id) + ".desktop",
                                   "share/metainfo/" + std::string(app_id) + ".metainfo.xml"};
#if HAVE_ICONS
    // Icons are expected only in builds that have them; `shared_folders` must follow the same
    // condition, or the two sets disagree with the tree.
    paths.merge(icon_files());
#endif
    paths.insert("libexec/grammar-tutorial/KAV.EXE");
    for (const std::string& command : commands()) {
        paths.insert("bin/" + command);
        paths.insert("libexec/grammar-tutorial/" + command);
        paths.insert("share/man/man1/" + command + ".1.gz");
    }
    return paths;
}

// Kept apart from the owned paths because other packages use these folders too, and they may
// outlast the tutorial's removal.
std::set<std::string> shared_folders()
{
    std::set<std::string> folders = {"bin",       "libexec",          "share",         "share/doc",
                                     "share/man", "share/man/man1",   "share/metainfo", "share/applications"};
#if HAVE_ICONS
    folders.insert({"share/icons", "share/icons/hicolor"});
    for (const char* folder : icon_folders) {
        folders.insert("share/icons/hicolor/" + std::string(folder));
        folders.insert("share/icons/hicolor/" + std::string(folder) + "/apps");
    }
#endif
    return folders;
}

::testing::AssertionResult has_installed_layout(const std::string& root)
{
    // The sets must be equal, so a stray file fails as surely as a missing one, and every
    // difference is reported at once.
    std::set<std::string> expected = owned_paths();
    expected.merge(shared_folders());
    std::set<std::string> found = tree(root);
    if (found != expected) {
        auto failure = ::testing::AssertionFailure() << "under " << root << ":";
        for (const std::string& path : found)
            if (!expected.count(path))
                failure << "\n  not expected: " << path;
        for (const std::string& path : expected)
            if (!found.count(path))
                failure << "\n  missing: " << path;
        return failure;
    }

    // Matching names say nothing about what the entries are, so types, modes and link targets are
    // checked next.
    const std::string programs = root + "/libexec/grammar-tutorial/";
    for (const std::string& command : commands()) {
        struct stat info {};
        std::string program = programs + command;
        // `lstat` does not follow links, so a link in place of the program file fails here.
        if (lstat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 0777) != 0755)
            return ::testing::AssertionFailure() << program << " is not a program file of mode 755";
        std::string on_path = root + "/bin/" + command;
        // The link's own text is compared: a relative target also works in a tree staged under
        // DESTDIR, where an absolute one would point outside it.
        if (link_target(on_path) != "../libexec/grammar-tutorial/" + command)
            return ::testing::AssertionFailure()
                   << on_path << " links to \"" << link_target(on_path) << "\"";
    }
    if (link_target(programs + "KAV.EXE") != "grammar-tutorial")
        return ::testing::AssertionFailure()
               << "KAV.EXE links to \"" << link_target(programs + "KAV.EXE") << "\"";
    return ::testing::AssertionSuccess();
}

}  // namespace installed
