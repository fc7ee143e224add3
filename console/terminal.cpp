// The terminal back end: ncurses draws the 80x25 grid from the screen model
// and keeps the terminal's modes; keys are read from standard input one byte
// at a time and decoded here, so keys without a character never reach the
// program and keys not yet asked for stay in the terminal for whoever reads
// next. Signal handlers only record what happened (through a self-pipe); the
// waits act on it. This is the only file that calls ncurses.
#include "console/terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "console/device.h"
#include "console/printer.h"
#include "console/screen.h"
#include "console/terminal_keys.h"

#include <curses.h>
#include <term.h>
// terminfo's capability macros would hide the screen's own names.
#undef columns
#undef lines

extern char** environ;

namespace {

constexpr int escape_delay_ms = 25;

// ---- What the signal handlers may touch ----

int wake_pipe[2] = {-1, -1};
volatile sig_atomic_t stop_signal = 0;  // a termination signal to act on
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t terminal_taken = 0;

// Prepared while the terminal is taken over, so a crash can restore it with
// write() and tcsetattr() alone.
char emergency_bytes[256];
std::size_t emergency_size = 0;
struct termios saved_modes;

// ---- The back end's own state ----

struct Pairs {
    short number[16][8] = {};  // terminal colours to pair, 0 for none yet
    short owner_fg[256] = {};
    short owner_bg[256] = {};
    bool used[256] = {};
    int next = 1;
    int limit = 0;
};

struct Terminal {
    const char* name = "tutorial";
    SCREEN* screen = nullptr;
    bool active = false;
    bool colour = false;
    bool sixteen = false;
    bool too_small = false;
    Pairs pairs;

    // What the terminal shows of the grid, so only changed cells are drawn.
    std::array<Cell, Screen::columns * Screen::rows> shown{};
    bool shown_valid = false;
    const Screen* last = nullptr;
    const Screen* drawing = nullptr;

    terminal_keys::KeyDecoder decoder;
    std::array<int, 16> queue{};
    int queue_head = 0;
    int queue_count = 0;

    std::array<std::array<char, 256>, 4> reports{};
    int report_count = 0;
};

Terminal tty;

void record_signal(int sig)
{
    int saved_errno = errno;
    if (sig == SIGWINCH)
        resized = 1;
    else
        stop_signal = sig;
    char byte = 0;
    ssize_t ignored = write(wake_pipe[1], &byte, 1);
    (void)ignored;
    errno = saved_errno;
}

// A crash: put the terminal back with async-signal-safe calls only, then die
// of the same signal (the disposition was reset on entry).
void fatal_signal(int sig)
{
    if (terminal_taken) {
        ssize_t ignored = write(STDOUT_FILENO, emergency_bytes, emergency_size);
        (void)ignored;
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    }
    raise(sig);
}

constexpr int stop_signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

bool install_signals()
{
    if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;

    struct sigaction record {};
    record.sa_handler = record_signal;
    sigemptyset(&record.sa_mask);
    // A signal ignored by whoever started us (nohup, a background job) stays
    // ignored.
    for (int sig : stop_signals) {
        struct sigaction was {};
        sigaction(sig, nullptr, &was);
        if (was.sa_handler != SIG_IGN)
            sigaction(sig, &record, nullptr);
    }
    sigaction(SIGWINCH, &record, nullptr);

    // Room to run the crash handler after a stack overflow.
    static char alternate_stack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof alternate_stack;
    sigaltstack(&stack, nullptr);

    struct sigaction fatal {};
    fatal.sa_handler = fatal_signal;
    fatal.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&fatal.sa_mask);
    for (int sig : fatal_signals)
        sigaction(sig, &fatal, nullptr);
    return true;
}

// Appends a terminfo string without its padding marks ("$<5>").
void add_emergency(const char* capability)
{
    const char* s = tigetstr(capability);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1))
        return;
    for (; *s; ++s) {
        if (s[0] == '$' && s[1] == '<') {
            const char* end = std::strchr(s, '>');
            if (end) {
                s = end;
                continue;
            }
        }
        if (emergency_size < sizeof emergency_bytes)
            emergency_bytes[emergency_size++] = *s;
    }
}

// ---- Output ----

// PC palette order (blue 1, red 4, brown 6) to the terminal's ANSI order.
constexpr short ansi_of_pc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

