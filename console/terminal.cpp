// The terminal back end's entry and the platform services a chapter program
// gets from it: pause, program start, printing, error lines and the end. The
// session (terminal_session.cpp), drawing (terminal_output.cpp) and keys
// (terminal_input.cpp) are files of their own; together they are the only
// place that calls terminfo or termios.
#include "console/terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "console/printer.h"
#include "console/terminal_internal.h"

#include <term.h>
// terminfo's capability macros would hide the screen's own names.
#undef columns
#undef lines

extern char** environ;

namespace {

using namespace terminal_backend;

void pause_for(int milliseconds)
{
    long long deadline = now_ms() + milliseconds;
    for (;;) {
        handle_events();
        long long left = deadline - now_ms();
        if (left <= 0)
            return;
        wait_for_event(static_cast<int>(left < INT_MAX ? left : INT_MAX));
    }
}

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

// An executable regular file of that name beside the running program.
bool program_available(const char* name)
{
    char path[PATH_MAX];
    struct stat file {};
    return path_beside_self(name, path) == 0 && stat(path, &file) == 0 &&
           S_ISREG(file.st_mode) && faccessat(AT_FDCWD, path, X_OK, AT_EACCESS) == 0;
}

int start_program(const char* name, const char* const* argv)
{
    char path[PATH_MAX];
    if (int error = path_beside_self(name, path))
        return error;

    if (tty.last)
        draw(*tty.last);
    restore_terminal();
    write_reports();
    execve(path, const_cast<char* const*>(argv), environ);
    int error = errno;
    resume_terminal();
    return error;
}

// A termination signal or a hang-up during the print cuts it short (the
// print child is killed first) and then ends the program, as in any wait.
bool print(const char* data, std::size_t size)
{
    bool printed = print_to_default_queue(data, size, PrintWatch{wake_fd(), STDIN_FILENO, end_pending});
    handle_events();
    if (terminal_closed())
        end_as_closed();
    return printed;
}

void report(const char* line) { keep_report(line); }

// The exit on a terminal without colours: cleared, the cursor at the top left.
void leave_screen_plain()
{
    out_cap(tty.caps.clear);
    out_cap(tiparm(tty.caps.cup, 0, 0));
    flush_output();
}

}  // namespace

// Gives the terminal back and ends the process. Ending here rather than by
// unwinding to run() keeps the last step of the program free of the heap
// allocation a thrown exception needs.
void terminal_backend::finish(int status)
{
    restore_terminal();
    if (status == 0 && tty.colour)
        leave_screen_blue();
    else if (status == 0)
        leave_screen_plain();
    write_reports();
    std::fflush(nullptr);
    std::exit(status);
}

namespace {

void end(int status) { finish(status); }

const Platform services{pause_for, start_program, print, report, end, program_available};

// The program's name for messages: the last part of argv[0], printable only.
void set_name(int argc, char** argv)
{
    static char name[64];
    const char* from = argc > 0 && argv[0] ? argv[0] : "tutorial";
    const char* slash = std::strrchr(from, '/');
    if (slash)
        from = slash + 1;
    std::size_t n = 0;
    for (; from[n] && n < sizeof name - 1; ++n)
        name[n] = from[n] >= 32 && from[n] < 127 ? from[n] : '?';
    name[n] = '\0';
    tty.name = n > 0 ? name : "tutorial";
}

// Loads the terminal's description, or says in one line why it cannot.
bool terminal_type_usable()
{
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        std::fprintf(stderr, "%s: TERM is not set, so the terminal type is unknown\n", tty.name);
        return false;
    }
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != 0) {
        char shown[64];
        std::size_t n = 0;
        for (; type[n] && n < sizeof shown - 1; ++n)
            shown[n] = type[n] >= 32 && type[n] < 127 ? type[n] : '?';
        shown[n] = '\0';
        std::fprintf(stderr, "%s: unknown terminal type \"%s\"\n", tty.name, shown);
        return false;
    }
    // The description stays loaded for the whole run.
    bool usable = capability("cup") != nullptr;
    if (!usable)
        std::fprintf(stderr, "%s: the terminal cannot place the cursor\n", tty.name);
    return usable;
}

}  // namespace

namespace terminal {

int run(int argc, char** argv, void (*program)(Console&))
{
    set_name(argc, argv);
    if (!isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "%s: standard input is not a terminal\n", tty.name);
        return 2;
    }
    if (!isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "%s: standard output is not a terminal\n", tty.name);
        return 2;
    }
    if (!terminal_type_usable())
        return 2;
    if (!install_signals() || !take_terminal()) {
        std::fprintf(stderr, "%s: cannot take over the terminal\n", tty.name);
        return 2;
    }

    Console console(services);
    tty.last = &console.screen();
    finish(run_program(console, program));
}

}  // namespace terminal
