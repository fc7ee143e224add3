#pragma once

// Checks of what a program in the pseudo-terminal shows.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/e2e/pty_harness.h"

namespace e2e {

// `text` stands at (column, row); with fg or bg >= 0 every cell of it has
// those colours.
inline ::testing::AssertionResult has_text(const Session& s, int column, int row,
                                           std::string_view text, int fg = -1, int bg = -1)
{
    std::string found = s.text_at(column, row, static_cast<int>(text.size()));
    if (found != text)
        return ::testing::AssertionFailure() << "at (" << column << ", " << row << ") expected \""
                                             << text << "\" found \"" << found << "\"\n"
                                             << s.text();
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        int c = column + i;
        if ((fg >= 0 && s.fg(c, row) != fg) || (bg >= 0 && s.bg(c, row) != bg))
            return ::testing::AssertionFailure()
                   << "colours at (" << c << ", " << row << ") are " << s.fg(c, row) << " on "
                   << s.bg(c, row) << ", expected " << fg << " on " << bg;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace e2e
