// Drawing the screen model on the terminal through its terminfo strings:
// only the cells that changed since the last flush are written, with the
// cheapest cursor moves the terminal offers, and the attributes and the cursor
// position are kept from one flush to the next. Where the terminal erases in
// the current background, a screen that changed much is drawn on a cleared
// terminal (or below an erase from its first changed row), whichever of the
// ways costs the fewest bytes. Everything drawn goes through one buffer that
// leaves in one write per flush. Also the too-small notice and the blank blue
// screen the exit leaves.
#include <termios.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "console/terminal_output.h"

#include "console/screen.h"

#include <term.h>
// terminfo's capability macros would hide the screen's own names.
#undef columns
#undef lines

namespace {

using Pen = TerminalOutput::Pen;
using Drawn = TerminalOutput::Drawn;
using Plan = TerminalOutput::Plan;
using Start = TerminalOutput::Start;
using Formatted = TerminalOutput::Formatted;
template <std::size_t N>
using Table = TerminalOutput::Table<N>;

// The cursor's column while the terminal waits at the right margin to wrap:
// only a carriage return or an absolute move puts it anywhere for sure.
constexpr int at_margin = -2;

// The output tputs writes padding for: it takes a plain function.
TerminalOutput* padded_output = nullptr;

template <std::size_t N>
void format_all(Table<N>& table, const char* capability)
{
    for (std::size_t i = 0; i < N; ++i) {
        Formatted& f = table[i];
        const char* s = capability ? tiparm(capability, static_cast<int>(i)) : nullptr;
        f.text[0] = '\0';
        if (s != nullptr && std::strlen(s) < f.text.size())
            std::memcpy(f.text.data(), s, std::strlen(s) + 1);
    }
}

// The string for `i`, or null.
template <std::size_t N>
const char* entry(const Table<N>& table, int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= N || table[static_cast<std::size_t>(i)].text[0] == '\0')
        return nullptr;
    return table[static_cast<std::size_t>(i)].text.data();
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

// PC palette order (blue 1, red 4, brown 6) to the terminal's ANSI order.
constexpr short ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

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

// The cheapest of the cursor moves offered to it, as the bytes to send.
class MoveChoice {
public:
    explicit MoveChoice(bool line_feed_returns) : line_feed_returns_(line_feed_returns) {}

    // The parts sent one after the other; a missing part rules the move out.
    void consider(std::initializer_list<const char*> parts)
    {
        std::size_t size = 0, cost = 0;
        for (const char* part : parts) {
            if (part == nullptr)
                return;
            for (const char* c = part; *c; ++c, ++size)
                cost += *c == '\n' && line_feed_returns_ ? 2 : 1;
        }
        if (cost >= cost_ || size >= sizeof text_)
            return;
        size = 0;
        for (const char* part : parts)
            for (const char* c = part; *c; ++c)
                text_[size++] = *c;
        text_[size] = '\0';
        cost_ = cost;
    }
    std::size_t cost() const { return cost_; }
    const char* text() const { return cost_ == SIZE_MAX ? nullptr : text_; }

private:
    bool line_feed_returns_;
    char text_[96] = {};
    std::size_t cost_ = SIZE_MAX;
};

// `count` copies of `step` (null when there is no such string or they would
// be longer than any move worth sending).
const char* repeated(const char* step, int count, char (&into)[32])
{
    if (step == nullptr || count <= 0)
        return nullptr;
    std::size_t n = std::strlen(step), size = 0;
    for (int i = 0; i < count; ++i, size += n) {
        if (size + n >= sizeof into)
            return nullptr;
        std::memcpy(into + size, step, n);
    }
    into[size] = '\0';
    return into;
}

// The two blanks that most cells of `screen` from `row` down hold (the
// second one only when there is another).
struct CommonBlanks {
    std::array<Cell, 2> blank;
    int kinds = 0;
};

CommonBlanks commonest_blanks(const Screen& screen, int row)
{
    std::array<std::array<int, 8>, 16> count{};
    CommonBlanks found;
    for (int r = row + 1; r <= Screen::rows; ++r)
        for (int c = 1; c <= Screen::columns; ++c) {
            const Cell& cell = screen.cell(c, r);
            if (cell.ch == ' ')
                ++count[cell.fg & 15][cell.bg & 7];
        }
    std::array<int, 2> most{0, 0};
    for (int fg = 0; fg < 16; ++fg)
        for (int bg = 0; bg < 8; ++bg) {
            const int n = count[fg][bg];
            Cell blank;
            blank.fg = static_cast<std::uint8_t>(fg);
            blank.bg = static_cast<std::uint8_t>(bg);
            if (n > most[0]) {
                most = {n, most[0]};
                found.blank = {blank, found.blank[0]};
            } else if (n > most[1]) {
                most[1] = n;
                found.blank[1] = blank;
            }
        }
    found.kinds = most[1] > 0 ? 2 : most[0] > 0 ? 1 : 0;
    if (found.kinds == 0)
        found.kinds = 1;  // no blank at all: any erase will do
    return found;
}

}  // namespace

