#pragma once

#include <termios.h>

// What the signal handlers recorded, for the session's files to read and
// clear. The flags, the self-pipe and what a crash restores are kept in
// terminal_signals.cpp alone: the handlers touch nothing else.
namespace session_signals {

// A termination signal to act on, or 0.
int end_signal();
// A stop asked for by job control, or 0.
int job_stop();
// The terminal changed size and the drawing has not taken it yet; forgets it.
void forget_resize();
// The terminal is taken over (a crash then gives it back) or given back.
void set_terminal_taken(bool taken);
// Saves the terminal's modes, for giving them back and for a crash.
bool save_modes();
const struct termios& saved_modes();
// Prepares what a crash writes to give the terminal back: the current
// terminal's default attributes, keypad, cursor and screen.
void prepare_crash_restore();
// Another process group has the terminal: started or continued in the
// background.
bool in_background();
// In the background, waits stopped until the shell brings the program to
// the foreground, or until a termination signal is waiting.
void wait_for_foreground();

}  // namespace session_signals
