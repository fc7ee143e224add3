// The terminal back end: the 80x25 grid is drawn from the screen model
// through the terminal's terminfo strings, writing only the cells that changed
// since the last flush and keeping the attributes and the cursor position from
// one flush to the next. Keys are read from standard input one byte at a time
// and decoded here, so keys without a character never reach the program and
// keys not yet asked for stay in the terminal for whoever reads next. Signal
// handlers only record what happened (through a self-pipe); the waits act on
// it. This is the only file that calls terminfo.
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

// The terminal's strings for what the back end does; null where it has none.
struct Capabilities {
    const char* cup = nullptr;  // cursor to (row, column)
    const char* hpa = nullptr;  // cursor to a column of its row
    const char* vpa = nullptr;  // cursor to a row in its column
    const char* cuf = nullptr;  // cursor right n
    const char* cuf1 = nullptr;
    const char* cub = nullptr;  // cursor left n
    const char* cub1 = nullptr;
    const char* cr = nullptr;
    const char* cud1 = nullptr;
    const char* clear = nullptr;
    const char* ech = nullptr;  // erase n cells from the cursor, which stays
    bool bce = false;           // erasing fills with the current background
    const char* sgr0 = nullptr;
    const char* bold = nullptr;
    const char* setaf = nullptr;  // colours in ANSI order (setaf, setab)
    const char* setab = nullptr;  // or, failing those, in PC order (setf, setb)
    bool ansi_colours = true;
    const char* smcup = nullptr;
    const char* rmcup = nullptr;
    const char* smkx = nullptr;
    const char* rmkx = nullptr;
    const char* cnorm = nullptr;
    bool last_cell_scrolls = false;  // writing the bottom right cell scrolls
};

