#pragma once

// What the terminal back end's files share: the state of the terminal they
// drive and the routines each file offers the others. Included only by
// console/terminal*.cpp.
//   terminal_session.cpp  modes, signals, taking and giving back the terminal,
//                         the raw writes to it and the waits on events
//   terminal_output.cpp   drawing the screen model through terminfo
//   terminal_input.cpp    reading and decoding keys
//   terminal.cpp          the entry and the platform services
// term.h is not included here: its capability macros would hide ordinary
// names. Each file includes it last, if at all.

#include <signal.h>

#include <cstddef>

#include "console/screen.h"

namespace terminal_backend {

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

// The terminal as every file sees it.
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

extern Terminal tty;

// ---- terminal_session.cpp ----

// Set by the signal handler when the terminal changed size.
extern volatile sig_atomic_t resized;
// The read end of the self-pipe the signal handlers write to.
int wake_fd();
bool install_signals();
// Saves the modes, reads the capabilities and the size, enters the screen.
bool take_terminal();
// Default attributes, the cursor on the last row, keypad and screen as they
// were, and the saved modes.
void restore_terminal();
// Back from a failed program start: take the terminal again, draw everything.
void resume_terminal();
// Back from a stop: the size again, then as resume_terminal.
void take_back();
void read_size();
// The terminal changed size: take the new size and repaint everything.
void apply_resize();
// Acts on what the signal handlers recorded: a termination signal ends the
// program by it, a stop gives the terminal back until the continue.
void handle_events();
// For waits that must tidy up before the program ends: acts on what leaves
// the program running, and says whether a termination signal or a closed
// terminal is waiting for handle_events() or end_as_closed().
bool end_pending();
// The terminal has hung up.
bool terminal_closed();
// Keeps the line that says the terminal closed, for standard error.
void note_terminal_closed();
// Ends with status 1 and that line.
[[noreturn]] void end_as_closed();
// Sleeps until a signal is recorded or `timeout_ms` passes (-1: no limit).
// Keys are not read meanwhile; a hang-up of the terminal ends the program.
void wait_for_event(int timeout_ms);
// Writes all of `bytes` to the terminal, or as much as it takes before it
// is gone.
void write_to_terminal(const char* bytes, std::size_t size);
// Lines for standard error, written once the terminal is given back.
void keep_report(const char* line);
void write_reports();
long long now_ms();

// ---- terminal.cpp ----

// Gives the terminal back and ends the process with `status`.
[[noreturn]] void finish(int status);

// ---- terminal_output.cpp ----

// A terminfo string, or null where the terminal has none.
const char* capability(const char* name);
void read_capabilities();
// A terminfo string into the output buffer, with its padding.
void out_cap(const char* s);
void flush_output();
// The terminal's default attributes.
void reset_pen();
// What the terminal shows, its attributes and its cursor are unknown: the
// next draw starts from a cleared terminal.
void forget_drawn();
// Brings the terminal up to date with `screen`.
void draw(const Screen& screen);
// Draws the last screen presented again in full.
void repaint_all();
// The terminal's own screen made blank white on blue after the exit.
void leave_screen_blue();

}  // namespace terminal_backend
