#pragma once

#include <array>
#include <cstddef>

#include "console/screen.h"

// The terminal's strings for what the back end does; null where it has none.
struct Capabilities {
    const char* cup = nullptr;  // cursor to (row, column)
    const char* hpa = nullptr;  // cursor to a column of its row
    const char* vpa = nullptr;  // cursor to a row in its column
    const char* cuf = nullptr;  // cursor right n
    const char* cuf1 = nullptr;
    const char* cub = nullptr;  // cursor left n
    const char* cub1 = nullptr;
    const char* cr = nullptr;
    const char* cud1 = nullptr;
    const char* clear = nullptr;
    const char* ech = nullptr;  // erase n cells from the cursor, which stays
    bool bce = false;           // erasing fills with the current background
    const char* sgr0 = nullptr;
    const char* bold = nullptr;
    const char* setaf = nullptr;  // colours in ANSI order (setaf, setab)
    const char* setab = nullptr;  // or, failing those, in PC order (setf, setb)
    bool ansi_colours = true;
    const char* smcup = nullptr;
    const char* rmcup = nullptr;
    const char* smkx = nullptr;
    const char* rmkx = nullptr;
    const char* cnorm = nullptr;
    bool last_cell_scrolls = false;  // writing the bottom right cell scrolls
};

// The terminal as the session, the drawing and the keys see it.
struct Terminal {
    const char* name = "tutorial";  // the program's name for messages
    Capabilities caps;
    bool active = false;  // taken over: raw modes, keypad, alternate screen
    bool colour = false;
    bool sixteen = false;
    bool too_small = false;
    int rows = Screen::rows;  // the terminal's size
    int columns = Screen::columns;
    const Screen* last = nullptr;  // the screen model last presented
};

class TerminalOutput;

// The terminal session: the modes the program runs in, the signals it acts
// on in its waits, taking over the terminal and giving it back on every way
// out, the raw writes to the terminal and the waits, which also watch the
// terminal for a hang-up. What the signal handlers touch is not here: they
// only record a flag and write to a self-pipe.
class TerminalSession {
public:
    TerminalSession(Terminal& tty, TerminalOutput& output) : tty_(tty), output_(output) {}

    // The read end of the self-pipe the signal handlers write to.
    static int wake_fd();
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
    // The terminal changed size: take the new size and repaint everything.
    void apply_resize();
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

