#pragma once

#include <array>
#include <cstddef>

#include "terminal/terminal_sink.h"
#include "terminal/terminal_state.h"

class TerminalOutput;

// The terminal session: the modes the program runs in (terminal_modes.cpp),
// the signals it acts on in its waits (terminal_signals.cpp), taking over the
// terminal and giving it back on every way out (terminal_session.cpp), the
// raw writes to the terminal (terminal_writes.cpp) and the waits, which also
// watch the terminal for a hang-up (terminal_waits.cpp), and what the
// terminal shows besides the grid: the notice while it is too small and the
// screen the exit leaves (terminal_notices.cpp). What the signal handlers
// touch is not here: they only record a flag and write to a self-pipe.
class TerminalSession {
public:
    TerminalSession(Terminal& tty, TerminalOutput& output) : tty_(tty), output_(output) {}

    // The read end of the self-pipe the signal handlers write to, and
    // emptying it once a wait has seen it readable (the flags the handlers
    // set stay for handle_events()).
    static int wake_fd();
    static void drain_wake();
    static bool install_signals();
    // The terminal changed size and the drawing has not taken it yet.
    static bool resize_pending();
    // Saves the modes, reads the capabilities and the size, enters the screen.
    bool take_terminal();
    // Default attributes, the cursor on the last row, keypad and screen as
    // they were, and the saved modes.
    void restore_terminal();
    // Back from a failed program start: take the terminal again, draw
    // everything.
    void resume_terminal();
    // The terminal signalled a resize: take the new size and, where it
    // changed, repaint everything.
    void apply_resize();
    // Brings the terminal up to date with `screen`, or shows the notice
    // while the terminal is too small for it.
    void show(const Screen& screen);
    // Acts on what the signal handlers recorded: a termination signal ends
    // the program by it, a stop gives the terminal back until the continue.
    void handle_events();
    // For waits that must tidy up before the program ends: acts on what
    // leaves the program running, and says whether a termination signal or a
    // closed terminal is waiting for handle_events() or end_as_closed().
    bool end_pending();
    // The terminal has hung up.
    static bool terminal_closed();
    // Keeps the line that says the terminal closed, for standard error.
    void note_terminal_closed();
    // Ends with status 1 and that line.
    [[noreturn]] void end_as_closed();
    // After giving the terminal back: a termination signal that came
    // meanwhile ends the program by it, a hang-up ends it as closed, before
    // anything else is started or drawn.
    void end_if_cut_short();
    // Sleeps until a signal is recorded or `timeout_ms` passes (-1: no
    // limit). Keys are not read meanwhile; a hang-up of the terminal ends the
    // program.
    void wait_for_event(int timeout_ms);
    // Writes all of `bytes` to the terminal, or as much as it takes before it
    // is gone.
    void write_to_terminal(const char* bytes, std::size_t size);
    // The output's write path: write_to_terminal.
    OutputBuffer::Path write_path();
    // Lines for standard error, written once the terminal is given back.
    void keep_report(const char* line);
    void write_reports();
    // Gives the terminal back and ends the process with `status`.
    [[noreturn]] void finish(int status);

private:
    void enter_screen();
    void leave_without_waiting();
    void output_flags_back();
    [[noreturn]] void end_by_signal(int sig);
    void stop_for_job_control(int sig);
    void handle_running_events();
    // Back from a stop: the size again, then as resume_terminal.
    void take_back();
    void read_size();
    // Draws the last screen presented again in full.
    void repaint_all();
    void draw_notice();
    // The terminal's own screen as the exit leaves it.
    void leave_screen();
    void leave_screen_blue();
    void leave_screen_plain();

    Terminal& tty_;
    TerminalOutput& output_;

    std::array<std::array<char, 256>, 4> reports_{};
    int report_count_ = 0;
    // Set once a termination signal is being acted on: output no longer
    // waits for a terminal that does not take it.
    bool leaving_ = false;
    bool ending_ = false;    // dying of that signal, once the terminal is given back
    int output_flags_ = -1;  // standard output's file status flags before leaving
};

