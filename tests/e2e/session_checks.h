#pragma once

// Checks of what a program in the pseudo-terminal shows.

#include <gtest/gtest.h>
#include <termios.h>

#include <string>
#include <string_view>

#include "tests/e2e/pty_harness.h"
#include "tests/palette.h"

namespace e2e {

// `text` stands at (column, row); with fg or bg >= 0 every cell of it has
// those colours.
inline ::testing::AssertionResult has_text(const Session& s, int column, int row,
                                           std::string_view text, test::ColourCheck fg = {},
                                           test::ColourCheck bg = {})
{
    std::string found = s.text_at(column, row, static_cast<int>(text.size()));
    if (found != text)
        return ::testing::AssertionFailure() << "at (" << column << ", " << row << ") expected \""
                                             << text << "\" found \"" << found << "\"\n"
                                             << s.text();
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        int c = column + i;
        if ((!fg.any() && s.fg(c, row) != fg.number) || (!bg.any() && s.bg(c, row) != bg.number))
            return ::testing::AssertionFailure()
                   << "colours at (" << c << ", " << row << ") are " << s.fg(c, row) << " on "
                   << s.bg(c, row) << ", expected " << fg.number << " on " << bg.number;
    }
    return ::testing::AssertionSuccess();
}

// The terminal modes a shell relies on are back as they were.
inline ::testing::AssertionResult modes_restored(const Session& s)
{
    termios now = s.modes(), before = s.initial_modes();
    constexpr tcflag_t local = ECHO | ICANON | ISIG | IEXTEN;
    constexpr tcflag_t input = ICRNL | IXON;
    if ((now.c_lflag & local) != (before.c_lflag & local) ||
        (now.c_iflag & input) != (before.c_iflag & input) || (now.c_oflag & OPOST) != (before.c_oflag & OPOST))
        return ::testing::AssertionFailure() << "terminal modes not restored: lflag " << std::hex
                                             << now.c_lflag << " (was " << before.c_lflag << ")";
    return ::testing::AssertionSuccess();
}

// The alternate screen was left after `from`, and the cursor is visible.
inline ::testing::AssertionResult screen_given_back(const Session& s, std::size_t from = 0)
{
    std::string tail = s.output().substr(from);
    if (tail.rfind("\x1b[?1049l") == std::string::npos || !s.cursor_visible())
        return ::testing::AssertionFailure() << "alternate screen not left or cursor hidden: "
                                             << ::testing::PrintToString(tail.substr(tail.size() > 200 ? tail.size() - 200 : 0));
    return ::testing::AssertionSuccess();
}

}  // namespace e2e
