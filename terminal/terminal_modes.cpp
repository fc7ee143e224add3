// The modes the program runs the terminal in: raw keys, the keypad, the
// cursor and the alternate screen while it is taken over, and standard
// output's file status flags, which stop writes from waiting on the way out.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "terminal/terminal_output.h"
#include "terminal/terminal_session.h"
#include "terminal/terminal_signals.h"

namespace {

// Keys as the terminal sent them (all eight bits, no case or line-end
// mapping), unechoed, with no character taken as a signal, an edit or flow
// control; a read returns at once, with nothing when no byte is waiting (the
// input then waits in poll), so a byte waiting costs one read. Output keeps
// the terminal's own choice of OPOST and ONLCR, which the drawing accounts
// for, but no mapping that changes what a byte does: carriage returns stay
// carriage returns and letters keep their case, whatever was inherited.
void enter_raw_mode()
{
    struct termios raw = session_signals::saved_modes();
    tcflag_t input = IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR | ISTRIP;
    tcflag_t output = OCRNL | ONOCR;
#ifdef IUCLC
    input |= IUCLC;
#endif
#ifdef OLCUC
    output |= OLCUC;
#endif
    raw.c_iflag &= ~input;
    raw.c_oflag &= ~output;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

}  // namespace

void TerminalSession::enter_screen()
{
    enter_raw_mode();
    OutputBuffer& out = output_.buffer();
    out.put_cap(tty_.caps[Cap::smcup]);
    out.put_cap(tty_.caps[Cap::smkx]);
    out.put_cap(tty_.caps[Cap::cnorm]);
    output_.state().forget();
    tty_.active = true;
    session_signals::set_terminal_taken(true);
}

// From here on, writes to the terminal give up instead of waiting for it;
// again after the flags were given back for a program to be started.
void TerminalSession::leave_without_waiting()
{
    leaving_ = true;
    if (output_flags_ >= 0)
        return;
    output_flags_ = fcntl(STDOUT_FILENO, F_GETFL);
    if (output_flags_ >= 0)
        fcntl(STDOUT_FILENO, F_SETFL, output_flags_ | O_NONBLOCK);
}

// The terminal's file status flags as they were, for whoever uses it next.
void TerminalSession::output_flags_back()
{
    if (output_flags_ >= 0)
        fcntl(STDOUT_FILENO, F_SETFL, output_flags_);
    output_flags_ = -1;
}
