// What the session shows and tells besides the grid: the notice on a
// terminal too small for it, the terminal's own screen as the exit leaves
// it, and the lines kept for standard error until the terminal is given back.
#include <cstdio>

#include "terminal/terminal_output.h"
#include "terminal/terminal_session.h"

#include <term.h>
// terminfo's capability macros would hide the screen's own names.
#undef columns
#undef lines

void TerminalSession::note_terminal_closed()
{
    char line[128];
    std::snprintf(line, sizeof line, "%s: no more input can come from the terminal", tty_.name);
    keep_report(line);
}

void TerminalSession::end_as_closed()
{
    note_terminal_closed();
    finish(1);
}

void TerminalSession::keep_report(const char* line)
{
    if (report_count_ >= static_cast<int>(reports_.size()))
        return;
    std::array<char, 256>& to = reports_[report_count_++];
    std::snprintf(to.data(), to.size(), "%s", line);
}

void TerminalSession::write_reports()
{
    for (int i = 0; i < report_count_; ++i) {
        std::fputs(reports_[i].data(), stderr);
        std::fputc('\n', stderr);
    }
    report_count_ = 0;
    std::fflush(stderr);
}

void TerminalSession::draw_notice()
{
    static const char notice[] =
        "This tutorial needs a terminal of at least 80 columns and 25 rows. "
        "Please make this window larger.";
    OutputBuffer& out = output_.buffer();
    output_.painter().clear_terminal();
    int width = tty_.columns > 0 ? tty_.columns : 1;
    int length = static_cast<int>(sizeof notice - 1);
    // Broken between words where a word fits on a row, so it reads in any
    // width; a word longer than the row is cut.
    for (int at = 0, row = 0; at < length && row < tty_.rows; ++row) {
        int end = at + width < length ? at + width : length;
        if (end < length && notice[end] != ' ') {
            int blank = end;
            while (blank > at && notice[blank] != ' ')
                --blank;
            if (blank > at)
                end = blank;
        }
        out.put_cap(tiparm(tty_.caps[Cap::cup], row, 0));
        for (int i = at; i < end; ++i)
            out.put(notice[i]);
        at = end;
        while (at < length && notice[at] == ' ')
            ++at;
    }
    DrawState& drawn = output_.state();
    drawn.cursor_row = drawn.cursor_column = -1;
    output_.flush();
}

void TerminalSession::leave_screen()
{
    if (tty_.caps.colour)
        leave_screen_blue();
    else
        leave_screen_plain();
}

// The program left by its exit: the alternate screen is gone, so the
// terminal's own screen is made blank white on blue with the cursor at the
// top left, as the exit leaves it. Colours are given back to the terminal's
// defaults afterwards, so later output of the shell is not coloured.
void TerminalSession::leave_screen_blue()
{
    const Capabilities& caps = tty_.caps;
    Cell blank;
    blank.fg = 15;
    blank.bg = 1;
    output_.state().pen_known = false;
    Painter<OutputBuffer> painter = output_.painter();
    OutputBuffer& out = output_.buffer();
    painter.set_pen(caps.pen_of(blank));
    out.put_cap(caps[Cap::clear]);
    // Terminals that clear in their default colours get the grid painted
    // too; the last cell is left alone where writing it would scroll.
    int rows = caps.bce && caps[Cap::clear] ? 0 : tty_.rows < Screen::rows ? tty_.rows : Screen::rows;
    int columns = tty_.columns < Screen::columns ? tty_.columns : Screen::columns;
    for (int row = 0; row < rows; ++row) {
        out.put_cap(tiparm(caps[Cap::cup], row, 0));
        int n = columns - (row == rows - 1 && caps.last_cell_scrolls ? 1 : 0);
        for (int c = 0; c < n; ++c)
            out.put(' ');
    }
    out.put_cap(tiparm(caps[Cap::cup], 0, 0));
    painter.reset_pen();
    output_.flush();
}

// The exit on a terminal without colours: cleared, the cursor at the top left.
void TerminalSession::leave_screen_plain()
{
    OutputBuffer& out = output_.buffer();
    out.put_cap(tty_.caps[Cap::clear]);
    out.put_cap(tiparm(tty_.caps[Cap::cup], 0, 0));
    output_.flush();
}
