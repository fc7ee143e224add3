// Taking over the terminal and giving it back on every way out (a signal
// that ends the program, a stop and the continue after it, a program
// started, the exit), and keeping what it shows right meanwhile: its size,
// the screen after a resize or a stop, the notice while it is too small.
// The modes, the signals, the writes, the waits and the notices are each in
// a file of their own (terminal_modes.cpp and so on).
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "terminal/terminal_session.h"

#include "terminal/terminal_output.h"
#include "terminal/terminal_signals.h"

#include <term.h>
// terminfo's capability macros would hide the screen's own names.
#undef columns
#undef lines

bool TerminalSession::take_terminal()
{
    session_signals::wait_for_foreground();
    if (session_signals::end_signal() != 0)
        end_by_signal(session_signals::end_signal());
    if (!session_signals::save_modes())
        return false;
    tty_.caps = load_capabilities(STDOUT_FILENO, std::getenv("COLORTERM"));
    read_size();

    session_signals::prepare_crash_restore();
    enter_screen();
    return true;
}

void TerminalSession::restore_terminal()
{
    if (!tty_.active)
        return;
    if (session_signals::end_signal() != 0)
        leave_without_waiting();
    tty_.active = false;
    session_signals::set_terminal_taken(false);
    // Continued in the background, the screen and the modes are the
    // foreground job's now: the shell keeps ours until it continues us.
    if (!session_signals::in_background()) {
        output_.painter().reset_pen();
        OutputBuffer& out = output_.buffer();
        out.put_cap(tiparm(tty_.caps[Cap::cup], tty_.rows - 1, 0));
        out.put_cap(tty_.caps[Cap::rmkx]);
        out.put_cap(tty_.caps[Cap::cnorm]);
        out.put_cap(tty_.caps[Cap::rmcup]);
        output_.flush();
        tcsetattr(STDIN_FILENO, TCSANOW, &session_signals::saved_modes());
    }
    if (!ending_)
        output_flags_back();
    output_.state().forget();
}

void TerminalSession::resume_terminal()
{
    enter_screen();
    if (tty_.last)
        show(*tty_.last);
}

void TerminalSession::take_back()
{
    session_signals::forget_resize();
    read_size();
    resume_terminal();
}

void TerminalSession::read_size()
{
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        tty_.rows = ws.ws_row;
        tty_.columns = ws.ws_col;
    } else {
        int rows = tigetnum("lines"), columns = tigetnum("cols");
        tty_.rows = rows > 0 ? rows : Screen::rows;
        tty_.columns = columns > 0 ? columns : Screen::columns;
    }
    tty_.too_small = tty_.columns < Screen::columns || tty_.rows < Screen::rows;
}

void TerminalSession::apply_resize()
{
    session_signals::forget_resize();
    const int rows = tty_.rows, columns = tty_.columns;
    read_size();
    // Some terminals signal a resize on focus without changing the size:
    // what they show is still right, so nothing is written.
    if (tty_.rows == rows && tty_.columns == columns)
        return;
    repaint_all();
}

void TerminalSession::show(const Screen& screen)
{
    if (tty_.too_small) {
        draw_notice();
        output_.state().shown_valid = false;
        return;
    }
    output_.draw(screen);
}

void TerminalSession::repaint_all()
{
    DrawState& drawn = output_.state();
    drawn.shown_valid = false;
    drawn.cursor_row = drawn.cursor_column = -1;
    if (tty_.last)
        show(*tty_.last);
}

// Ending here rather than by unwinding to the program's start keeps the last
// step of the program free of the heap allocation a thrown exception needs.
void TerminalSession::finish(int status)
{
    restore_terminal();
    if (status == 0) {
        end_if_cut_short();
        leave_screen();
        end_if_cut_short();
    }
    write_reports();
    std::fflush(nullptr);
    std::exit(status);
}