// The attributes the terminal is writing with: colour numbers as the
// terminal's colour strings take them, -1 for the terminal's default.
struct Pen {
    short fg = -1;
    short bg = -1;
    bool bold = false;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Terminal {
    const char* name = "tutorial";
    Capabilities caps;
    bool active = false;
    bool colour = false;
    bool sixteen = false;
    bool too_small = false;
    int rows = Screen::rows;  // the terminal's size
    int columns = Screen::columns;

    // What the terminal shows of the grid, so only changed cells are drawn.
    std::array<Cell, Screen::columns * Screen::rows> shown{};
    bool shown_valid = false;
    const Screen* last = nullptr;

    // Kept across flushes: the attributes in force and where the cursor is
    // (0-based; -1 when not known, as after writing the last column).
    Pen pen;
    bool pen_known = false;
    int cursor_row = -1;
    int cursor_column = -1;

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

const char* capability(const char* name)
{
    const char* s = tigetstr(name);
    return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

// Everything drawn goes through this buffer and leaves in one write() per
// flush.
char out_buffer[16384];
std::size_t out_size = 0;
// Where the last plain attribute sequence ("ESC [ digits m") ended, so one
// that follows it at once can be joined to it.
std::size_t sgr_end = SIZE_MAX;

void flush_output()
{
    std::size_t done = 0;
    while (done < out_size) {
        ssize_t n = write(STDOUT_FILENO, out_buffer + done, out_size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            struct pollfd fd {STDOUT_FILENO, POLLOUT, 0};
            poll(&fd, 1, 100);
        } else {
            break;  // the terminal is gone; what was drawn is lost with it
        }
    }
    out_size = 0;
    sgr_end = SIZE_MAX;
}

void out_byte(char c)
{
    if (out_size == sizeof out_buffer)
        flush_output();
    out_buffer[out_size++] = c;
}

int out_char(int c)
{
    out_byte(static_cast<char>(c));
    return c;
}

// A terminfo string, with its padding as terminfo says.
void out_cap(const char* s)
{
    if (s != nullptr)
        tputs(s, 1, out_char);
}

// How many characters of parameters a plain attribute sequence has between
// its "ESC [" and its "m"; 0 for any other string.
std::size_t sgr_parameters(const char* s)
{
    if (s[0] != '\x1b' || s[1] != '[')
        return 0;
    std::size_t n = 2;
    while ((s[n] >= '0' && s[n] <= '9') || s[n] == ';')
        ++n;
    if (n == 2 || s[n] != 'm' || s[n + 1] != '\0')
        return 0;
    return n - 2;
}

// An attribute string; two plain ones in a row become one sequence
// ("ESC [97m ESC [44m" is sent as "ESC [97;44m").
void out_attribute(const char* s)
{
    if (s == nullptr)
        return;
    std::size_t parameters = sgr_parameters(s);
    if (parameters == 0) {
        out_cap(s);
        return;
    }
    if (sgr_end == out_size && out_size > 0 && out_size + parameters + 1 <= sizeof out_buffer) {
        out_buffer[out_size - 1] = ';';
        std::memcpy(out_buffer + out_size, s + 2, parameters);
        out_size += parameters;
        out_buffer[out_size++] = 'm';
    } else {
        out_cap(s);
    }
    sgr_end = out_size;
}

// PC palette order (blue 1, red 4, brown 6) to the terminal's ANSI order.
constexpr short ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The attributes a cell is written with. Bright text colours are colours 8
// to 15 where the terminal has 16, bold where it has 8.
Pen pen_of(const Cell& cell)
{
    bool bright = cell.fg >= 8;
    if (!tty.colour)
        return {-1, -1, bright};
    const bool ansi = tty.caps.ansi_colours;
    short fg = ansi ? ansi_of_pc[cell.fg & 7] : static_cast<short>(cell.fg & 7);
    short bg = ansi ? ansi_of_pc[cell.bg & 7] : static_cast<short>(cell.bg & 7);
    if (bright && tty.sixteen)
        return {static_cast<short>(fg + 8), bg, false};
    return {fg, bg, bright};
}

// The terminal's default attributes.
void reset_pen()
{
    out_cap(tty.caps.sgr0);
    tty.pen = Pen{};
    tty.pen_known = true;
}

void set_pen(const Pen& want)
{
    // Bold can only be turned off with everything else.
    if (!tty.pen_known || (tty.pen.bold && !want.bold))
        reset_pen();
    Pen& pen = tty.pen;
    if (want.bold && !pen.bold)
        out_attribute(tty.caps.bold);
    if (want.fg != pen.fg && tty.caps.setaf)
        out_attribute(tiparm(tty.caps.setaf, want.fg));
    if (want.bg != pen.bg && tty.caps.setab)
        out_attribute(tiparm(tty.caps.setab, want.bg));
    pen = want;
}

// Characters the terminal could take as controls are shown as blanks; the
// system's own texts are plain ASCII.
char glyph_of(char ch)
{
    auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c == 127)
        return ' ';
    if (c > 127)
        return '?';
    return ch;
}

// Moving right over the cells from `from` to `to` of `row` by writing them
// again: possible when the terminal shows each as the screen has it and in
// the attributes now in force.
bool can_write_over(const Screen* screen, int row, int from, int to)
{
    if (screen == nullptr || !tty.shown_valid || !tty.pen_known || to > Screen::columns ||
        row >= Screen::rows)
        return false;
    for (int column = from; column < to; ++column) {
        const Cell& cell = screen->cell(column + 1, row + 1);
        if (!(tty.shown[row * Screen::columns + column] == cell) || !(pen_of(cell) == tty.pen))
            return false;
    }
    return true;
}

// Puts the cursor at (row, column), 0-based, with the shortest of the moves
// the terminal offers from where it is.
void move_cursor(const Screen* screen, int row, int column)
{
    const Capabilities& caps = tty.caps;
    const int from_row = tty.cursor_row, from_column = tty.cursor_column;
    if (from_row == row && from_column == column)
        return;

    char best[64];
    std::size_t best_size = SIZE_MAX;
    auto consider = [&](const char* first, const char* second = nullptr) {
        if (first == nullptr)
            return;
        std::size_t a = std::strlen(first), b = second ? std::strlen(second) : 0;
        if (a + b < best_size && a + b < sizeof best) {
            std::memcpy(best, first, a);
            if (second)
                std::memcpy(best + a, second, b);
            best[a + b] = '\0';
            best_size = a + b;
        }
    };
    consider(tiparm(caps.cup, row, column));
    if (from_row >= 0 && from_column >= 0) {
        if (row == from_row) {
            int distance = column - from_column;
            if (caps.hpa)
                consider(tiparm(caps.hpa, column));
            if (distance > 0) {
                if (distance == 1)
                    consider(caps.cuf1);
                if (caps.cuf)
                    consider(tiparm(caps.cuf, distance));
                if (static_cast<std::size_t>(distance) <= best_size &&
                    can_write_over(screen, row, from_column, column)) {
                    for (int c = from_column; c < column; ++c)
                        out_byte(glyph_of(screen->cell(c + 1, row + 1).ch));
                    tty.cursor_column = column;
                    return;
                }
            } else {
                int back = -distance;
                if (caps.cub1 && std::strlen(caps.cub1) * static_cast<std::size_t>(back) < sizeof best) {
                    char steps[sizeof best];
                    std::size_t step = std::strlen(caps.cub1), n = 0;
                    for (int i = 0; i < back; ++i, n += step)
                        std::memcpy(steps + n, caps.cub1, step);
                    steps[n] = '\0';
                    consider(steps);
                }
                if (caps.cub)
                    consider(tiparm(caps.cub, back));
                if (caps.cr && column == 0)
                    consider(caps.cr);
                else if (caps.cr && caps.cuf)
                    consider(caps.cr, tiparm(caps.cuf, column));
            }
        } else {
            if (column == from_column && caps.vpa)
                consider(tiparm(caps.vpa, row));
            // Carriage return first: a line feed may return the carriage too.
            if (row == from_row + 1 && column == 0 && caps.cr && caps.cud1)
                consider(caps.cr, caps.cud1);
        }
    }
    if (best_size == SIZE_MAX)
        out_cap(tiparm(caps.cup, row, column));  // longer than any move kept here
    else
        out_cap(best);
    tty.cursor_row = row;
    tty.cursor_column = column;
}

// Writes one cell at (row, column), 0-based, and notes where the cursor went.
void write_cell(const Screen* screen, int row, int column, const Cell& cell)
{
    move_cursor(screen, row, column);
    set_pen(pen_of(cell));
    out_byte(glyph_of(cell.ch));
    tty.cursor_column = column + 1;
    // After the last column the terminal waits to wrap: where the cursor is
    // then differs between terminals.
    if (tty.cursor_column >= tty.columns)
        tty.cursor_row = tty.cursor_column = -1;
}

// Blank in the terminal's default colours, cursor at the top left.
void clear_terminal()
{
    reset_pen();
    if (tty.caps.clear) {
        out_cap(tty.caps.clear);
        tty.cursor_row = tty.cursor_column = 0;
    } else {
        tty.cursor_row = tty.cursor_column = -1;
    }
}

void draw_notice()
{
    static const char notice[] =
        "This tutorial needs a terminal of at least 80 columns and 25 rows. "
        "Please make this window larger.";
    clear_terminal();
    int width = tty.columns > 0 ? tty.columns : 1;
    int length = static_cast<int>(sizeof notice - 1);
    // Broken between words where a word fits on a row, so it reads in any
    // width; a word longer than the row is cut.
    for (int at = 0, row = 0; at < length && row < tty.rows; ++row) {
        int end = at + width < length ? at + width : length;
        if (end < length && notice[end] != ' ') {
            int blank = end;
            while (blank > at && notice[blank] != ' ')
                --blank;
            if (blank > at)
                end = blank;
        }
        out_cap(tiparm(tty.caps.cup, row, 0));
        for (int i = at; i < end; ++i)
            out_byte(notice[i]);
        at = end;
        while (at < length && notice[at] == ' ')
            ++at;
    }
    tty.cursor_row = tty.cursor_column = -1;
    flush_output();
}

// How many cells from (row, column) on are better erased than written: the
// blanks in one colour there, up to the last of them that changed, when
// erasing them and moving on costs fewer bytes than writing them. 0 when
// writing is better.
int erasable_run(const Screen& screen, int row, int column)
{
    const Cell& blank = screen.cell(column + 1, row + 1);
    int run = 0, changed = 0;
    for (int c = column; c < Screen::columns && screen.cell(c + 1, row + 1) == blank; ++c) {
        ++run;
        if (!tty.shown_valid || !(tty.shown[static_cast<std::size_t>(row * Screen::columns + c)] == blank))
            changed = run;
    }
    // The erase, and a cursor move afterwards unless the row ends there.
    std::size_t cost = std::strlen(tiparm(tty.caps.ech, changed)) + (column + changed < Screen::columns ? 4 : 0);
    return static_cast<std::size_t>(changed) > cost ? changed : 0;
}

void draw(const Screen& screen)
{
    if (tty.too_small) {
        draw_notice();
        tty.shown_valid = false;
        return;
    }
    if (!tty.shown_valid)
        clear_terminal();
    const bool corner_scrolls =
        tty.caps.last_cell_scrolls && tty.rows == Screen::rows && tty.columns == Screen::columns;
    const bool can_erase = tty.caps.ech && tty.caps.bce;
    for (int row = 0; row < Screen::rows; ++row)
        for (int column = 0; column < Screen::columns; ++column) {
            std::size_t i = static_cast<std::size_t>(row * Screen::columns + column);
            const Cell& cell = screen.cell(column + 1, row + 1);
            if (tty.shown_valid && tty.shown[i] == cell)
                continue;
            if (can_erase && cell.ch == ' ') {
                int run = erasable_run(screen, row, column);
                if (run > 0) {
                    move_cursor(&screen, row, column);
                    set_pen(pen_of(cell));
                    out_cap(tiparm(tty.caps.ech, run));
                    for (int k = 0; k < run; ++k)
                        tty.shown[i + static_cast<std::size_t>(k)] = cell;
                    column += run - 1;
                    continue;
                }
            }
            // Writing the bottom right cell of such a terminal would scroll it.
            if (corner_scrolls && row == Screen::rows - 1 && column == Screen::columns - 1)
                continue;
            write_cell(&screen, row, column, cell);
            tty.shown[i] = cell;
        }
    tty.shown_valid = true;
    move_cursor(&screen, screen.cursor_row() - 1, screen.cursor_column() - 1);
    flush_output();
}

void read_size()
{
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        tty.rows = ws.ws_row;
        tty.columns = ws.ws_col;
    } else {
        int rows = tigetnum("lines"), columns = tigetnum("cols");
        tty.rows = rows > 0 ? rows : Screen::rows;
        tty.columns = columns > 0 ? columns : Screen::columns;
    }
    tty.too_small = tty.columns < Screen::columns || tty.rows < Screen::rows;
}

// The terminal changed size: take the new size and repaint everything.
void apply_resize()
{
    resized = 0;
    read_size();
    tty.shown_valid = false;
    tty.cursor_row = tty.cursor_column = -1;
    if (tty.last)
        draw(*tty.last);
}

// ---- Taking over and giving back the terminal ----

void read_capabilities()
{
    Capabilities& c = tty.caps;
    c.cup = capability("cup");
    c.hpa = capability("hpa");
    c.vpa = capability("vpa");
    c.cuf = capability("cuf");
    c.cuf1 = capability("cuf1");
    c.cub = capability("cub");
    c.cub1 = capability("cub1");
    c.cr = capability("cr");
    c.cud1 = capability("cud1");
    c.clear = capability("clear");
    c.ech = capability("ech");
    c.bce = tigetflag("bce") > 0;
    c.sgr0 = capability("sgr0");
    c.bold = capability("bold");
    c.setaf = capability("setaf");
    c.setab = capability("setab");
    c.ansi_colours = c.setaf && c.setab;
    if (!c.ansi_colours) {
        c.setaf = capability("setf");
        c.setab = capability("setb");
    }
    c.smcup = capability("smcup");
    c.rmcup = capability("rmcup");
    c.smkx = capability("smkx");
    c.rmkx = capability("rmkx");
    c.cnorm = capability("cnorm");
    c.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;

    // terminfo keeps a copy of each parameterised string the first time it
    // is used: use them all now, so drawing allocates nothing later.
    for (const char* cap : {c.cup, c.hpa, c.vpa, c.cuf, c.cub, c.ech, c.setaf, c.setab})
        if (cap)
            tiparm(cap, 0, 0);

    int colours = tigetnum("colors");
    tty.colour = colours >= 8 && c.setaf && c.setab;
    tty.sixteen = tty.colour && c.ansi_colours && colours >= 16;
}

// Keys one at a time, unechoed, with no character taken as a signal or an
// edit; output as the terminal had it.
void enter_raw_mode()
{
    struct termios raw = saved_modes;
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void enter_screen()
{
    enter_raw_mode();
    out_cap(tty.caps.smcup);
    out_cap(tty.caps.smkx);
    out_cap(tty.caps.cnorm);
    tty.pen_known = false;
    tty.cursor_row = tty.cursor_column = -1;
    tty.shown_valid = false;
    tty.active = true;
    terminal_taken = 1;
}

bool take_terminal()
{
    if (tcgetattr(STDIN_FILENO, &saved_modes) != 0)
        return false;
    read_capabilities();
    read_size();

    emergency_size = 0;
    add_emergency("sgr0");
    add_emergency("rmkx");
    add_emergency("cnorm");
    add_emergency("rmcup");
    enter_screen();
    return true;
}

// Default attributes, the cursor on the last row, keypad and screen as they
// were, and the saved modes.
void restore_terminal()
{
    if (!tty.active)
        return;
    tty.active = false;
    terminal_taken = 0;
    reset_pen();
    out_cap(tiparm(tty.caps.cup, tty.rows - 1, 0));
    out_cap(tty.caps.rmkx);
    out_cap(tty.caps.cnorm);
    out_cap(tty.caps.rmcup);
    flush_output();
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    tty.pen_known = false;
    tty.cursor_row = tty.cursor_column = -1;
}

// Back from a failed program start: draw everything again.
void resume_terminal()
{
    enter_screen();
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
    Cell blank;
    blank.fg = 15;
    blank.bg = 1;
    tty.pen_known = false;
    set_pen(pen_of(blank));
    out_cap(tty.caps.clear);
    // Terminals that clear in their default colours get the grid painted
    // too; the last cell is left alone where writing it would scroll.
    int rows = tty.caps.bce && tty.caps.clear ? 0 : tty.rows < Screen::rows ? tty.rows : Screen::rows;
    int columns = tty.columns < Screen::columns ? tty.columns : Screen::columns;
    for (int row = 0; row < rows; ++row) {
        out_cap(tiparm(tty.caps.cup, row, 0));
        int n = columns - (row == rows - 1 && tty.caps.last_cell_scrolls ? 1 : 0);
        for (int c = 0; c < n; ++c)
            out_byte(' ');
    }
    out_cap(tiparm(tty.caps.cup, 0, 0));
    reset_pen();
    flush_output();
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

// Gives the terminal back and ends the process. Ending here rather than by
// unwinding to run() keeps the last step of the program free of the heap
// allocation a thrown exception needs.
[[noreturn]] void finish(int status)
{
    restore_terminal();
    if (status == 0)
        leave_screen_blue();
    write_reports();
    std::fflush(nullptr);
    std::exit(status);
}

void end(int status) { finish(status); }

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
    if (!install_signals() || !take_terminal()) {
        std::fprintf(stderr, "%s: cannot take over the terminal\n", tty.name);
        return 2;
    }

    Console console(services);
    tty.last = &console.screen();
    finish(run_program(console, program));
}

}  // namespace terminal