struct TerminalColours {
    short fg;
    short bg;
    chtype bold;
};

TerminalColours terminal_colours(const Cell& cell)
{
    short fg = ansi_of_pc[cell.fg & 7];
    short bg = ansi_of_pc[cell.bg & 7];
    chtype bold = A_NORMAL;
    if (cell.fg >= 8) {
        if (tty.sixteen)
            fg = static_cast<short>(fg + 8);
        else
            bold = A_BOLD;
    }
    return {fg, bg, bold};
}

// Every pair is taken: free those whose colours the screen being drawn does
// not use. Their cells on the terminal are all about to be overwritten.
void free_unused_pairs()
{
    Pairs& p = tty.pairs;
    bool needed[16][8] = {};
    if (tty.drawing)
        for (int row = 1; row <= Screen::rows; ++row)
            for (int column = 1; column <= Screen::columns; ++column) {
                TerminalColours c = terminal_colours(tty.drawing->cell(column, row));
                needed[c.fg][c.bg] = true;
            }
    for (int n = 1; n <= p.limit; ++n)
        if (p.used[n] && !needed[p.owner_fg[n]][p.owner_bg[n]]) {
            p.number[p.owner_fg[n]][p.owner_bg[n]] = 0;
            p.used[n] = false;
        }
    p.next = 1;
}

int free_pair()
{
    Pairs& p = tty.pairs;
    for (; p.next <= p.limit; ++p.next)
        if (!p.used[p.next])
            return p.next++;
    return 0;
}

// The colour pair for these terminal colours, set up the first time it is
// needed, so terminals with few pairs still show every combination in use.
short pair_for(short fg, short bg)
{
    Pairs& p = tty.pairs;
    if (p.number[fg][bg] != 0)
        return p.number[fg][bg];
    int n = free_pair();
    if (n == 0) {
        free_unused_pairs();
        n = free_pair();
    }
    if (n == 0)
        return 1;  // more colour combinations on one screen than the terminal has pairs
    p.used[n] = true;
    p.owner_fg[n] = fg;
    p.owner_bg[n] = bg;
    p.number[fg][bg] = static_cast<short>(n);
    init_pair(static_cast<short>(n), fg, bg);
    return static_cast<short>(n);
}

chtype attributes_of(const Cell& cell)
{
    if (!tty.colour)
        return cell.fg >= 8 ? A_BOLD : A_NORMAL;
    TerminalColours c = terminal_colours(cell);
    return c.bold | COLOR_PAIR(pair_for(c.fg, c.bg));
}

// Characters the terminal could take as controls are shown as blanks; the
// system's own texts are plain ASCII.
chtype glyph_of(char ch)
{
    auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c == 127)
        return ' ';
    if (c > 127)
        return '?';
    return c;
}

void draw_notice()
{
    static const char notice[] =
        "This tutorial needs a terminal of at least 80 columns and 25 rows. "
        "Please make this window larger.";
    werase(stdscr);
    int width = COLS > 0 ? COLS : 1;
    int length = static_cast<int>(sizeof notice - 1);
    for (int at = 0, row = 0; at < length && row < LINES; at += width, ++row)
        mvaddnstr(row, 0, notice + at, width);
}

void draw(const Screen& screen)
{
    if (tty.too_small) {
        draw_notice();
        tty.shown_valid = false;
        refresh();
        return;
    }
    tty.drawing = &screen;
    std::size_t i = 0;
    for (int row = 1; row <= Screen::rows; ++row)
        for (int column = 1; column <= Screen::columns; ++column, ++i) {
            const Cell& cell = screen.cell(column, row);
            if (tty.shown_valid && tty.shown[i] == cell)
                continue;
            tty.shown[i] = cell;
            mvaddch(row - 1, column - 1, glyph_of(cell.ch) | attributes_of(cell));
        }
    tty.shown_valid = true;
    move(screen.cursor_row() - 1, screen.cursor_column() - 1);
    refresh();
}

bool size_is_too_small() { return COLS < Screen::columns || LINES < Screen::rows; }

// The terminal changed size: take the new size and repaint everything.
void apply_resize()
{
    resized = 0;
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        resizeterm(ws.ws_row, ws.ws_col);
    tty.too_small = size_is_too_small();
    tty.shown_valid = false;
    werase(stdscr);
    clearok(curscr, TRUE);
    if (tty.last)
        draw(*tty.last);
}

