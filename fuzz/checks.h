#pragma once

// Invariants every fuzzer checks on the screen, and the way a broken one is
// reported: a message on the error output and an abort, which libFuzzer keeps
// as a crash with the input that caused it.

#include <cstdio>
#include <cstdlib>

#include "console/screen.h"

namespace fuzz {

[[noreturn]] inline void fail(const char* what, long a = 0, long b = 0)
{
    std::fprintf(stderr, "fuzz check failed: %s (%ld, %ld)\n", what, a, b);
    std::abort();
}

inline void check(bool ok, const char* what, long a = 0, long b = 0)
{
    if (!ok)
        fail(what, a, b);
}

// The cursor is on the grid, the current colours and every cell's colours are
// in range.
inline void check_screen(const Screen& s)
{
    check(s.cursor_column() >= 1 && s.cursor_column() <= Screen::columns, "cursor column",
          s.cursor_column());
    check(s.cursor_row() >= 1 && s.cursor_row() <= Screen::rows, "cursor row", s.cursor_row());
    check(s.text_colour() >= 0 && s.text_colour() < 16, "current text colour", s.text_colour());
    check(s.background() >= 0 && s.background() < 8, "current background", s.background());
    for (int row = 1; row <= Screen::rows; ++row)
        for (int column = 1; column <= Screen::columns; ++column) {
            const Cell& cell = s.cell(column, row);
            if (cell.fg >= 16 || cell.bg >= 8)
                fail("cell colours", column, row);
        }
}

}  // namespace fuzz
