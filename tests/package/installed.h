#pragma once

// Helpers for the tests of the installed tutorial: shell commands, the
// installed tree, and what a process in the pseudo-terminal is running.

#include <gtest/gtest.h>

#include <sys/types.h>

#include <set>
#include <string>

namespace installed {

// Runs `command` through the shell; its exit status (-1 when it did not
// exit), with standard output and error into `output` when given.
int run(const std::string& command, std::string* output = nullptr);

// The target of the symbolic link at `path`; empty when it is none.
std::string link_target(const std::string& path);

// The program file process `pid` runs, from /proc (links resolved).
std::string program_of(pid_t pid);

// Whether process `pid` has child processes.
bool has_children(pid_t pid);

// Every file, link and folder under `root`, as paths relative to it.
std::set<std::string> tree(const std::string& root);

// The commands the tutorial puts on PATH.
std::set<std::string> commands();

// The desktop's name of the tutorial: its entry, metainfo and icon.
extern const char* const app_id;

// The icon's files in the hicolor theme, relative to the prefix.
std::set<std::string> icon_files();

// What the tutorial installs under a prefix, as relative paths: its own
// files, links and folders, and the shared folders that hold them.
std::set<std::string> owned_paths();
std::set<std::string> shared_folders();

// `root` holds exactly the installed layout: the programs in
// libexec/grammar-tutorial with KAV.EXE beside them, relative links on PATH
// that lead to them, manual pages and the licence.
::testing::AssertionResult has_installed_layout(const std::string& root);

}  // namespace installed
