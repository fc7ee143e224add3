/*
 * Keeps the cells row after row in one array and moves a cursor over them. write stores a
 * character with the current colours, echo only the character; both go on through advance, which
 * wraps through newline, which scrolls through scroll_up. The cursor therefore stays inside the
 * grid, and index needs no check for it.
 */
#include "console/screen.h"

#include <algorithm>

Screen::Screen() = default;

void Screen::move_to(int column, int row)
{
    if (column < 1 || column > columns || row < 1 || row > rows)
        return;
    column_ = column;
    row_ = row;
    ++version_;
}

void Screen::scroll_up()
{
    // The new bottom row takes the colours of the old bottom row's first cell.
    const Cell fill{' ', cells_[index(1, rows)].fg, cells_[index(1, rows)].bg};
    // The ranges overlap; std::copy allows this because the target begins before the source.
    std::copy(cells_.begin() + columns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - columns, cells_.end(), fill);
}

void Screen::newline()
{
    column_ = 1;
    if (row_ == rows)
        scroll_up();
    else
        ++row_;
    ++version_;
}

// After a character is stored: one column right, or the next row at once
// after column 80.
void Screen::advance()
{
    if (column_ == columns)
        newline();
    else
        ++column_;
    ++version_;
}

void Screen::write(char c)
{
    if (c == '\n') {
        newline();
        return;
    }
    cells_[index(column_, row_)] = Cell{c, fg_, bg_};
    advance();
}

void Screen::write(std::string_view text)
{
    for (char c : text)
        write(c);
}

void Screen::echo(char c)
{
    cells_[index(column_, row_)].ch = c;
    advance();
}

void Screen::unecho()
{
    // From column 1 the step goes to column 80 of the row above; at (1, 1) the cursor stays and
    // that cell is blanked.
    if (column_ > 1)
        --column_;
    else if (row_ > 1) {
        column_ = columns;
        --row_;
    }
    cells_[index(column_, row_)].ch = ' ';
    ++version_;
}

std::string Screen::row_text(int row) const
{
    std::string out(columns, ' ');
    for (int c = 1; c <= columns; ++c)
        out[c - 1] = cells_[index(c, row)].ch;
    return out;
}

std::string Screen::text() const
{
    std::string out;
    out.reserve((columns + 1) * rows);
    for (int r = 1; r <= rows; ++r) {
        out += row_text(r);
        out += '\n';
    }
    return out;
}
