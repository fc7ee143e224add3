// Drawing the screen model on the terminal through its terminfo strings:
// only the cells that changed since the last flush are written, with the
// cheapest cursor moves the terminal offers, and the attributes and the cursor
// position are kept from one flush to the next. Everything drawn goes through
// one buffer that leaves in one write per flush. Also the too-small notice
// and the blank blue screen the exit leaves.
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>

#include "console/device.h"
#include "console/screen.h"
#include "console/terminal_internal.h"

#include <term.h>
// terminfo's capability macros would hide the screen's own names.
#undef columns
#undef lines

namespace terminal_backend {

namespace {

// The attributes the terminal is writing with: colour numbers as the
// terminal's colour strings take them, -1 for the terminal's default.
struct Pen {
    short fg = -1;
    short bg = -1;
    bool bold = false;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// What the terminal shows of the grid, so only changed cells are drawn, and
// what is kept across flushes: the attributes in force and where the cursor
// is (0-based; -1 when not known, as after writing the last column).
struct Drawn {
    std::array<Cell, Screen::columns * Screen::rows> shown{};
    bool shown_valid = false;
    Pen pen;
    bool pen_known = false;
    int cursor_row = -1;
    int cursor_column = -1;
};

Drawn drawn;

// Everything drawn goes through this buffer and leaves in one write() per
// flush.
char out_buffer[16384];
std::size_t out_size = 0;
// Where the last plain attribute sequence ("ESC [ digits m") ended, so one
// that follows it at once can be joined to it.
std::size_t sgr_end = SIZE_MAX;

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

void set_pen(const Pen& want)
{
    // Bold can only be turned off with everything else.
    if (!drawn.pen_known || (drawn.pen.bold && !want.bold))
        reset_pen();
    Pen& pen = drawn.pen;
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
    if (screen == nullptr || !drawn.shown_valid || !drawn.pen_known || to > Screen::columns ||
        row >= Screen::rows)
        return false;
    for (int column = from; column < to; ++column) {
        const Cell& cell = screen->cell(column + 1, row + 1);
        if (!(drawn.shown[row * Screen::columns + column] == cell) || !(pen_of(cell) == drawn.pen))
            return false;
    }
    return true;
}

// Puts the cursor at (row, column), 0-based, with the shortest of the moves
// the terminal offers from where it is.
void move_cursor(const Screen* screen, int row, int column)
{
    const Capabilities& caps = tty.caps;
    const int from_row = drawn.cursor_row, from_column = drawn.cursor_column;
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
                    drawn.cursor_column = column;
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
    drawn.cursor_row = row;
    drawn.cursor_column = column;
}

// Writes one cell at (row, column), 0-based, and notes where the cursor went.
void write_cell(const Screen* screen, int row, int column, const Cell& cell)
{
    move_cursor(screen, row, column);
    set_pen(pen_of(cell));
    out_byte(glyph_of(cell.ch));
    drawn.cursor_column = column + 1;
    // After the last column the terminal waits to wrap: where the cursor is
    // then differs between terminals.
    if (drawn.cursor_column >= tty.columns)
        drawn.cursor_row = drawn.cursor_column = -1;
}

// Blank in the terminal's default colours, cursor at the top left.
void clear_terminal()
{
    reset_pen();
    if (tty.caps.clear) {
        out_cap(tty.caps.clear);
        drawn.cursor_row = drawn.cursor_column = 0;
    } else {
        drawn.cursor_row = drawn.cursor_column = -1;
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
    drawn.cursor_row = drawn.cursor_column = -1;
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
        if (!drawn.shown_valid || !(drawn.shown[static_cast<std::size_t>(row * Screen::columns + c)] == blank))
            changed = run;
    }
    // The erase, and a cursor move afterwards unless the row ends there.
    std::size_t cost = std::strlen(tiparm(tty.caps.ech, changed)) + (column + changed < Screen::columns ? 4 : 0);
    return static_cast<std::size_t>(changed) > cost ? changed : 0;
}

}  // namespace

void flush_output()
{
    write_to_terminal(out_buffer, out_size);
    out_size = 0;
    sgr_end = SIZE_MAX;
}

// A terminfo string, with its padding as terminfo says.
void out_cap(const char* s)
{
    if (s != nullptr)
        tputs(s, 1, out_char);
}

// The terminal's default attributes.
void reset_pen()
{
    out_cap(tty.caps.sgr0);
    drawn.pen = Pen{};
    drawn.pen_known = true;
}

void draw(const Screen& screen)
{
    if (tty.too_small) {
        draw_notice();
        drawn.shown_valid = false;
        return;
    }
    if (!drawn.shown_valid)
        clear_terminal();
    const bool corner_scrolls =
        tty.caps.last_cell_scrolls && tty.rows == Screen::rows && tty.columns == Screen::columns;
    const bool can_erase = tty.caps.ech && tty.caps.bce;
    for (int row = 0; row < Screen::rows; ++row)
        for (int column = 0; column < Screen::columns; ++column) {
            std::size_t i = static_cast<std::size_t>(row * Screen::columns + column);
            const Cell& cell = screen.cell(column + 1, row + 1);
            if (drawn.shown_valid && drawn.shown[i] == cell)
                continue;
            if (can_erase && cell.ch == ' ') {
                int run = erasable_run(screen, row, column);
                if (run > 0) {
                    move_cursor(&screen, row, column);
                    set_pen(pen_of(cell));
                    out_cap(tiparm(tty.caps.ech, run));
                    for (int k = 0; k < run; ++k)
                        drawn.shown[i + static_cast<std::size_t>(k)] = cell;
                    column += run - 1;
                    continue;
                }
            }
            // Writing the bottom right cell of such a terminal would scroll it.
            if (corner_scrolls && row == Screen::rows - 1 && column == Screen::columns - 1)
                continue;
            write_cell(&screen, row, column, cell);
            drawn.shown[i] = cell;
        }
    drawn.shown_valid = true;
    move_cursor(&screen, screen.cursor_row() - 1, screen.cursor_column() - 1);
    flush_output();
}

const char* capability(const char* name)
{
    const char* s = tigetstr(name);
    return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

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
    drawn.pen_known = false;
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

void forget_drawn()
{
    drawn.pen_known = false;
    drawn.cursor_row = drawn.cursor_column = -1;
    drawn.shown_valid = false;
}

void repaint_all()
{
    drawn.shown_valid = false;
    drawn.cursor_row = drawn.cursor_column = -1;
    if (tty.last)
        draw(*tty.last);
}

}  // namespace terminal_backend

namespace device {

using namespace terminal_backend;

void present(const Screen& screen)
{
    tty.last = &screen;
    if (!tty.active)
        return;
    if (resized)
        apply_resize();
    draw(screen);
}

}  // namespace device
