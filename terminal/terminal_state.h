#pragma once

#include "console/screen.h"
#include "terminal/terminal_capabilities.h"

// The terminal as the session, the drawing and the keys see it.
struct Terminal {
    const char* name = "tutorial";  // the program's name for messages
    Capabilities caps;
    bool active = false;  // taken over: raw modes, keypad, alternate screen
    bool too_small = false;
    int rows = Screen::rows;  // the terminal's size
    int columns = Screen::columns;
    const Screen* last = nullptr;  // the screen model last presented
};
