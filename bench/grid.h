#pragma once

// An 80x25 grid of cells as a terminal shows it, for comparing what the
// program drew, what ncurses drew and what the screen model holds. Colours
// are PC palette numbers (0 to 15, bright text counted as 8 to 15); -1 is the
// terminal's default colour.

#include <array>

#include "console/screen.h"

namespace bench {

struct GridCell {
    char ch = ' ';
    int fg = -1;
    int bg = -1;
};

struct Grid {
    static constexpr int columns = 80;
    static constexpr int rows = 25;
    std::array<GridCell, columns * rows> cells{};
    int cursor_column = 1;
    int cursor_row = 1;

    GridCell& at(int column, int row) { return cells[(row - 1) * columns + (column - 1)]; }
    const GridCell& at(int column, int row) const
    {
        return cells[(row - 1) * columns + (column - 1)];
    }
};

inline Grid grid_of(const Screen& screen)
{
    Grid g;
    for (int row = 1; row <= Grid::rows; ++row)
        for (int column = 1; column <= Grid::columns; ++column) {
            const Cell& c = screen.cell(column, row);
            // As a terminal shows them: controls as blanks, the rest of
            // the bytes past ASCII as '?'.
            const auto byte = static_cast<unsigned char>(c.ch);
            const char ch = byte < 32 || byte == 127 ? ' ' : byte > 127 ? '?' : c.ch;
            g.at(column, row) = {ch, c.fg, c.bg};
        }
    g.cursor_column = screen.cursor_column();
    g.cursor_row = screen.cursor_row();
    return g;
}

// The same to the eye: every character and background, the text colour of
// every cell that is not blank, and the cursor.
inline bool looks_the_same(const Grid& a, const Grid& b)
{
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        const GridCell &x = a.cells[i], &y = b.cells[i];
        if (x.ch != y.ch || x.bg != y.bg || (x.ch != ' ' && x.fg != y.fg))
            return false;
    }
    return a.cursor_column == b.cursor_column && a.cursor_row == b.cursor_row;
}

}  // namespace bench
