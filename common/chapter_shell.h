#pragma once

#include "console/console.h"

// The chapter shell's own screens and its two ends; the Table of Contents
// loop is in index_menu.h.

// The title screen: a red cross and the publisher's name in block letters,
// shown for five seconds.
void show_title_screen(Console& console);

// The footnotes menu; returns when R is typed on it.
void show_footnotes(Console& console);
// One footnote, B to F; returns when R is typed.
void show_footnote(Console& console, char letter);

// Hands over to the main menu program; on failure reports why and leaves as
// exit_to_dos does. Does not return.
[[noreturn]] void start_main_menu(Console& console);
// Writes "name: reason" for a program that could not be started at column
// 35 of row 17, and for the error output.
void report_failed_start(Console& console, const char* name, int error);
// Leaves a blank white-on-blue screen and ends with exit status 0.
[[noreturn]] void exit_to_dos(Console& console);
