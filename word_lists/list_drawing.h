#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "console/console.h"

// Drawing steps the word-list screens share.
namespace lists {

// Red boxes of list words start at this column.
constexpr int box_column = 10;

// Writes the lines one after another at the cursor.
void put_lines(Console& con, std::span<const std::string_view> lines);
// Paints `count` whole rows from `first_row` down in the current background.
void paint_band(Console& con, int first_row, int count);
// Writes the rows of a box at column 10, each placed on its own row from
// `first_row` down, in the current colours.
void put_box(Console& con, int first_row, std::span<const std::string_view> rows);

// True when every line is `width` characters long, so a box has straight edges.
constexpr bool all_of_width(std::span<const std::string_view> lines, std::size_t width)
{
    for (std::string_view line : lines)
        if (line.size() != width)
            return false;
    return true;
}

}  // namespace lists
