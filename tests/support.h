#pragma once

// Helpers for in-process tests on the scripted back end.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "scripted/scripted.h"
#include "palette.h"

namespace test {

// Text of `length` cells from (column, row), running on into the next rows.
inline std::string text_at(const Screen& s, int column, int row, int length)
{
    std::string out;
    for (int i = 0; i < length; ++i) {
        int c = column + i;
        int r = row;
        while (c > Screen::columns) {
            c -= Screen::columns;
            ++r;
        }
        if (r > Screen::rows)
            break;
        out += s.cell(c, r).ch;
    }
    return out;
}

// One hex digit per cell, a line per row: the text colours or the
// backgrounds.
inline std::string colour_map(const Screen& s, bool backgrounds)
{
    std::string out;
    for (int r = 1; r <= Screen::rows; ++r) {
        for (int c = 1; c <= Screen::columns; ++c) {
            const Cell& cell = s.cell(c, r);
            out += "0123456789abcdef"[(backgrounds ? cell.bg : cell.fg) & 15];
        }
        out += '\n';
    }
    return out;
}
inline std::string fg_map(const Screen& s) { return colour_map(s, false); }
inline std::string bg_map(const Screen& s) { return colour_map(s, true); }

// A console on a scripted back end of its own with `keys` queued.
struct Run {
    ScriptedBackend backend;
    Console con{backend};
    explicit Run(std::string_view keys = {}) { backend.type(keys); }
    Screen& screen() { return con.screen(); }
};

// Runs `body` until it returns or the program ends (keys ran out, exit, start
// of another program). Returns the exit status, or 0 when `body` returned,
// and sets `*ended` to whether the program ended.
template <class Body>
int run_until_end(Body&& body, bool* ended = nullptr)
{
    try {
        body();
        if (ended)
            *ended = false;
        return 0;
    } catch (const ProgramEnded& e) {
        if (ended)
            *ended = true;
        return e.status;
    }
}

// Runs `routine` on a console with `keys` queued until it returns or the keys
// run out, and gives the screen it left; `*ended` as for run_until_end.
template <class Routine>
Screen run_on(Routine&& routine, std::string_view keys, bool* ended = nullptr)
{
    Run run(keys);
    run_until_end([&] { routine(run.con); }, ended);
    return run.screen();
}

// Keeps a copy of the screen at every key wait of `backend`, so a test can
// look at each screen a routine showed.
struct ScreenLog {
    std::vector<Screen> screens;
    ScriptedBackend& backend;
    explicit ScreenLog(ScriptedBackend& on) : backend(on)
    {
        backend.on_wait = [this](const Screen& s) { screens.push_back(s); };
    }
    explicit ScreenLog(Run& run) : ScreenLog(run.backend) {}
    ~ScreenLog() { backend.on_wait = nullptr; }
    ScreenLog(const ScreenLog&) = delete;
    ScreenLog& operator=(const ScreenLog&) = delete;
};

// What a routine showed on `keys`: the screen at every key wait, how it
// ended (as run_until_end) and the keys it left unread.
struct Walk {
    std::vector<Screen> screens;
    int status = 0;
    bool ended = false;
    std::size_t keys_left = 0;
};

template <class Routine>
Walk walk(Routine&& routine, std::string_view keys)
{
    Walk w;
    Run run(keys);
    ScreenLog log(run);
    w.status = run_until_end([&] { routine(run.con); }, &w.ended);
    w.screens = std::move(log.screens);
    w.keys_left = run.backend.keys_left();
    return w;
}

// The screen a routine was waiting on when `keys` ran out.
template <class Routine>
Screen screen_after(Routine&& routine, std::string_view keys)
{
    return walk(routine, keys).screens.back();
}

// `text` stands at (column, row); with fg or bg >= 0 every cell of it also
// has those colours.
inline ::testing::AssertionResult has_text(const Screen& s, int column, int row,
                                           std::string_view text, ColourCheck fg = {},
                                           ColourCheck bg = {})
{
    std::string found = test::text_at(s, column, row, static_cast<int>(text.size()));
    if (found != text)
        return ::testing::AssertionFailure() << "at (" << column << ", " << row << ") expected \""
                                             << text << "\" but found \"" << found << "\"\n"
                                             << s.text();
    int c = column, r = row;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Cell& cell = s.cell(c, r);
        if ((!fg.any() && cell.fg != fg.number) || (!bg.any() && cell.bg != bg.number))
            return ::testing::AssertionFailure()
                   << "at (" << c << ", " << r << ") colours " << int(cell.fg) << " on "
                   << int(cell.bg) << ", expected " << fg.number << " on " << bg.number
                   << " for \"" << text
                   << "\"\n"
                   << test::fg_map(s) << test::bg_map(s);
        if (++c > Screen::columns) {
            c = 1;
            ++r;
        }
    }
    return ::testing::AssertionSuccess();
}

// Every cell of `row` from `first` to `last` has background `bg`.
inline ::testing::AssertionResult row_background(const Screen& s, int row, ColourCheck bg,
                                                 int first = 1, int last = Screen::columns)
{
    for (int c = first; c <= last; ++c)
        if (s.cell(c, row).bg != bg.number)
            return ::testing::AssertionFailure() << "row " << row << " column " << c
                                                 << " background " << int(s.cell(c, row).bg)
                                                 << ", expected " << bg.number << "\n"
                                                 << test::bg_map(s);
    return ::testing::AssertionSuccess();
}

inline bool row_blank(const Screen& s, int row)
{
    return s.row_text(row) == std::string(Screen::columns, ' ');
}

// `text` with blanks after it to a full row.
inline std::string padded(std::string_view text)
{
    std::string row(text);
    row.resize(Screen::columns, ' ');
    return row;
}

// `text` in small letters, for comparing words case aside.
inline std::string folded(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace test
