#pragma once

// Checks of whole screens, rows and coloured runs, shared by the screen
// tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "console/text_run.h"
#include "support.h"

namespace test {

// `row` holds exactly `text`, blanks after it; with fg or bg >= 0 every cell
// of the text also has those colours.
inline ::testing::AssertionResult row_is(const Screen& s, int row, std::string_view text,
                                         int fg = -1, int bg = -1)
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

// Runs written one after another from (column, row), each in its colour on
// background `bg`. Line ends are left out of the runs.
struct RunsAt {
    int column;
    int row;
    int bg;
    std::vector<TextRun> runs;
};

inline ::testing::AssertionResult has_runs(const Screen& s, const RunsAt& line)
{
    int column = line.column;
    for (const TextRun& run : line.runs) {
        auto found = has_text(s, column, line.row, run.text, colour_number(run.colour), line.bg);
        if (!found)
            return found;
        column += static_cast<int>(run.text.size());
    }
    return ::testing::AssertionSuccess();
}

// `text` stands somewhere on `row`, every cell of it in fg on bg. For course
// text whose wording may change but whose highlighted words may not.
inline ::testing::AssertionResult on_row(const Screen& s, int row, std::string_view text, int fg,
                                         int bg)
{
    std::size_t at = s.row_text(row).find(text);
    if (at == std::string::npos)
        return ::testing::AssertionFailure() << "\"" << text << "\" not on row " << row << "\n"
                                             << s.text();
    return has_text(s, static_cast<int>(at) + 1, row, text, fg, bg);
}

// A highlighted part of course text: `text` on `row` in fg on bg; with
// `ends_row` it is the last text of the row.
struct Mark {
    int row;
    std::string_view text;
    int fg;
    int bg;
    bool ends_row = false;
};

inline ::testing::AssertionResult has_mark(const Screen& s, const Mark& mark)
{
    if (!mark.ends_row)
        return on_row(s, mark.row, mark.text, mark.fg, mark.bg);
    std::string row = s.row_text(mark.row);
    std::size_t end = row.find_last_not_of(' ') + 1;
    if (end < mark.text.size() || row.compare(end - mark.text.size(), mark.text.size(), mark.text))
        return ::testing::AssertionFailure() << "row " << mark.row << " does not end with \""
                                             << mark.text << "\"\n" << s.text();
    return has_text(s, static_cast<int>(end - mark.text.size()) + 1, mark.row, mark.text, mark.fg,
                    mark.bg);
}

// Row `row` is blank up to `column`, where its text starts in `fg`.
struct Indent {
    int row;
    int column;
    int fg;
};

inline ::testing::AssertionResult has_indent(const Screen& s, const Indent& indent)
{
    std::string row = s.row_text(indent.row);
    if (row.find_first_not_of(' ') != static_cast<std::size_t>(indent.column - 1))
        return ::testing::AssertionFailure() << "row " << indent.row << " should start at column "
                                             << indent.column << ":\n" << row;
    if (s.cell(indent.column, indent.row).fg != indent.fg)
        return ::testing::AssertionFailure() << "row " << indent.row << " starts in colour "
                                             << int(s.cell(indent.column, indent.row).fg);
    return ::testing::AssertionSuccess();
}

// Rows first..last, `width` cells from `column`, have background `bg`.
struct Band {
    int first;
    int last;
    int column;
    int width;
    int bg;
};

// What one screen must show: runs at their places, highlighted words,
// indentation, and the background of every cell (the bands, and `bg`
// everywhere else).
struct Layout {
    std::vector<RunsAt> lines;
    std::vector<Mark> marks;
    std::vector<Indent> indents;
    std::vector<Band> bands;
    int bg;
    int cursor_column;  // 0: not checked
    int cursor_row;
};

inline void expect_layout(const Screen& s, const Layout& layout)
{
    for (const RunsAt& line : layout.lines)
        EXPECT_TRUE(has_runs(s, line));
    for (const Mark& mark : layout.marks)
        EXPECT_TRUE(has_mark(s, mark));
    for (const Indent& indent : layout.indents)
        EXPECT_TRUE(has_indent(s, indent));
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            int bg = layout.bg;
            for (const Band& band : layout.bands)
                if (row >= band.first && row <= band.last && column >= band.column &&
                    column < band.column + band.width)
                    bg = band.bg;
            ASSERT_EQ(s.cell(column, row).bg, bg) << "column " << column << ", row " << row << "\n"
                                                  << test::bg_map(s);
        }
    }
    if (layout.cursor_column) {
        EXPECT_EQ(s.cursor_column(), layout.cursor_column);
        EXPECT_EQ(s.cursor_row(), layout.cursor_row);
    }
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
