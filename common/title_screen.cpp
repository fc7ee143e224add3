/*
 * Paints the opening screen in fixed positions, then holds it for a timed pause without reading a
 * key. The cross is drawn first, then two blocks of large letters built from asterisks, then the
 * legend near the bottom.
 */
#include <array>
#include <string_view>

#include "common/chapter_shell.h"

namespace {

constexpr std::string_view cross_bar = "***************";

// "Vorandel", rows 6 to 12 from column 16.
constexpr std::array<std::string_view, 7> first_block = {
    "*   *    ***    ****     ***    *   *   ****   *****  *    ",
    "*   *   *   *   *   *   *   *   **  *   *   *  *      *    ",
    "*   *   *   *   *   *   *   *   * * *   *   *  *      *    ",
    "*   *   *   *   ****    *****   * * *   *   *  ****   *    ",
    " * *    *   *   * *     *   *   *  **   *   *  *      *    ",
    " * *    *   *   *  *    *   *   *   *   *   *  *      *    ",
    "  *      ***    *   *   *   *   *   *   ****   *****  *****",
};

// "Morev", rows 16 to 22 from column 16.
constexpr std::array<std::string_view, 7> second_block = {
    "         *    *    ***    ****    *****   *    *",
    "         **  **   *   *   *   *   *       *    *",
    "         * ** *   *   *   *   *   *       *    *",
    "         *    *   *   *   ****    ****     *  *",
    "         *    *   *   *   * *     *        *  *",
    "         *    *   *   *   *  *    *         **",
    "         *    *    ***    *   *   *****     **",
};

constexpr std::string_view legend = "(C) 1988, Vorandel Morev.";
// From column 50, 25 characters end on column 74, the same column as the right edge of the first
// block.
static_assert(legend.size() == 25);

constexpr int title_pause_ms = 5000;

}  // namespace

void show_title_screen(Console& con)
{
    con.set_background(Role::page);
    con.clear_screen();

    con.set_text_colour(Role::highlight);
    con.move_to(12, 2);
    con.put_string("*");
    con.move_to(12, 3);
    con.put_string("*");
    // Fifteen asterisks from column 5 reach column 19, which centres the bar on the upright at
    // column 12.
    con.move_to(5, 4);
    con.put_string(cross_bar);
    for (int row = 5; row <= 12; ++row) {
        con.move_to(12, row);
        con.put_string("*");
    }

    con.set_text_colour(Role::emphasis);
    // Seven strings fill rows 6 to 12, so the block ends level with the foot of the cross and
    // starts four columns to the right of it.
    for (int i = 0; i < 7; ++i) {
        con.move_to(16, 6 + i);
        con.put_string(first_block[i]);
    }
    for (int i = 0; i < 7; ++i) {
        con.move_to(16, 16 + i);
        con.put_string(second_block[i]);
    }

    con.move_to(50, 24);
    con.set_text_colour(Role::highlight);
    con.put_string(legend);

    con.pause(title_pause_ms);
}
