#pragma once

#include <array>
#include <cstddef>

#include "console/screen.h"
#include "terminal/terminal_capabilities.h"

// Drawing the screen model on the terminal: what the terminal shows is kept
// in an explicit state, and everything drawn goes into a sink, the output
// buffer or a counting sink (terminal_sink.h). A trial draw is a copy of the
// state drawn into a counting sink.

// What the terminal shows of the grid, so only changed cells are drawn, and
// what is kept across flushes: the attributes in force and where the cursor
// is (0-based; -1 when not known; at_margin after writing the last column of
// a terminal whose margins wait).
struct DrawState {
    std::array<Cell, Screen::columns * Screen::rows> shown{};
    bool shown_valid = false;
    Pen pen;
    bool pen_known = false;
    int cursor_row = -1;
    int cursor_column = -1;

    // What the terminal shows, its attributes and its cursor are unknown: the
    // next draw starts from a cleared terminal.
    void forget()
    {
        pen_known = false;
        cursor_row = cursor_column = -1;
        shown_valid = false;
    }
};

// How a draw starts: from what the terminal shows, from a cleared terminal,
// or with everything from the first column of a row down erased.
enum class Start { as_shown, clear_all, erase_below };

struct Plan {
    Start start = Start::as_shown;
    int row = 0;  // erase_below: the first row erased
    Cell blank;   // what the erase leaves
};

// Erases leave the attributes in force only where the terminal erases in the
// current background (bce), or where nothing has a background but the
// terminal's default (no colours). Elsewhere an erase would paint the
// terminal's default colours, so blanks are written instead.
inline bool erases_in_pen(const Capabilities& caps) { return caps.bce || !caps.colour; }

// Erasing to the end of a row or of the screen stays inside the grid only
// when the terminal is just as large: a larger one keeps its own colours
// beyond the grid.
inline bool grid_fills_terminal(int rows, int columns)
{
    return columns == Screen::columns && rows == Screen::rows;
}

// Draws into `Sink` (OutputBuffer or CountingSink) on a terminal of `rows`
// and `columns`, keeping `state` up to date with what it sends.
template <class Sink>
class Painter {
public:
    Painter(DrawState& state, const Capabilities& caps, int rows, int columns, Sink& sink)
        : state_(state), caps_(caps), rows_(rows), columns_(columns), sink_(sink)
    {
    }

    // Draws what the terminal does not show of `screen`, after the plan's
    // erase, and leaves the cursor where the screen has it.
    void render(const Screen& screen, const Plan& plan);
    // The terminal's default attributes.
    void reset_pen();
    void set_pen(const Pen& want);
    // Blank in the terminal's default colours, cursor at the top left.
    void clear_terminal();

private:
    bool can_write_over(const Screen* screen, int row, int from, int to) const;
    void move_cursor(const Screen* screen, int row, int column);
    void advance_cursor(int row, int column, int count);
    void write_cell(const Screen* screen, int row, int column, const Cell& cell);

    DrawState& state_;
    const Capabilities& caps_;
    int rows_;
    int columns_;
    Sink& sink_;
};
