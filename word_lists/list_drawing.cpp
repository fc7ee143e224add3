/*
 * Puts the text of the word-list screens on the console: lines that follow the cursor, blank
 * bands, and boxes placed row by row.
 */
#include "word_lists/list_drawing.h"

namespace lists {

void put_lines(Console& con, std::span<const std::string_view> lines)
{
    for (std::string_view line : lines)
        con.put_string(line);
}

void paint_band(Console& con, int first_row, int count)
{
    con.move_to(1, first_row);
    for (int i = 0; i < count; ++i)
        con.put_blank_row();
}

void put_box(Console& con, int first_row, std::span<const std::string_view> rows)
{
    int row = first_row;
    for (std::string_view line : rows) {
        // The position is set for each row, so box rows need no line feed; three rows from row 4
        // fill rows 4 to 6.
        con.move_to(box_column, row++);
        con.put_string(line);
    }
}

}  // namespace lists