const char* terminal_capability(const char* name)
{
    const char* s = tigetstr(name);
    return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

namespace {

// Whether a parameterised string formats something as text (%s, or %l for
// a length): the formatter would take the number it is given for a pointer.
// Walks the % codes: %% and the character constants %'c' are no codes,
// %p1 and the like name a parameter or a variable, %{n} is a number, and
// the rest are operators or printf-like formats with their flags (after a
// colon, also - and +), width and precision.
bool formats_text(const char* s)
{
    const std::size_t n = std::strlen(s);
    std::size_t i = 0;
    while (i < n) {
        if (s[i++] != '%' || i == n)
            continue;
        char c = s[i];
        if (c == '\'') {
            i += 3;
        } else if (c == '{') {
            while (i < n && s[i] != '}')
                ++i;
            ++i;
        } else if (c == 'p' || c == 'P' || c == 'g') {
            i += 2;
        } else {
            std::size_t j = i;
            if (s[j] == ':')
                for (++j; j < n && (s[j] == '-' || s[j] == '+' || s[j] == '#' || s[j] == ' ');)
                    ++j;
            while (j < n && (s[j] == '#' || s[j] == ' '))
                ++j;
            while (j < n && ((s[j] >= '0' && s[j] <= '9') || s[j] == '.'))
                ++j;
            if (j < n && (s[j] == 's' || s[j] == 'l'))
                return true;
            i = j + 1;
        }
    }
    return false;
}

}  // namespace

const char* numeric_terminal_capability(const char* name)
{
    const char* s = terminal_capability(name);
    return s != nullptr && formats_text(s) ? nullptr : s;
}

void TerminalOutput::out_byte(char c)
{
    if (counting_) {
        out_size_ += c == '\n' && strings_.line_feed_returns ? 2 : 1;
        return;
    }
    if (out_size_ == sizeof out_buffer_)
        flush_output();
    out_buffer_[out_size_++] = c;
}

// An attribute string; two plain ones in a row become one sequence
// ("ESC [97m ESC [44m" is sent as "ESC [97;44m").
void TerminalOutput::out_attribute(const char* s)
{
    if (s == nullptr)
        return;
    std::size_t parameters = sgr_parameters(s);
    if (parameters == 0) {
        out_cap(s);
        return;
    }
    if (sgr_end_ == out_size_ && out_size_ > 0 && out_size_ + parameters + 1 <= sizeof out_buffer_) {
        if (!counting_) {
            out_buffer_[out_size_ - 1] = ';';
            std::memcpy(out_buffer_ + out_size_, s + 2, parameters);
            out_buffer_[out_size_ + parameters] = 'm';
        }
        out_size_ += parameters + 1;
    } else {
        out_cap(s);
    }
    sgr_end_ = out_size_;
}

// The attributes a cell is written with. Bright text colours are colours 8
// to 15 where the terminal has 16, bold where it has 8.
Pen TerminalOutput::pen_for(const Cell& cell) const
{
    bool bright = cell.fg >= 8;
    if (!tty_.colour)
        return {-1, -1, bright};
    const bool ansi = tty_.caps.ansi_colours;
    short fg = ansi ? ansi_of_pc[cell.fg & 7] : static_cast<short>(cell.fg & 7);
    short bg = ansi ? ansi_of_pc[cell.bg & 7] : static_cast<short>(cell.bg & 7);
    if (bright && tty_.sixteen)
        return {static_cast<short>(fg + 8), bg, false};
    return {fg, bg, bright};
}

void TerminalOutput::work_out_pens()
{
    for (int fg = 0; fg < 16; ++fg)
        for (int bg = 0; bg < 8; ++bg) {
            Cell cell;
            cell.fg = static_cast<std::uint8_t>(fg);
            cell.bg = static_cast<std::uint8_t>(bg);
            pens_[static_cast<std::size_t>(fg)][static_cast<std::size_t>(bg)] = pen_for(cell);
        }
}

void TerminalOutput::set_pen(const Pen& want)
{
    // Bold can only be turned off with everything else.
    if (!drawn_.pen_known || (drawn_.pen.bold && !want.bold))
        reset_pen();
    Pen& pen = drawn_.pen;
    if (want.bold && !pen.bold)
        out_attribute(tty_.caps.bold);
    if (want.fg != pen.fg)
        out_attribute(entry(tables_.setaf, want.fg));
    if (want.bg != pen.bg)
        out_attribute(entry(tables_.setab, want.bg));
    pen = want;
}

// Moving right over the cells from `from` to `to` of `row` by writing them
// again: possible when the terminal shows each as the screen has it and in
// the attributes now in force.
bool TerminalOutput::can_write_over(const Screen* screen, int row, int from, int to) const
{
    if (screen == nullptr || !drawn_.shown_valid || !drawn_.pen_known || to > Screen::columns ||
        row >= Screen::rows)
        return false;
    for (int column = from; column < to; ++column) {
        const Cell& cell = screen->cell(column + 1, row + 1);
        if (!(drawn_.shown[row * Screen::columns + column] == cell) || !(pen_of(cell) == drawn_.pen))
            return false;
    }
    return true;
}

// The ways of going along one row from column `from` to `to`, after
// `first` and `then` (leaving the margin, a move to that row).
template <class Choice>
void TerminalOutput::consider_along_row(Choice& choice, const char* first, const char* then,
                                        int from, int to) const
{
    const Capabilities& caps = tty_.caps;
    char buffer[32];
    if (from == to)
        choice.consider({first, then});
    choice.consider({first, then, entry(tables_.hpa, to)});
    if (to > from) {
        if (to - from == 1)
            choice.consider({first, then, caps.cuf1});
        choice.consider({first, then, entry(tables_.cuf, to - from)});
    } else if (to < from) {
        choice.consider({first, then, repeated(caps.cub1, from - to, buffer)});
        choice.consider({first, then, entry(tables_.cub, from - to)});
    }
    if (to == 0)
        choice.consider({first, then, caps.cr});
    else
        choice.consider({first, then, caps.cr, entry(tables_.cuf, to)});
}

// Puts the cursor at (row, column), 0-based, with the shortest of the moves
// the terminal offers from where it is.
void TerminalOutput::move_cursor(const Screen* screen, int row, int column)
{
    const Capabilities& caps = tty_.caps;
    int from_row = drawn_.cursor_row, from_column = drawn_.cursor_column;
    if (from_row == row && from_column == column)
        return;

    MoveChoice choice(strings_.line_feed_returns);
    // From the margin, relative moves start with a carriage return.
    const char* start = "";
    if (from_row >= 0 && from_column == at_margin && caps.cr) {
        start = caps.cr;
        from_column = 0;
    }
    if (from_row == row && from_column >= 0) {
        if (*start) {
            consider_along_row(choice, start, "", 0, column);
        } else {
            consider_along_row(choice, "", "", from_column, column);
            // Writing the cells on the way again, when they already show
            // as they should and in the attributes in force.
            int distance = column - from_column;
            if (distance > 0 &&
                static_cast<std::size_t>(distance) <= std::min(choice.cost(), strings_.cup_shortest) &&
                can_write_over(screen, row, from_column, column)) {
                for (int c = from_column; c < column; ++c)
                    out_byte(glyph_of(screen->cell(c + 1, row + 1).ch));
                drawn_.cursor_column = column;
                return;
            }
        }
    } else if (from_row >= 0 && from_column >= 0) {
        // First to the row, then along it.
        const int down = row - from_row;
        char vertical[32];
        consider_along_row(choice, start, entry(tables_.vpa, row), from_column, column);
        if (down > 0) {
            consider_along_row(choice, start, entry(tables_.cud, down), from_column, column);
            // Line feeds, where the terminal has them as its move down; when
            // the output modes make them return the carriage too, the row is
            // crossed from its first column, and they need no carriage return
            // to leave the margin.
            const char* feeds = repeated(caps.cud1, down, vertical);
            if (strings_.feeds_return) {
                consider_along_row(choice, "", feeds, 0, column);
            } else {
                consider_along_row(choice, start, feeds, from_column, column);
                // Carriage return first where the line feed keeps the column.
                if (column == 0 && !*start)
                    choice.consider({caps.cr, feeds});
            }
        } else {
            consider_along_row(choice, start, entry(tables_.cuu, -down), from_column, column);
            consider_along_row(choice, start, repeated(strings_.cuu1, -down, vertical), from_column,
                               column);
        }
    }
    // The absolute move last, and only formatted when it could be shorter.
    if (choice.cost() > strings_.cup_shortest)
        choice.consider({tiparm(caps.cup, row, column)});
    out_cap(choice.text() ? choice.text() : tiparm(caps.cup, row, column));
    drawn_.cursor_row = row;
    drawn_.cursor_column = column;
}

// Notes where the cursor went after writing `count` cells from (row,
// column), 0-based.
void TerminalOutput::advance_cursor(int row, int column, int count)
{
    drawn_.cursor_row = row;
    drawn_.cursor_column = column + count;
    if (drawn_.cursor_column < tty_.columns)
        return;
    if (strings_.wraps && strings_.wrap_waits) {
        drawn_.cursor_column = at_margin;
    } else if (strings_.wraps && row + 1 < tty_.rows) {
        drawn_.cursor_row = row + 1;
        drawn_.cursor_column = 0;
    } else {
        drawn_.cursor_row = drawn_.cursor_column = -1;
    }
}

// Writes one cell at (row, column), 0-based.
void TerminalOutput::write_cell(const Screen* screen, int row, int column, const Cell& cell)
{
    move_cursor(screen, row, column);
    set_pen(pen_of(cell));
    out_byte(glyph_of(cell.ch));
    advance_cursor(row, column, 1);
}

// Writes `count` copies of `cell` from (row, column), 0-based, as one
// character and the terminal's repeat: cheaper than writing them where the
// terminal has it and the run is long enough. The number of cells written.
int TerminalOutput::write_run(const Screen* screen, int row, int column, const Cell& cell, int count)
{
    if (strings_.rep == nullptr || count < 2 || glyph_of(cell.ch) != cell.ch) {
        write_cell(screen, row, column, cell);
        return 1;
    }
    if (std::strlen(tiparm(strings_.rep, static_cast<int>(cell.ch), count)) >=
        static_cast<std::size_t>(count)) {
        write_cell(screen, row, column, cell);
        return 1;
    }
    move_cursor(screen, row, column);
    set_pen(pen_of(cell));
    // Formatted again: the moves and colours above use terminfo's buffer.
    out_cap(tiparm(strings_.rep, static_cast<int>(cell.ch), count));
    advance_cursor(row, column, count);
    return count;
}

// Blank in the terminal's default colours, cursor at the top left.
void TerminalOutput::clear_terminal()
{
    reset_pen();
    if (tty_.caps.clear) {
        out_cap(tty_.caps.clear);
        drawn_.cursor_row = drawn_.cursor_column = 0;
    } else {
        drawn_.cursor_row = drawn_.cursor_column = -1;
    }
}

void TerminalOutput::draw_notice()
{
    static const char notice[] =
        "This tutorial needs a terminal of at least 80 columns and 25 rows. "
        "Please make this window larger.";
    clear_terminal();
    int width = tty_.columns > 0 ? tty_.columns : 1;
    int length = static_cast<int>(sizeof notice - 1);
    // Broken between words where a word fits on a row, so it reads in any
    // width; a word longer than the row is cut.
    for (int at = 0, row = 0; at < length && row < tty_.rows; ++row) {
        int end = at + width < length ? at + width : length;
        if (end < length && notice[end] != ' ') {
            int blank = end;
            while (blank > at && notice[blank] != ' ')
                --blank;
            if (blank > at)
                end = blank;
        }
        out_cap(tiparm(tty_.caps.cup, row, 0));
        for (int i = at; i < end; ++i)
            out_byte(notice[i]);
        at = end;
        while (at < length && notice[at] == ' ')
            ++at;
    }
    drawn_.cursor_row = drawn_.cursor_column = -1;
    flush_output();
}

// Erases leave the attributes in force only where the terminal erases in
// the current background (bce), or where nothing has a background but the
// terminal's default (no colours). Elsewhere an erase would paint the
// terminal's default colours, so blanks are written instead.
bool TerminalOutput::erases_in_pen() const { return tty_.caps.bce || !tty_.colour; }

// Erasing to the end of a row or of the screen stays inside the grid only
// when the terminal is just as large: a larger one keeps its own colours
// beyond the grid.
bool TerminalOutput::grid_fills_terminal() const { return tty_.columns == Screen::columns && tty_.rows == Screen::rows; }

// Draws what the terminal does not show of `screen`, after the plan's erase,
// and leaves the cursor where the screen has it.
void TerminalOutput::render(const Screen& screen, const Plan& plan)
{
    const Capabilities& caps = tty_.caps;
    if (plan.start == Start::clear_all) {
        set_pen(pen_of(plan.blank));
        out_cap(caps.clear);
        drawn_.cursor_row = drawn_.cursor_column = 0;
        drawn_.shown.fill(plan.blank);
        drawn_.shown_valid = true;
    } else if (plan.start == Start::erase_below) {
        move_cursor(&screen, plan.row, 0);
        set_pen(pen_of(plan.blank));
        out_cap(strings_.ed);
        std::fill(drawn_.shown.begin() + plan.row * Screen::columns, drawn_.shown.end(), plan.blank);
    } else if (!drawn_.shown_valid) {
        clear_terminal();
    }

    const bool corner_scrolls =
        caps.last_cell_scrolls && tty_.rows == Screen::rows && tty_.columns == Screen::columns;
    const bool can_erase = erases_in_pen();
    const std::size_t el_cost =
        strings_.el && tty_.columns == Screen::columns ? std::strlen(strings_.el) : SIZE_MAX;
    auto shows = [this](int i, const Cell& cell) { return drawn_.shown_valid && drawn_.shown[i] == cell; };
    for (int row = 0; row < Screen::rows; ++row) {
        if (counting_ && out_size_ - count_start_ >= count_limit_)
            return;
        for (int column = 0; column < Screen::columns; ++column) {
            const int i = row * Screen::columns + column;
            const Cell& cell = screen.cell(column + 1, row + 1);
            if (shows(i, cell))
                continue;
            if (can_erase && cell.ch == ' ') {
                // The run of blanks like this one from here, and the last of
                // them the terminal does not show yet.
                int end = column, last_changed = column;
                for (; end < Screen::columns && screen.cell(end + 1, row + 1) == cell; ++end)
                    if (!shows(i + end - column, cell))
                        last_changed = end;
                const auto span = static_cast<std::size_t>(last_changed - column + 1);
                // Erasing to the end of the row, or erasing n cells, which
                // leaves the cursor where it was to be moved on afterwards
                // unless the row ends there; otherwise blanks are written.
                const bool to_row_end = end == Screen::columns && span > el_cost;
                const bool cells =
                    !to_row_end && entry(tables_.ech, static_cast<int>(span)) &&
                    span > std::strlen(entry(tables_.ech, static_cast<int>(span))) +
                               (last_changed + 1 < Screen::columns ? 4 : 0);
                if (to_row_end || cells) {
                    move_cursor(&screen, row, column);
                    set_pen(pen_of(cell));
                    out_cap(to_row_end ? strings_.el : entry(tables_.ech, static_cast<int>(span)));
                    const int stop = to_row_end ? Screen::columns : last_changed + 1;
                    std::fill(drawn_.shown.begin() + i, drawn_.shown.begin() + i + (stop - column),
                              cell);
                    column = stop - 1;
                    continue;
                }
            }
            // Writing the bottom right cell of such a terminal would scroll it.
            const int last_column =
                corner_scrolls && row == Screen::rows - 1 ? Screen::columns - 1 : Screen::columns;
            if (column >= last_column)
                continue;
            // The run of cells like this one from here, up to the last of
            // them the terminal does not show yet.
            int same = 1;
            for (int n = 1; strings_.rep && column + n < last_column &&
                            screen.cell(column + n + 1, row + 1) == cell;
                 ++n)
                if (!shows(i + n, cell))
                    same = n + 1;
            const int written = write_run(&screen, row, column, cell, same);
            std::fill(drawn_.shown.begin() + i, drawn_.shown.begin() + i + written, cell);
            column += written - 1;
        }
    }
    drawn_.shown_valid = true;
    move_cursor(&screen, screen.cursor_row() - 1, screen.cursor_column() - 1);
}

// The bytes drawing `screen` by `plan` would send, counted, not sent; at
// least `limit` when it would send that many or more.
std::size_t TerminalOutput::cost_of(const Screen& screen, const Plan& plan, std::size_t limit)
{
    const Drawn before = drawn_;
    const std::size_t size = out_size_, sgr = sgr_end_;
    counting_ = true;
    count_start_ = size;
    count_limit_ = limit;
    render(screen, plan);
    // A typed character is echoed next in the colours of the cell under the
    // cursor: a way that leaves the attributes right for it saves them then.
    set_pen(pen_of(screen.cell(screen.cursor_column(), screen.cursor_row())));
    const std::size_t cost = out_size_ - size;
    counting_ = false;
    count_limit_ = SIZE_MAX;
    out_size_ = size;
    sgr_end_ = sgr;
    drawn_ = before;
    return cost;
}

// The cheapest way to bring the terminal to `screen`: drawing the changed
// cells, or, where erases leave the current background, clearing the whole
// terminal or everything from the first changed row down, then drawing what
// the erase did not leave right. A way is only tried when it could beat the
// best so far, which it cannot when the cells it must write at least (those
// not blank) cost as much.
TerminalOutput::Plan TerminalOutput::cheapest_plan(const Screen& screen)
{
    const bool can_erase_all = erases_in_pen() && grid_fills_terminal();
    const bool can_clear = can_erase_all && tty_.caps.clear;
    if (!drawn_.shown_valid && !can_clear)
        return {};
    Plan best;
    if (drawn_.shown_valid && !can_erase_all)
        return best;  // nothing to weigh it against
    // Drawing only the changes costs at most a move, the attributes and the
    // character for each changed cell; an erase must be followed by every
    // cell that is not blank (all but those a repeat writes): when it cannot
    // win, it is not tried.
    std::size_t changed = 0, not_blank_below[Screen::rows + 1] = {};
    int first_changed = Screen::rows;
    for (int row = Screen::rows - 1; row >= 0; --row) {
        not_blank_below[row] = not_blank_below[row + 1];
        for (int column = 0; column < Screen::columns; ++column) {
            const Cell& cell = screen.cell(column + 1, row + 1);
            not_blank_below[row] += cell.ch != ' ';
            if (drawn_.shown_valid && !(drawn_.shown[row * Screen::columns + column] == cell)) {
                ++changed;
                first_changed = row;
            }
        }
    }
    constexpr std::size_t most_per_cell = 48;
    const std::size_t changes_at_most =
        drawn_.shown_valid ? changed * most_per_cell + most_per_cell : SIZE_MAX;
    std::size_t best_cost = SIZE_MAX;
    // Tried with what it must write at least, against the best so far (and
    // the most drawing the changes can cost); a try stops once it has lost.
    auto weigh = [&](const Plan& plan, std::size_t at_least) {
        if (at_least >= std::min(best_cost, changes_at_most))
            return;
        const std::size_t cost = cost_of(screen, plan, best_cost);
        if (cost < best_cost) {
            best = plan;
            best_cost = cost;
        }
    };
    auto weigh_erase = [&](Start start, int row, const char* erase) {
        const std::size_t at_least = not_blank_below[row] + std::strlen(erase);
        if (at_least >= changes_at_most)
            return;
        const CommonBlanks common = commonest_blanks(screen, row);
        for (int k = 0; k < common.kinds; ++k)
            weigh(Plan{start, row, common.blank[k]}, at_least);
    };
    if (can_clear)
        weigh_erase(Start::clear_all, 0, tty_.caps.clear);
    if (can_erase_all && strings_.ed && first_changed > 0 && first_changed < Screen::rows)
        weigh_erase(Start::erase_below, first_changed, strings_.ed);
    // Drawing the changes is tried last, so it stops early where an erase
    // does better; when nothing else was tried it needs no try.
    if (drawn_.shown_valid && best_cost != SIZE_MAX) {
        const Plan changes;
        if (cost_of(screen, changes, best_cost) < best_cost)
            best = changes;
    }
    return best;
}

void TerminalOutput::flush_output()
{
    session_.write_to_terminal(out_buffer_, out_size_);
    out_size_ = 0;
    sgr_end_ = SIZE_MAX;
}

// A terminfo string, with its padding as terminfo says ("$<5>").
void TerminalOutput::out_cap(const char* s)
{
    if (s == nullptr)
        return;
    if (std::strstr(s, "$<") != nullptr) {
        padded_output = this;
        tputs(s, 1, [](int c) {
            padded_output->out_byte(static_cast<char>(c));
            return c;
        });
        padded_output = nullptr;
        return;
    }
    for (; *s; ++s)
        out_byte(*s);
}

// The terminal's default attributes.
void TerminalOutput::reset_pen()
{
    out_cap(tty_.caps.sgr0);
    drawn_.pen = Pen{};
    drawn_.pen_known = true;
}

void TerminalOutput::draw(const Screen& screen)
{
    if (tty_.too_small) {
        draw_notice();
        drawn_.shown_valid = false;
        return;
    }
    render(screen, cheapest_plan(screen));
    flush_output();
}

void TerminalOutput::read_capabilities()
{
    Capabilities& c = tty_.caps;
    c.cup = numeric_terminal_capability("cup");
    c.hpa = numeric_terminal_capability("hpa");
    c.vpa = numeric_terminal_capability("vpa");
    c.cuf = numeric_terminal_capability("cuf");
    c.cuf1 = terminal_capability("cuf1");
    c.cub = numeric_terminal_capability("cub");
    c.cub1 = terminal_capability("cub1");
    c.cr = terminal_capability("cr");
    c.cud1 = terminal_capability("cud1");
    c.clear = terminal_capability("clear");
    c.ech = numeric_terminal_capability("ech");
    c.bce = tigetflag("bce") > 0;
    c.sgr0 = terminal_capability("sgr0");
    c.bold = terminal_capability("bold");
    c.setaf = numeric_terminal_capability("setaf");
    c.setab = numeric_terminal_capability("setab");
    c.ansi_colours = c.setaf && c.setab;
    if (!c.ansi_colours) {
        c.setaf = numeric_terminal_capability("setf");
        c.setab = numeric_terminal_capability("setb");
    }
    c.smcup = terminal_capability("smcup");
    c.rmcup = terminal_capability("rmcup");
    c.smkx = terminal_capability("smkx");
    c.rmkx = terminal_capability("rmkx");
    c.cnorm = terminal_capability("cnorm");
    c.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;

    strings_.cud = numeric_terminal_capability("cud");
    strings_.cuu = numeric_terminal_capability("cuu");
    strings_.cuu1 = terminal_capability("cuu1");
    strings_.el = terminal_capability("el");
    strings_.ed = terminal_capability("ed");
    strings_.rep = numeric_terminal_capability("rep");
    strings_.wraps = tigetflag("am") > 0;
    strings_.wrap_waits = tigetflag("xenl") > 0;
    // Only the output flags are read here; the modes are the session's.
    struct termios modes {};
    strings_.line_feed_returns = tcgetattr(STDOUT_FILENO, &modes) == 0 &&
                                (modes.c_oflag & OPOST) != 0 && (modes.c_oflag & ONLCR) != 0;
    strings_.feeds_return =
        strings_.line_feed_returns && c.cud1 && std::strcmp(c.cud1, "\n") == 0;

    format_all(tables_.hpa, c.hpa);
    format_all(tables_.cuf, c.cuf);
    format_all(tables_.cub, c.cub);
    format_all(tables_.vpa, c.vpa);
    format_all(tables_.cud, strings_.cud);
    format_all(tables_.cuu, strings_.cuu);
    format_all(tables_.ech, c.ech);
    format_all(tables_.setaf, c.setaf);
    format_all(tables_.setab, c.setab);
    // terminfo keeps a copy of each parameterised string the first time it
    // is used: use the others now, so drawing allocates nothing later.
    for (const char* cap : {c.cup, strings_.rep})
        if (cap)
            tiparm(cap, 0, 0);
    strings_.cup_shortest = c.cup ? std::strlen(tiparm(c.cup, 0, 0)) : 0;

    int colours = tigetnum("colors");
    tty_.colour = colours >= 8 && c.setaf && c.setab;
    tty_.sixteen = tty_.colour && c.ansi_colours && colours >= 16;
    work_out_pens();
}

// The program left by its exit: the alternate screen is gone, so the
// terminal's own screen is made blank white on blue with the cursor at the
// top left, as the exit leaves it. Colours are given back to the terminal's
// defaults afterwards, so later output of the shell is not coloured.
void TerminalOutput::leave_screen_blue()
{
    if (!tty_.colour)
        return;
    Cell blank;
    blank.fg = 15;
    blank.bg = 1;
    drawn_.pen_known = false;
    set_pen(pen_of(blank));
    out_cap(tty_.caps.clear);
    // Terminals that clear in their default colours get the grid painted
    // too; the last cell is left alone where writing it would scroll.
    int rows = tty_.caps.bce && tty_.caps.clear ? 0 : tty_.rows < Screen::rows ? tty_.rows : Screen::rows;
    int columns = tty_.columns < Screen::columns ? tty_.columns : Screen::columns;
    for (int row = 0; row < rows; ++row) {
        out_cap(tiparm(tty_.caps.cup, row, 0));
        int n = columns - (row == rows - 1 && tty_.caps.last_cell_scrolls ? 1 : 0);
        for (int c = 0; c < n; ++c)
            out_byte(' ');
    }
    out_cap(tiparm(tty_.caps.cup, 0, 0));
    reset_pen();
    flush_output();
}

// The exit on a terminal without colours: cleared, the cursor at the top left.
void TerminalOutput::leave_screen_plain()
{
    out_cap(tty_.caps.clear);
    out_cap(tiparm(tty_.caps.cup, 0, 0));
    flush_output();
}

void TerminalOutput::leave_screen()
{
    if (tty_.colour)
        leave_screen_blue();
    else
        leave_screen_plain();
}

void TerminalOutput::forget_drawn()
{
    drawn_.pen_known = false;
    drawn_.cursor_row = drawn_.cursor_column = -1;
    drawn_.shown_valid = false;
}

void TerminalOutput::repaint_all()
{
    drawn_.shown_valid = false;
    drawn_.cursor_row = drawn_.cursor_column = -1;
    if (tty_.last)
        draw(*tty_.last);
}
