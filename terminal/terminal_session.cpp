// The terminal session: the modes the program runs in, the signals it
// records (through a self-pipe) and acts on in its waits, taking over the
// terminal and giving it back on every way out (a signal that ends the
// program, a crash, a stop and the continue after it), the raw writes to the
// terminal and the waits, which also watch the terminal for a hang-up; and
// the screens that are not the grid: the notice on a terminal too small for
// it and the blank screen the exit leaves.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "terminal/terminal_session.h"

#include "terminal/terminal_output.h"

#include <term.h>
// terminfo's capability macros would hide the screen's own names.
#undef columns
#undef lines

namespace {

// ---- What the signal handlers may touch ----

int wake_pipe[2] = {-1, -1};
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t end_signal = 0;   // a termination signal to act on
volatile sig_atomic_t job_stop = 0;     // a stop asked for by job control
volatile sig_atomic_t continued = 0;    // SIGCONT came, after any stop
volatile sig_atomic_t terminal_taken = 0;

// Prepared while the terminal is taken over, so a crash can restore it with
// write() and tcsetattr() alone.
char emergency_bytes[256];
std::size_t emergency_size = 0;
struct termios saved_modes;

void record_signal(int sig)
{
    int saved_errno = errno;
    if (sig == SIGWINCH)
        resized = 1;
    else if (sig == SIGCONT)
        continued = 1;
    else if (sig == SIGTSTP || sig == SIGTTIN || sig == SIGTTOU)
        job_stop = sig;
    else
        end_signal = sig;
    char byte = 0;
    ssize_t ignored = write(wake_pipe[1], &byte, 1);
    (void)ignored;
    errno = saved_errno;
}

// A crash: put the terminal back with async-signal-safe calls only, then die
// of the same signal (the disposition was reset on entry). The write does not
// wait for a terminal that takes no output.
void fatal_signal(int sig)
{
    if (terminal_taken) {
        int flags = fcntl(STDOUT_FILENO, F_GETFL);
        if (flags >= 0)
            fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
        ssize_t ignored = write(STDOUT_FILENO, emergency_bytes, emergency_size);
        (void)ignored;
        if (flags >= 0)
            fcntl(STDOUT_FILENO, F_SETFL, flags);
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    }
    raise(sig);
}

// Signals whose default action ends the process, recorded and acted on in
// the waits. The real-time signals, which end it too, are added in a loop.
constexpr int termination_signals[] = {
    SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Stops that job control sends, and the continue after a stop.
constexpr int job_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT};
// Signals that mean the program itself went wrong: the terminal is put back
// in the handler at once.
constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// A trap or a refused system call may come from the program's own
// instruction too, so they are handled as a crash; unless ignored at start.
constexpr int trap_signals[] = {SIGTRAP, SIGSYS};

struct sigaction recording()
{
    struct sigaction record {};
    record.sa_handler = record_signal;
    sigemptyset(&record.sa_mask);
    return record;
}

// Records `sig` from now on, unless whoever started us (nohup, a background
// job) had it ignored: then it stays ignored.
void record_unless_ignored(int sig)
{
    struct sigaction was {};
    if (sigaction(sig, nullptr, &was) != 0 || was.sa_handler == SIG_IGN)
        return;
    struct sigaction record = recording();
    sigaction(sig, &record, nullptr);
}

void set_default_action(int sig)
{
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(sig, &default_action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// Appends a terminfo string without its padding marks ("$<5>").
void add_emergency(const char* name)
{
    const char* s = terminal_capability(name);
    if (s == nullptr)
        return;
    for (; *s; ++s) {
        if (s[0] == '$' && s[1] == '<') {
            const char* end = std::strchr(s, '>');
            if (end) {
                s = end;
                continue;
            }
        }
        if (emergency_size < sizeof emergency_bytes)
            emergency_bytes[emergency_size++] = *s;
    }
}

// Keys as the terminal sent them (all eight bits, no case or line-end
// mapping), unechoed, with no character taken as a signal, an edit or flow
// control; a read returns at once, with nothing when no byte is waiting (the
// input then waits in poll), so a byte waiting costs one read. Output keeps
// the terminal's own choice of OPOST and ONLCR, which the drawing accounts
// for, but no mapping that changes what a byte does: carriage returns stay
// carriage returns and letters keep their case, whatever was inherited.
void enter_raw_mode()
{
    struct termios raw = saved_modes;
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

// Another process group has the terminal: started or continued in the
// background.
bool in_background()
{
    pid_t foreground = tcgetpgrp(STDIN_FILENO);
    return foreground >= 0 && foreground != getpgrp();
}

// Stops as `sig` does by default, then records it again.
void stop_by(int sig)
{
    struct sigaction was {};
    sigaction(sig, nullptr, &was);
    set_default_action(sig);
    raise(sig);
    sigaction(sig, &was, nullptr);
}

// In the background, waits stopped, as a background job that needs the
// terminal does, until the shell brings the program to the foreground: a
// `bg` continues it only to stop again. Goes on where the kernel drops the
// stop (no shell is left to continue a process group that has none), or
// once a termination signal is waiting.
void wait_for_foreground()
{
    while (end_signal == 0 && in_background()) {
        continued = 0;
        stop_by(SIGTTOU);
        if (!continued)
            break;
    }
    // Stops that touching the terminal from the background asked for are
    // this one.
    job_stop = 0;
    continued = 0;
}

bool hung_up(short revents) { return (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0; }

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
    terminal_taken = 1;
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

// A termination signal from outside: give the terminal back as far as it
// takes output, then die of the same signal so the parent sees it.
void TerminalSession::end_by_signal(int sig)
{
    ending_ = true;
    leave_without_waiting();
    restore_terminal();
    write_reports();
    output_flags_back();
    set_default_action(sig);
    raise(sig);
    _exit(128 + sig);
}

// A stop from job control: give the terminal back and stop as the signal
// does by default. Once continued in the foreground (or at once, where the
// kernel drops the stop), take the terminal again; a termination signal that
// came meanwhile is left for the caller to act on.
void TerminalSession::stop_for_job_control(int sig)
{
    restore_terminal();
    stop_by(sig);
    wait_for_foreground();
    if (end_signal == 0)
        take_back();
}

void TerminalSession::drain_wake()
{
    char bytes[64];
    while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

// Acts on the recorded events that leave the program running. With nothing
// recorded it costs no system call (it runs for every key); a byte a handler
// left in the self-pipe is taken by the wait that sees it.
void TerminalSession::handle_running_events()
{
    if (job_stop == 0 && continued == 0 && resized == 0)
        return;
    drain_wake();
    if (job_stop != 0) {
        int sig = job_stop;
        job_stop = 0;
        stop_for_job_control(sig);
    }
    // A continue without a stop of ours first: stopped by SIGSTOP, which
    // cannot be caught, while the shell may have changed the modes and the
    // screen. Continued in the background (kill -CONT rather than fg), wait
    // stopped for the foreground, as a background job that needs the
    // terminal does.
    if (continued) {
        continued = 0;
        if (tty_.active && in_background())
            stop_for_job_control(SIGTTOU);
        else if (tty_.active)
            take_back();
    }
    if (resized)
        apply_resize();
}

int TerminalSession::wake_fd() { return wake_pipe[0]; }

bool TerminalSession::resize_pending() { return resized != 0; }

bool TerminalSession::install_signals()
{
    if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;

    for (int sig : termination_signals)
        record_unless_ignored(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        record_unless_ignored(sig);
    for (int sig : job_signals)
        record_unless_ignored(sig);
    struct sigaction record = recording();
    sigaction(SIGWINCH, &record, nullptr);
    // The print child is waited for: a parent's ignored SIGCHLD would have
    // it reaped unseen.
    set_default_action(SIGCHLD);

    // Room to run the crash handler after a stack overflow.
    static char alternate_stack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof alternate_stack;
    sigaltstack(&stack, nullptr);

    struct sigaction fatal {};
    fatal.sa_handler = fatal_signal;
    fatal.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&fatal.sa_mask);
    for (int sig : fatal_signals)
        sigaction(sig, &fatal, nullptr);
    for (int sig : trap_signals) {
        struct sigaction was {};
        if (sigaction(sig, nullptr, &was) == 0 && was.sa_handler != SIG_IGN)
            sigaction(sig, &fatal, nullptr);
    }

    // A mask inherited from whoever started us would hold these back.
    sigset_t handled;
    sigemptyset(&handled);
    for (int sig : termination_signals)
        sigaddset(&handled, sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        sigaddset(&handled, sig);
    for (int sig : job_signals)
        sigaddset(&handled, sig);
    for (int sig : fatal_signals)
        sigaddset(&handled, sig);
    for (int sig : trap_signals)
        sigaddset(&handled, sig);
    sigaddset(&handled, SIGWINCH);
    sigprocmask(SIG_UNBLOCK, &handled, nullptr);
    return true;
}

bool TerminalSession::take_terminal()
{
    wait_for_foreground();
    if (end_signal != 0)
        end_by_signal(end_signal);
    if (tcgetattr(STDIN_FILENO, &saved_modes) != 0)
        return false;
    tty_.caps = load_capabilities(STDOUT_FILENO, std::getenv("COLORTERM"));
    read_size();

    emergency_size = 0;
    add_emergency("sgr0");
    add_emergency("rmkx");
    add_emergency("cnorm");
    add_emergency("rmcup");
    enter_screen();
    return true;
}

void TerminalSession::restore_terminal()
{
    if (!tty_.active)
        return;
    if (end_signal != 0)
        leave_without_waiting();
    tty_.active = false;
    terminal_taken = 0;
    // Continued in the background, the screen and the modes are the
    // foreground job's now: the shell keeps ours until it continues us.
    if (!in_background()) {
        output_.painter().reset_pen();
        OutputBuffer& out = output_.buffer();
        out.put_cap(tiparm(tty_.caps[Cap::cup], tty_.rows - 1, 0));
        out.put_cap(tty_.caps[Cap::rmkx]);
        out.put_cap(tty_.caps[Cap::cnorm]);
        out.put_cap(tty_.caps[Cap::rmcup]);
        output_.flush();
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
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
    resized = 0;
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
    resized = 0;
    const int rows = tty_.rows, columns = tty_.columns;
    read_size();
    // Some terminals signal a resize on focus without changing the size:
    // what they show is still right, so nothing is written.
    if (tty_.rows == rows && tty_.columns == columns)
        return;
    repaint_all();
}

void TerminalSession::handle_events()
{
    if (end_signal != 0)
        end_by_signal(end_signal);
    handle_running_events();
    if (end_signal != 0)
        end_by_signal(end_signal);
}

bool TerminalSession::end_pending()
{
    if (end_signal != 0 || terminal_closed())
        return true;
    drain_wake();
    handle_running_events();
    return end_signal != 0;
}

bool TerminalSession::terminal_closed()
{
    struct pollfd fd {STDIN_FILENO, 0, 0};
    return poll(&fd, 1, 0) > 0 && hung_up(fd.revents);
}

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

void TerminalSession::end_if_cut_short()
{
    if (end_signal != 0)
        end_by_signal(end_signal);
    if (terminal_closed())
        end_as_closed();
}

void TerminalSession::wait_for_event(int timeout_ms)
{
    // The terminal is watched for a hang-up only: keys typed meanwhile stay
    // where they are.
    struct pollfd fds[2] = {{wake_pipe[0], POLLIN, 0}, {STDIN_FILENO, 0, 0}};
    if (poll(fds, 2, timeout_ms) > 0 && hung_up(fds[1].revents)) {
        handle_events();  // a hang-up signal that came with it ends the program by it
        end_as_closed();
    }
    if (fds[0].revents != 0)
        drain_wake();
}

void TerminalSession::write_to_terminal(const char* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        // A termination signal interrupts a write the terminal does not take;
        // from then on nothing waits for the terminal, and the next wait ends
        // the program.
        if (end_signal != 0)
            leave_without_waiting();
        ssize_t n = write(STDOUT_FILENO, bytes + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            // Output from the background (stty tostop) is refused with a
            // stop each time: the stop is acted on, and everything is
            // drawn again once continued.
            if (job_stop != 0 && in_background())
                break;
            continue;
        } else if (n < 0 && errno == EAGAIN && !leaving_) {
            struct pollfd fd {STDOUT_FILENO, POLLOUT, 0};
            poll(&fd, 1, 100);
        } else {
            break;  // the terminal is gone, or takes nothing on the way out
        }
    }
}

OutputBuffer::Path TerminalSession::write_path()
{
    return {[](void* to, const char* bytes, std::size_t size) {
                static_cast<TerminalSession*>(to)->write_to_terminal(bytes, size);
            },
            this};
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
