/*
 * Checks Screen by itself: how the cursor moves, when rows scroll and which colours a cell
 * receives. Positions count from 1 on a grid of 80 columns and 25 rows. write puts characters in
 * the current colours, while echo keeps the colours already in the cell and unecho takes the last
 * one back.
 */
#include <gtest/gtest.h>

#include "console/screen.h"

namespace {

struct Pos {
    int column, row;
};

// Writing, newline and scroll rules, each from a fresh screen.
struct WriteCase {
    // Not just a label: the test picks its input by the words this name starts with.
    const char* name;
    Pos start;
    const char* text;
    Pos cursor;
};

// In the third case 'a' fills column 79 and 'b' column 80, so the cursor goes straight to (1, 6).
// After 80 characters it is already on row 2, and the newline takes it to row 3.
const WriteCase write_cases[] = {
    {"plain text moves right", {1, 1}, "abc", {4, 1}},
    {"newline goes to column 1 of next row", {10, 3}, "x\n", {1, 4}},
    {"column 80 wraps at once", {79, 5}, "ab", {1, 6}},
    {"80 characters then newline skip a row", {1, 1}, "", {1, 3}},
    {"newline on row 25 scrolls and stays on row 25", {5, 25}, "\n", {1, 25}},
    {"column 80 of row 25 scrolls at once", {80, 25}, "z", {1, 25}},
};

TEST(ScreenWrite, CursorFollowsTheRules)
{
    for (const WriteCase& c : write_cases) {
        Screen s;
        s.move_to(c.start.column, c.start.row);
        if (std::string_view(c.name).starts_with("80 characters")) {
            s.write(std::string(80, 'q'));
            s.write('\n');
        } else {
            s.write(c.text);
        }
        EXPECT_EQ(s.cursor_column(), c.cursor.column) << c.name;
        EXPECT_EQ(s.cursor_row(), c.cursor.row) << c.name;
    }
}

TEST(ScreenWrite, ScrollFillsNewRowWithColoursOfOldBottomRowFirstCell)
{
    Screen s;
    s.set_background(4);
    s.set_text_colour(14);
    s.move_to(1, 25);
    s.write('A');  // row 25, column 1: yellow on red
    // Blue is now current, but the new bottom row must copy the yellow on red of the cell holding
    // 'A'.
    s.set_background(1);
    s.write("BC");
    s.move_to(1, 2);
    s.write("second");
    s.move_to(3, 25);
    s.write('\n');
    EXPECT_EQ(s.row_text(1).substr(0, 6), "second");
    EXPECT_EQ(s.row_text(24).substr(0, 3), "ABC");
    EXPECT_EQ(s.row_text(25), std::string(80, ' '));
    for (int c = 1; c <= 80; ++c) {
        EXPECT_EQ(s.cell(c, 25).bg, 4);
        EXPECT_EQ(s.cell(c, 25).fg, 14);
    }
}

TEST(ScreenWrite, NewlineKeepsRestOfRow)
{
    Screen s;
    s.write("hello world");
    s.move_to(1, 1);
    s.write("J\n");
    EXPECT_EQ(s.row_text(1).substr(0, 11), "Jello world");
}

TEST(ScreenMove, OutsidePositionsAreIgnored)
{
    const Pos bad[] = {{0, 5}, {81, 5}, {5, 0}, {5, 26}, {-1, -1}};
    for (Pos p : bad) {
        Screen s;
        s.move_to(7, 9);
        s.move_to(p.column, p.row);
        EXPECT_EQ(s.cursor_column(), 7);
        EXPECT_EQ(s.cursor_row(), 9);
        // The write shows that the rejected move left the real position alone, not just the
        // reported one.
        s.write('x');
        EXPECT_EQ(s.cell(7, 9).ch, 'x');
    }
}

TEST(ScreenColours, BackgroundUsesLowThreeBits)
{
    Screen s;
    // 9 is 1001 in binary; its low three bits give 1.
    s.set_background(9);
    EXPECT_EQ(s.background(), 1);
    s.set_background(15);
    EXPECT_EQ(s.background(), 7);
}

TEST(ScreenEcho, TakesTheColoursStoredInTheCell)
{
    Screen s;
    s.set_background(4);
    s.set_text_colour(15);
    s.move_to(54, 4);
    s.write("    ");
    // Current colours now differ from the white on red stored with the blanks, so the echoed
    // letters show which of the two is used.
    s.set_background(1);
    s.set_text_colour(0);
    s.move_to(54, 4);
    s.echo('o');
    s.echo('k');
    EXPECT_EQ(s.cell(54, 4), (Cell{'o', 15, 4}));
    EXPECT_EQ(s.cell(55, 4), (Cell{'k', 15, 4}));
    EXPECT_EQ(s.cursor_column(), 56);
    s.unecho();
    EXPECT_EQ(s.cell(55, 4), (Cell{' ', 15, 4}));
    EXPECT_EQ(s.cursor_column(), 55);
}

TEST(ScreenEcho, WrapsAfterColumn80AndBackspaceReturnsAcrossTheWrap)
{
    Screen s;
    s.move_to(80, 3);
    s.echo('a');
    EXPECT_EQ(s.cursor_column(), 1);
    EXPECT_EQ(s.cursor_row(), 4);
    s.unecho();
    EXPECT_EQ(s.cursor_column(), 80);
    EXPECT_EQ(s.cursor_row(), 3);
    EXPECT_EQ(s.cell(80, 3).ch, ' ');
}

}  // namespace