// ---- Taking over and giving back the terminal ----

bool take_terminal()
{
    tcgetattr(STDIN_FILENO, &saved_modes);
    tty.screen = newterm(nullptr, stdout, stdin);
    if (tty.screen == nullptr)
        return false;
    set_term(tty.screen);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(escape_delay_ms);
    typeahead(-1);
    intrflush(stdscr, FALSE);
    curs_set(1);
    if (has_colors() && start_color() == OK && COLORS >= 8) {
        // Every cell gets colours of its own; this only keeps ncurses from
        // blanking the last row in default colours when it gives the
        // terminal back.
        use_default_colors();
        tty.colour = true;
        tty.sixteen = COLORS >= 16;
        tty.pairs.limit = (COLOR_PAIRS < 256 ? COLOR_PAIRS : 256) - 1;
    }
    tty.too_small = size_is_too_small();

    emergency_size = 0;
    add_emergency("sgr0");
    add_emergency("rmkx");
    add_emergency("cnorm");
    add_emergency("rmcup");
    tty.active = true;
    terminal_taken = 1;
    return true;
}

void restore_terminal()
{
    if (!tty.active)
        return;
    tty.active = false;
    terminal_taken = 0;
    endwin();
    std::fflush(stdout);
}

// Back from a failed program start: draw everything again.
void resume_terminal()
{
    tty.active = true;
    terminal_taken = 1;
    reset_prog_mode();
    tty.shown_valid = false;
    clearok(curscr, TRUE);
    if (tty.last)
        draw(*tty.last);
}

// The program left by its exit: the alternate screen is gone, so the
// terminal's own screen is made blank white on blue with the cursor at the
// top left, as the exit leaves it. Colours are given back to the terminal's
// defaults afterwards, so later output of the shell is not coloured.
void leave_screen_blue()
{
    if (!tty.colour)
        return;
    const char* setab = tigetstr("setab");
    const char* setaf = tigetstr("setaf");
    const char* cup = tigetstr("cup");
    auto usable = [](const char* cap) { return cap != nullptr && cap != reinterpret_cast<const char*>(-1); };
    if (!usable(setab) || !usable(setaf) || !usable(cup))
        return;
    Cell blank;
    blank.fg = 15;
    blank.bg = 1;
    TerminalColours colours = terminal_colours(blank);
    putp(tiparm(setab, colours.bg));
    putp(tiparm(setaf, colours.fg));
    if (colours.bold != A_NORMAL) {
        const char* bold = tigetstr("bold");
        if (usable(bold))
            putp(bold);
    }
    const char* clear = tigetstr("clear");
    if (usable(clear))
        putp(clear);
    // Paint the grid itself too, for terminals that clear in their default
    // colours; the last cell is left alone where writing it would scroll.
    bool last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
    int rows = LINES < Screen::rows ? LINES : Screen::rows;
    int columns = COLS < Screen::columns ? COLS : Screen::columns;
    for (int row = 0; row < rows; ++row) {
        putp(tiparm(cup, row, 0));
        int n = columns - (row == rows - 1 && last_cell_scrolls ? 1 : 0);
        for (int c = 0; c < n; ++c)
            std::putchar(' ');
    }
    putp(tiparm(cup, 0, 0));
    const char* sgr0 = tigetstr("sgr0");
    if (usable(sgr0))
        putp(sgr0);
    std::fflush(stdout);
}

void write_reports()
{
    for (int i = 0; i < tty.report_count; ++i) {
        std::fputs(tty.reports[i].data(), stderr);
        std::fputc('\n', stderr);
    }
    tty.report_count = 0;
    std::fflush(stderr);
}

void keep_report(const char* line)
{
    if (tty.report_count >= static_cast<int>(tty.reports.size()))
        return;
    std::array<char, 256>& to = tty.reports[tty.report_count++];
    std::snprintf(to.data(), to.size(), "%s", line);
}

