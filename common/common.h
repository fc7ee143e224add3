#pragma once

#include "console/console.h"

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
// Leaves a blank white-on-blue screen and ends with exit status 0.
[[noreturn]] void exit_to_dos(Console& console);
