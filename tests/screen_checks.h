#pragma once

// Checks of whole screens, rows and coloured runs, shared by the screen
// tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "support.h"

namespace test {

// `row` holds exactly `text`, blanks after it; with fg or bg >= 0 every cell
// of the text also has those colours.
inline ::testing::AssertionResult row_is(const Screen& s, int row, std::string_view text,
                                         ColourCheck fg = {}, ColourCheck bg = {})
{
    if (s.row_text(row) != padded(text))
        return ::testing::AssertionFailure() << "row " << row << " is\n\"" << s.row_text(row)
                                             << "\", expected\n\"" << text << "\"";
    return has_text(s, 1, row, text, fg, bg);
}

// The text colour of every written cell; '.' for blanks, whose text colour
// cannot be seen.
inline std::string written_colours(const Screen& s)
{
    std::string map;
    for (int row = 1; row <= Screen::rows; ++row)
        for (int column = 1; column <= Screen::columns; ++column) {
            const Cell& cell = s.cell(column, row);
            map += cell.ch == ' ' ? '.' : "0123456789abcdef"[cell.fg & 15];
        }
    return map;
}

// What same_screen makes of the text colour of blank cells. It cannot be
// seen, and depends on the screen drawn before, so by default it is not
// compared; where nothing at all may be drawn, `compared` also catches a
// character echoed and erased again.
enum class BlankColour { ignored, compared };

// Same characters, backgrounds, colours of written cells (of every cell with
// BlankColour::compared) and cursor.
inline ::testing::AssertionResult same_screen(const Screen& a, const Screen& b,
                                              BlankColour blanks = BlankColour::ignored)
{
    if (a.text() != b.text())
        return ::testing::AssertionFailure() << "text differs:\n" << a.text() << "---\n" << b.text();
    bool same_colours = test::bg_map(a) == test::bg_map(b) &&
                        (blanks == BlankColour::compared ? test::fg_map(a) == test::fg_map(b)
                                                         : written_colours(a) == written_colours(b));
    if (!same_colours)
        return ::testing::AssertionFailure() << "colours differ:\n"
                                             << test::fg_map(a) << test::bg_map(a) << "---\n"
                                             << test::fg_map(b) << test::bg_map(b);
    if (a.cursor_column() != b.cursor_column() || a.cursor_row() != b.cursor_row())
        return ::testing::AssertionFailure()
               << "cursor (" << a.cursor_column() << ", " << a.cursor_row() << ") vs ("
               << b.cursor_column() << ", " << b.cursor_row() << ")";
    return ::testing::AssertionSuccess();
}

// The screen a routine shows at each key wait while it reads `keys`.
template <class Routine>
std::vector<Screen> screens_shown(Routine&& routine, std::string_view keys)
{
    Run run(keys);
    ScreenLog log(run);
    run_until_end([&] { routine(run.con); });
    return log.screens;
}

}  // namespace test
