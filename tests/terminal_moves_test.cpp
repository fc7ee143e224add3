/*
 * Checks which cursor move choose_move picks between two cells of an xterm-like terminal, and what
 * it reports as the move's cost. The first test runs a table of start and target positions and
 * compares the exact bytes sent, building the capabilities afresh for each row. The second test
 * looks at the costs, where the relative moves are counted apart from the move finally chosen.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "terminal/terminal_moves.h"
#include "terminal_fixture.h"

namespace {

struct MoveCase {
    const char* what;
    bool along, returns;
    // Positions count from 0 but the sequences count from 1, so column 19 is sent as "\x1b[20G". A
    // start of -1, -1 stands for a cursor whose place is not known.
    int from_row, from_column, row, column;  // 0-based
    std::string_view bytes;
};

const MoveCase move_cases[] = {
    {"right along the row: the column", true, false, 4, 9, 4, 19, "\x1b[20G"},
    {"right without column moves: the distance", false, false, 4, 9, 4, 19, "\x1b[10C"},
    {"one cell right", true, false, 4, 9, 4, 10, "\x1b[C"},
    {"two cells left: backspaces", true, false, 4, 9, 4, 7, "\b\b"},
    {"to the first column: carriage return", true, false, 4, 9, 4, 0, "\r"},
    {"one row down: a line feed", true, false, 4, 9, 5, 9, "\n"},
    {"two rows down without row moves: line feeds", false, false, 4, 9, 6, 9, "\n\n"},
    {"down to the first column: line feed, return", true, false, 4, 9, 5, 0, "\n\r"},
    {"a returning line feed costs two: the row", true, true, 4, 9, 5, 9, "\x1b[6d"},
    {"a returning line feed to the first column", true, true, 4, 9, 5, 0, "\n"},
    {"three rows up: the row", true, false, 9, 4, 6, 4, "\x1b[7d"},
    {"from the margin, next row: return, line feed", true, false, 4, at_margin, 5, 0, "\r\n"},
    {"from the margin, same row: return first", true, false, 4, at_margin, 4, 5, "\r\x1b[6G"},
    {"cursor not known: absolute", true, false, -1, -1, 5, 10, "\x1b[6;11H"},
    {"far: absolute is shortest", true, false, 0, 0, 20, 70, "\x1b[21;71H"},
};

TEST(MoveChooser, TakesTheCheapestMoveTheTerminalOffers)
{
    for (const MoveCase& c : move_cases) {
        SCOPED_TRACE(c.what);
        const Capabilities caps = test::xterm_like(c.along, c.returns);
        const MoveChoice move = choose_move(caps, c.from_row, c.from_column, c.row, c.column);
        // Stops the test here on null, since building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(move.text(), nullptr);
        EXPECT_EQ(std::string(move.text()), c.bytes);
    }
}

// The cost of the relative moves alone decides whether writing the cells on
// the way is cheaper; the absolute move does not lower it.
TEST(MoveChooser, ReportsTheRelativeCostApart)
{
    const Capabilities caps = test::xterm_like(true, false);
    EXPECT_EQ(choose_move(caps, 4, 9, 4, 10).relative_cost(), 3u);
    const MoveChoice far = choose_move(caps, 0, 0, 20, 70);
    // "\x1b[21d" and "\x1b[71G" take five bytes each, 10 together, while "\x1b[21;71H" takes 8 and
    // wins.
    EXPECT_EQ(far.relative_cost(), 10u);  // row, then column
    EXPECT_EQ(far.cost(), 8u);
    EXPECT_EQ(choose_move(caps, -1, -1, 5, 10).relative_cost(), SIZE_MAX);
}

}  // namespace
