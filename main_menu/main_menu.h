#pragma once

#include <string_view>

#include "console/console.h"

// The tutorial's main menu: the chapter programs installed beside it and
// EXIT. Choosing a chapter replaces this program by it.

// Started by a person: the title screen, then the menu.
[[noreturn]] void main_menu_program(Console& console);
// Started by a chapter's MAIN MENU entry: the menu at once, since the student
// has just seen the title.
[[noreturn]] void main_menu_program_after_chapter(Console& console);

// Draws the menu and runs the chosen entries until one ends the program.
[[noreturn]] void run_main_menu(Console& console);

// Replaces the menu by the chapter program `name`. Returns only when it could
// not be started, after showing why and waiting for M.
void start_chapter(Console& console, const char* name, std::string_view loading);
