// The terminal back end's entry and the services a chapter program gets from
// it: pause, program start, printing, error lines and the end. Each of its
// other jobs has a file of its own; together they are the only place that
// calls terminfo or termios:
//   terminal_session.cpp       modes, signals, taking and giving back the
//                              terminal, its writes and waits, the notice and
//                              exit screens
//   terminal_capabilities.cpp  the terminfo strings and facts, loaded once
//   terminal_output.cpp        bringing the terminal up to date with a screen
//   terminal_plan.cpp          weighing the ways to draw a screen
//   terminal_draw.cpp          drawing over an explicit state into a sink
//   terminal_moves.cpp         choosing cursor moves
//   terminal_sink.cpp          the output buffer and the counting sink
//   terminal_input.cpp         reading keys (decoded by terminal_keys.h)
#include "terminal/terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/clock.h"
#include "console/console.h"
#include "printing/printer.h"

#include <term.h>
// terminfo's capability macros would hide the screen's own names.
#undef columns
#undef lines

extern char** environ;

namespace {

// The path of the program `name` in the folder that holds the running
// program, never the current folder or PATH. 0, or an errno value.
int path_beside_self(const char* name, char (&path)[PATH_MAX])
{
    if (std::strchr(name, '/') != nullptr)
        return EINVAL;
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n < 0)
        return errno;
    path[n] = '\0';
    char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        return ENOENT;
    if (static_cast<std::size_t>(slash + 1 - path) + std::strlen(name) >= sizeof path)
        return ENAMETOOLONG;
    std::strcpy(slash + 1, name);
    return 0;
}

}  // namespace

// An executable regular file of that name beside the running program.
bool TerminalBackend::program_available(const Screen&, const char* name)
{
    char path[PATH_MAX];
    struct stat file {};
    return path_beside_self(name, path) == 0 && stat(path, &file) == 0 &&
           S_ISREG(file.st_mode) && faccessat(AT_FDCWD, path, X_OK, AT_EACCESS) == 0;
}

int TerminalBackend::start_program(const Screen& screen, const char* name, const char* const* argv)
{
    char path[PATH_MAX];
    if (int error = path_beside_self(name, path))
        return error;

    session_.show(screen);
    session_.restore_terminal();
    session_.end_if_cut_short();
    session_.write_reports();
    execve(path, const_cast<char* const*>(argv), environ);
    int error = errno;
    session_.resume_terminal();
    return error;
}

// A termination signal or a hang-up during the print cuts it short (the
// print child is killed first) and then ends the program, as in any wait.
bool TerminalBackend::print(const Screen&, const char* data, std::size_t size)
{
    bool printed = print_to_default_queue(
        data, size,
        PrintWatch{TerminalSession::wake_fd(), STDIN_FILENO, [this] { return session_.end_pending(); }});
    session_.handle_events();
    if (TerminalSession::terminal_closed())
        session_.end_as_closed();
    return printed;
}

void TerminalBackend::report(const Screen&, const char* line) { session_.keep_report(line); }

void TerminalBackend::finish(int status) { session_.finish(status); }

void TerminalBackend::pause(int milliseconds)
{
    long long deadline = now_ms() + milliseconds;
    for (;;) {
        session_.handle_events();
        long long left = deadline - now_ms();
        if (left <= 0)
            return;
        session_.wait_for_event(static_cast<int>(left < INT_MAX ? left : INT_MAX));
    }
}

void TerminalBackend::present(const Screen& screen)
{
    tty_.last = &screen;
    if (!tty_.active)
        return;
    if (TerminalSession::resize_pending())
        session_.apply_resize();
    session_.show(screen);
}

int TerminalBackend::next_key(const Screen& screen, const Accepts& accepts)
{
    present(screen);
    return input_.next_key(accepts.typing);
}

// The program's name for messages: the last part of argv[0], printable only.
TerminalBackend::TerminalBackend(int argc, char** argv)
{
    const char* from = argc > 0 && argv[0] ? argv[0] : "tutorial";
    const char* slash = std::strrchr(from, '/');
    if (slash)
        from = slash + 1;
    std::size_t n = 0;
    for (; from[n] && n < sizeof name_ - 1; ++n)
        name_[n] = from[n] >= 32 && from[n] < 127 ? from[n] : '?';
    name_[n] = '\0';
    tty_.name = n > 0 ? name_ : "tutorial";
}

// Loads the terminal's description, or says in one line why it cannot.
bool TerminalBackend::terminal_type_usable()
{
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        std::fprintf(stderr, "%s: TERM is not set, so the terminal type is unknown\n", tty_.name);
        return false;
    }
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != 0) {
        char shown[64];
        std::size_t n = 0;
        for (; type[n] && n < sizeof shown - 1; ++n)
            shown[n] = type[n] >= 32 && type[n] < 127 ? type[n] : '?';
        shown[n] = '\0';
        std::fprintf(stderr, "%s: unknown terminal type \"%s\"\n", tty_.name, shown);
        return false;
    }
    // The description stays loaded for the whole run. The cursor moves and
    // the colours decide how the screen looks, so one that would be
    // formatted with text refuses the terminal; the other strings are left
    // unused instead.
    bool ansi = terminal_capability("setaf") && terminal_capability("setab");
    for (const char* name : {"cup", ansi ? "setaf" : "setf", ansi ? "setab" : "setb"}) {
        if (terminal_capability(name) && !numeric_terminal_capability(name)) {
            std::fprintf(stderr, "%s: the terminal's \"%s\" string takes text, not numbers\n", tty_.name, name);
            return false;
        }
    }
    bool usable = terminal_capability("cup") != nullptr;
    if (!usable)
        std::fprintf(stderr, "%s: the terminal cannot place the cursor\n", tty_.name);
    return usable;
}

int TerminalBackend::run(void (*program)(Console&))
{
    // A terminal that hung up as this program was started (by a hand-off)
    // answers EIO rather than "not a terminal".
    if (!isatty(STDIN_FILENO) && errno == EIO) {
        session_.note_terminal_closed();
        session_.write_reports();
        return 1;
    }
    if (!isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "%s: standard input is not a terminal\n", tty_.name);
        return 2;
    }
    if (!isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "%s: standard output is not a terminal\n", tty_.name);
        return 2;
    }
    if (!terminal_type_usable())
        return 2;
    if (!TerminalSession::install_signals() || !session_.take_terminal()) {
        std::fprintf(stderr, "%s: cannot take over the terminal\n", tty_.name);
        return 2;
    }

    Console console(*this);
    tty_.last = &console.screen();
    session_.finish(run_program(console, program));
}