// A termination signal from outside: give the terminal back, then die of the
// same signal so the parent sees it.
[[noreturn]] void end_by_signal(int sig)
{
    restore_terminal();
    write_reports();
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(sig, &default_action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

// Acts on what the signal handlers recorded.
void handle_events()
{
    char bytes[64];
    while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (stop_signal != 0)
        end_by_signal(stop_signal);
    if (resized)
        apply_resize();
}

// ---- Keys ----

void push_keys(const terminal_keys::Keys& keys)
{
    for (int i = 0; i < keys.count; ++i) {
        if (tty.queue_count == static_cast<int>(tty.queue.size()))
            return;
        int at = (tty.queue_head + tty.queue_count++) % static_cast<int>(tty.queue.size());
        tty.queue[at] = keys.key[i];
    }
}

int pop_key()
{
    int key = tty.queue[tty.queue_head];
    tty.queue_head = (tty.queue_head + 1) % static_cast<int>(tty.queue.size());
    --tty.queue_count;
    return key;
}

int end_of_input()
{
    char line[128];
    std::snprintf(line, sizeof line, "%s: no more input can come from the terminal", tty.name);
    keep_report(line);
    return -1;
}

long long now_ms()
{
    struct timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Sleeps until a signal is recorded or `timeout_ms` passes (-1: no limit).
// Keys are not read meanwhile.
void wait_for_event(int timeout_ms)
{
    struct pollfd fd {wake_pipe[0], POLLIN, 0};
    poll(&fd, 1, timeout_ms);
}

// ---- Platform services ----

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

int start_program(const char* name, const char* const* argv)
{
    if (std::strchr(name, '/') != nullptr)
        return EINVAL;
    char path[PATH_MAX];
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

    if (tty.last)
        draw(*tty.last);
    restore_terminal();
    write_reports();
    execve(path, const_cast<char* const*>(argv), environ);
    int error = errno;
    resume_terminal();
    return error;
}

bool print(const char* data, std::size_t size) { return print_to_default_queue(data, size); }

void report(const char* line) { keep_report(line); }

void end(int status) { throw ProgramEnded{status}; }

const Platform services{pause_for, start_program, print, report, end};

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

// Checks the terminal type before ncurses would print its own message and exit.
bool terminal_type_usable()
{
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        std::fprintf(stderr, "%s: TERM is not set, so the terminal type is unknown\n", tty.name);
        return false;
    }
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        char shown[64];
        std::size_t n = 0;
        for (; type[n] && n < sizeof shown - 1; ++n)
            shown[n] = type[n] >= 32 && type[n] < 127 ? type[n] : '?';
        shown[n] = '\0';
        std::fprintf(stderr, "%s: unknown terminal type \"%s\"\n", tty.name, shown);
        return false;
    }
    const char* cup = tigetstr("cup");
    bool usable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
    del_curterm(cur_term);
    if (!usable)
        std::fprintf(stderr, "%s: the terminal cannot place the cursor\n", tty.name);
    return usable;
}

}  // namespace

namespace device {

void present(const Screen& screen)
{
    tty.last = &screen;
    if (!tty.active)
        return;
    if (resized)
        apply_resize();
    draw(screen);
}

int next_key(const Screen& screen)
{
    present(screen);
    for (;;) {
        handle_events();
        if (tty.too_small) {
            wait_for_event(-1);
            continue;
        }
        if (tty.queue_count > 0)
            return pop_key();

        struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
        int ready = poll(fds, 2, tty.decoder.pending() ? escape_delay_ms : -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return end_of_input();
        }
        if (ready == 0) {
            push_keys(tty.decoder.expire());
            continue;
        }
        if (fds[1].revents != 0)
            continue;
        if (fds[0].revents != 0) {
            // One byte at a time: keys typed after the last one the program
            // asks for stay in the terminal for the next program.
            unsigned char byte = 0;
            ssize_t got = read(STDIN_FILENO, &byte, 1);
            if (got == 1) {
                push_keys(tty.decoder.feed(byte));
                continue;
            }
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            return end_of_input();
        }
    }
}

}  // namespace device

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
    // Handlers first, so ncurses installs none of its own for these signals.
    if (!install_signals() || !take_terminal()) {
        std::fprintf(stderr, "%s: cannot take over the terminal\n", tty.name);
        return 2;
    }

    Console console(services);
    tty.last = &console.screen();
    int status = run_program(console, program);
    restore_terminal();
    if (status == 0)
        leave_screen_blue();
    write_reports();
    return status;
}

}  // namespace terminal
