// Bringing the terminal up to date with the screen model: only what changed
// since the last flush is drawn, in the way that costs the fewest bytes
// (terminal_plan.cpp weighs the ways, terminal_draw.cpp draws), and the
// attributes and the cursor position are kept from one flush to the next.
// Everything drawn leaves in one write per flush.
#include "terminal/terminal_output.h"

#include "terminal/terminal_plan.h"

void TerminalOutput::draw(const Screen& screen)
{
    // Unchanged since the last draw, with the terminal still showing it and
    // the cursor where that draw left it.
    if (&screen == drawn_screen_ && screen.version() == drawn_version_ && drawn_.shown_valid &&
        drawn_.cursor_row >= 0)
        return;
    drawn_screen_ = &screen;
    drawn_version_ = screen.version();
    const Plan plan = cheapest_plan(drawn_, tty_.caps, tty_.rows, tty_.columns, screen, buffer_);
    painter().render(screen, plan);
    buffer_.flush();
}
