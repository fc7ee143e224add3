#pragma once

// Runs a program in a pseudo-terminal and reads its screen back through a
// terminal emulator (libvterm), for end-to-end tests, soaks and benchmarks.
// Positions are (column, row), both 1-based, as on the tutorial's screen.
// Colours are PC palette numbers (0 to 15), with bold counted as bright, as
// an 8-colour terminal shows it; -1 is the terminal's default colour and -2
// a colour outside the sixteen.

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/colour.h"

struct VTerm;
struct VTermScreen;

namespace e2e {

// How a cell's colour was sent, and its value (for the sixteen, libvterm's).
struct SentColour {
    enum Kind { default_colour, sixteen, cube, direct } kind;
    Rgb value;
};

struct Options {
    std::string program;            // path of the executable
    std::vector<std::string> args;  // arguments after argv[0]
    std::string argv0;              // argv[0]; the program's path when empty
    int columns = 80;
    int rows = 25;
    // TERM for the program; empty leaves it unset.
    std::string term = "xterm-256color";
    // Variables set (or replaced) and removed in the inherited environment.
    std::vector<std::pair<std::string, std::string>> env;
    std::vector<std::string> unset_env;
    std::string cwd;                 // working folder; the caller's when empty
    std::vector<int> ignored_signals;  // ignored when the program starts
    std::vector<int> blocked_signals;  // blocked when the program starts
    // Changes the terminal's modes before the program starts (inherited
    // modes a shell or a login left behind).
    std::function<void(struct termios&)> modes;
    bool stdin_is_terminal = true;   // false: /dev/null
    bool stdout_is_terminal = true;  // false: /dev/null
    std::string stderr_path;         // standard error to this file; the terminal when empty
    // Whether the emulator honours the switch to the alternate screen. Off,
    // everything is drawn on one screen, so the last frame a program drew
    // stays readable after it has left.
    bool alternate_screen = false;
};

class Session {
public:
    explicit Session(const Options& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    pid_t pid() const { return pid_; }

    // Bytes as the keyboard would send them.
    void send(std::string_view bytes);

    // Feeds the program's output to the emulator until `done` holds or the
    // time runs out. True when `done` held.
    bool wait_until(const std::function<bool()>& done, int timeout_ms = 10000);
    // Until `text` stands at (column, row), then until output has been quiet
    // for a short while, so the rest of the screen has arrived too.
    bool wait_for_text(int column, int row, std::string_view text, int timeout_ms = 10000);
    // Until `text` stands anywhere on the screen, then quiet.
    bool wait_for_text_anywhere(std::string_view text, int timeout_ms = 10000);
    // Until no output has come for `quiet_ms` (or `timeout_ms` passed).
    void settle(int quiet_ms = 150, int timeout_ms = 5000);

    // The screen as the emulator shows it.
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    std::string text_at(int column, int row, int length) const;
    std::string row_text(int row) const;
    std::string text() const;  // every row, each followed by '\n'
    int fg(int column, int row) const;
    int bg(int column, int row) const;
    bool bold(int column, int row) const;
    SentColour sent_fg(int column, int row) const;
    SentColour sent_bg(int column, int row) const;
    int cursor_column() const;
    int cursor_row() const;
    bool cursor_visible() const { return cursor_visible_; }

    // Sets the terminal's size (the program gets SIGWINCH).
    void resize(int columns, int rows);
    void signal(int sig);
    // Closes our side of the terminal: the program sees a hang-up.
    void hang_up();
    // The terminal takes no more output from the program (its output stopped
    // by flow control), or takes it again.
    void hold_output(bool held);

    // Waits for the program to end, reading its output meanwhile. The wait
    // status, or nothing when it did not end in time.
    std::optional<int> wait_exit(int timeout_ms = 10000);
    bool running();

    // Every byte the program wrote to the terminal so far.
    const std::string& output() const { return output_; }
    // The terminal's modes now, and as they were before the program started.
    struct termios modes() const;
    const struct termios& initial_modes() const { return initial_modes_; }

    // Reads what output is available within `timeout_ms`; false when none came.
    bool pump(int timeout_ms);

private:
    void feed(const char* bytes, std::size_t size);

    pid_t pid_ = -1;
    int master_ = -1;
    bool exited_ = false;
    int status_ = 0;
    int columns_;
    int rows_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool cursor_visible_ = true;
    std::string output_;
    struct termios initial_modes_ {};

    friend struct SessionCallbacks;
};

// "exit 0", "signal 15 (Terminated)", ...: a wait status for messages.
std::string describe_status(int status);

// A fresh folder under the system's temporary folder, removed with its
// contents when the value goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Copies `from` into the folder as `name` (executable bits kept).
    std::string copy_in(const std::string& from, const std::string& name) const;

private:
    std::string path_;
};

}  // namespace e2e
