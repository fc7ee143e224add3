// Drawing the screen model on the terminal: only the cells the terminal does
// not show yet are written, runs of blanks erased where that is cheaper, with
// the cheapest cursor moves, and the state kept up to date with every byte
// sent. Only what every VT100-class terminal honours is used: characters,
// cursor moves and erases; no repeat of the last character (rep), which
// terminals and remote shells that claim it may ignore.
#include "terminal/terminal_draw.h"

#include <algorithm>
#include <cstring>

#include "terminal/terminal_moves.h"
#include "terminal/terminal_sink.h"

#include <term.h>
// terminfo's capability macros would hide the screen's own names.
#undef columns
#undef lines

namespace {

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

}  // namespace

template <class Sink>
void Painter<Sink>::reset_pen()
{
    sink_.put_cap(caps_[Cap::sgr0]);
    state_.pen = Pen{};
    state_.pen_known = true;
}

template <class Sink>
void Painter<Sink>::set_pen(const Pen& want)
{
    // Bold can only be turned off with everything else.
    if (!state_.pen_known || (state_.pen.bold && !want.bold))
        reset_pen();
    Pen& pen = state_.pen;
    if (want.bold && !pen.bold)
        sink_.put_attribute(caps_[Cap::bold]);
    if (want.fg != pen.fg)
        sink_.put_attribute(caps_.formatted(Cap::setaf, want.fg));
    if (want.bg != pen.bg)
        sink_.put_attribute(caps_.formatted(Cap::setab, want.bg));
    pen = want;
}

template <class Sink>
void Painter<Sink>::clear_terminal()
{
    reset_pen();
    if (caps_[Cap::clear]) {
        sink_.put_cap(caps_[Cap::clear]);
        state_.cursor_row = state_.cursor_column = 0;
    } else {
        state_.cursor_row = state_.cursor_column = -1;
    }
}

// Moving right over the cells from `from` to `to` of `row` by writing them
// again: possible when the terminal shows each as the screen has it and in
// the attributes now in force.
template <class Sink>
bool Painter<Sink>::can_write_over(const Screen* screen, int row, int from, int to) const
{
    if (screen == nullptr || !state_.shown_valid || !state_.pen_known || to > Screen::columns ||
        row >= Screen::rows)
        return false;
    for (int column = from; column < to; ++column) {
        const Cell& cell = screen->cell(column + 1, row + 1);
        if (!(state_.shown[row * Screen::columns + column] == cell) ||
            !(caps_.pen_of(cell) == state_.pen))
            return false;
    }
    return true;
}

// Puts the cursor at (row, column), 0-based, with the shortest of the moves
// the terminal offers from where it is, or by writing the cells on the way
// again where they already show as they should, in the attributes in force.
template <class Sink>
void Painter<Sink>::move_cursor(const Screen* screen, int row, int column)
{
    const int from_row = state_.cursor_row, from_column = state_.cursor_column;
    if (from_row == row && from_column == column)
        return;
    const MoveChoice move = choose_move(caps_, from_row, from_column, row, column);
    const int distance = column - from_column;
    if (from_row == row && from_column >= 0 && distance > 0 &&
        static_cast<std::size_t>(distance) <= std::min(move.relative_cost(), caps_.cup_shortest) &&
        can_write_over(screen, row, from_column, column)) {
        for (int c = from_column; c < column; ++c)
            sink_.put(glyph_of(screen->cell(c + 1, row + 1).ch));
        state_.cursor_column = column;
        return;
    }
    sink_.put_cap(move.text() ? move.text() : tiparm(caps_[Cap::cup], row, column));
    state_.cursor_row = row;
    state_.cursor_column = column;
}

// Notes where the cursor went after writing `count` cells from (row,
// column), 0-based.
template <class Sink>
void Painter<Sink>::advance_cursor(int row, int column, int count)
{
    state_.cursor_row = row;
    state_.cursor_column = column + count;
    if (state_.cursor_column < columns_)
        return;
    if (caps_.wraps && caps_.wrap_waits) {
        state_.cursor_column = at_margin;
    } else if (caps_.wraps && row + 1 < rows_) {
        state_.cursor_row = row + 1;
        state_.cursor_column = 0;
    } else {
        state_.cursor_row = state_.cursor_column = -1;
    }
}

// Writes one cell at (row, column), 0-based.
template <class Sink>
void Painter<Sink>::write_cell(const Screen* screen, int row, int column, const Cell& cell)
{
    move_cursor(screen, row, column);
    set_pen(caps_.pen_of(cell));
    sink_.put(glyph_of(cell.ch));
    advance_cursor(row, column, 1);
}

template <class Sink>
void Painter<Sink>::render(const Screen& screen, const Plan& plan)
{
    DrawState& drawn = state_;
    if (plan.start == Start::clear_all) {
        set_pen(caps_.pen_of(plan.blank));
        sink_.put_cap(caps_[Cap::clear]);
        drawn.cursor_row = drawn.cursor_column = 0;
        drawn.shown.fill(plan.blank);
        drawn.shown_valid = true;
    } else if (plan.start == Start::erase_below) {
        move_cursor(&screen, plan.row, 0);
        set_pen(caps_.pen_of(plan.blank));
        sink_.put_cap(caps_[Cap::ed]);
        std::fill(drawn.shown.begin() + plan.row * Screen::columns, drawn.shown.end(), plan.blank);
    } else if (!drawn.shown_valid) {
        clear_terminal();
    }

    const bool corner_scrolls =
        caps_.last_cell_scrolls && rows_ == Screen::rows && columns_ == Screen::columns;
    const bool can_erase = erases_in_pen(caps_);
    const char* el = caps_[Cap::el];
    const std::size_t el_cost = el && columns_ == Screen::columns ? std::strlen(el) : SIZE_MAX;
    auto shows = [&drawn](int i, const Cell& cell) { return drawn.shown_valid && drawn.shown[i] == cell; };
    for (int row = 0; row < Screen::rows; ++row) {
        if (sink_.lost())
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
                const char* ech = caps_.formatted(Cap::ech, static_cast<int>(span));
                const bool to_row_end = end == Screen::columns && span > el_cost;
                const bool cells = !to_row_end && ech &&
                                   span > std::strlen(ech) + (last_changed + 1 < Screen::columns ? 4 : 0);
                if (to_row_end || cells) {
                    move_cursor(&screen, row, column);
                    set_pen(caps_.pen_of(cell));
                    sink_.put_cap(to_row_end ? el : ech);
                    const int stop = to_row_end ? Screen::columns : last_changed + 1;
                    std::fill(drawn.shown.begin() + i, drawn.shown.begin() + i + (stop - column), cell);
                    column = stop - 1;
                    continue;
                }
            }
            // Writing the bottom right cell of such a terminal would scroll it.
            const int last_column =
                corner_scrolls && row == Screen::rows - 1 ? Screen::columns - 1 : Screen::columns;
            if (column >= last_column)
                continue;
            write_cell(&screen, row, column, cell);
            drawn.shown[i] = cell;
        }
    }
    drawn.shown_valid = true;
    move_cursor(&screen, screen.cursor_row() - 1, screen.cursor_column() - 1);
}

template class Painter<OutputBuffer>;
template class Painter<CountingSink>;
