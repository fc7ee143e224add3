#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/colour.h"

// One character cell: the character and its colours.
struct Cell {
    char ch = ' ';
    std::uint8_t fg = 7;  // 0 to 15
    std::uint8_t bg = 0;  // 0 to 7
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The 80x25 text screen as a value: cells, cursor and current colours, with
// the DOS console's writing rules. Positions are (column, row), both 1-based.
// It knows nothing of terminals; back ends copy it to a device.
class Screen {
public:
    static constexpr int columns = 80;
    static constexpr int rows = 25;

    Screen();

    const Cell& cell(int column, int row) const { return cells_[index(column, row)]; }
    int cursor_column() const { return column_; }
    int cursor_row() const { return row_; }
    int text_colour() const { return fg_; }
    int background() const { return bg_; }

    // Ignores positions outside the screen.
    void move_to(int column, int row);
    // Only the low four bits count.
    void set_text_colour(int colour) { fg_ = static_cast<std::uint8_t>(colour & 15); }
    // Only the low three bits count, so 8 to 15 act as 0 to 7.
    void set_background(int colour) { bg_ = static_cast<std::uint8_t>(colour & 7); }

    // Writes at the cursor in the current colours. '\n' moves to column 1 of
    // the next row and writes nothing; a character in column 80 moves the
    // cursor to the next row at once; going below row 25 scrolls.
    void write(char c);
    void write(std::string_view text);

    // Shows a typed character in the colours already stored in its cell.
    void echo(char c);
    // Takes back the last echoed character: the cursor steps back one cell
    // and that cell becomes a blank in its own colours.
    void unecho();
    // Moves to column 1 of the next row, scrolling at row 25.
    void newline();

    // Counts every change, so a back end can tell whether to redraw.
    std::uint64_t version() const { return version_; }

    // The 80 characters of one row.
    std::string row_text(int row) const;
    // All 25 rows, each followed by '\n'.
    std::string text() const;

private:
    static int index(int column, int row) { return (row - 1) * columns + (column - 1); }
    void scroll_up();
    void advance();

    std::array<Cell, columns * rows> cells_{};
    int column_ = 1;
    int row_ = 1;
    std::uint8_t fg_ = 7;
    std::uint8_t bg_ = 0;
    std::uint64_t version_ = 0;
};
