// The signals the session acts on: the handlers, which only record a flag and
// write to a self-pipe (and, for a crash, put the terminal back with
// async-signal-safe calls), and acting on what they recorded in the waits: a
// termination ends the program by its signal, a stop gives the terminal back
// until the continue, a resize repaints.
#include "terminal/terminal_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "terminal/terminal_session.h"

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

// Stops as `sig` does by default, then records it again.
void stop_by(int sig)
{
    struct sigaction was {};
    sigaction(sig, nullptr, &was);
    set_default_action(sig);
    raise(sig);
    sigaction(sig, &was, nullptr);
}

}  // namespace

namespace session_signals {

int end_signal() { return ::end_signal; }

int job_stop() { return ::job_stop; }

void forget_resize() { resized = 0; }

void set_terminal_taken(bool taken) { terminal_taken = taken ? 1 : 0; }

bool save_modes() { return tcgetattr(STDIN_FILENO, &::saved_modes) == 0; }

const struct termios& saved_modes() { return ::saved_modes; }

void prepare_crash_restore()
{
    emergency_size = 0;
    add_emergency("sgr0");
    add_emergency("rmkx");
    add_emergency("cnorm");
    add_emergency("rmcup");
}

bool in_background()
{
    pid_t foreground = tcgetpgrp(STDIN_FILENO);
    return foreground >= 0 && foreground != getpgrp();
}

// A `bg` continues the program only to stop again, as a background job that
// needs the terminal does. Goes on where the kernel drops the stop (no shell
// is left to continue a process group that has none).
void wait_for_foreground()
{
    while (::end_signal == 0 && in_background()) {
        continued = 0;
        stop_by(SIGTTOU);
        if (!continued)
            break;
    }
    // Stops that touching the terminal from the background asked for are
    // this one.
    ::job_stop = 0;
    continued = 0;
}

}  // namespace session_signals

using session_signals::in_background;
using session_signals::wait_for_foreground;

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

void TerminalSession::end_if_cut_short()
{
    if (end_signal != 0)
        end_by_signal(end_signal);
    if (terminal_closed())
        end_as_closed();
}
