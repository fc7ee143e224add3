#include <cstring>

#include "common/common.h"

void start_main_menu(Console& con)
{
    con.clear_screen();
    con.move_to(35, 12);
    con.set_text_colour(Colour::green);
    con.put_string("Loading Main Menu . . .  .\n\n");

    static const char* const argv[] = {"KAV.EXE", nullptr};
    int error = con.platform().start_program("KAV.EXE", argv);

    // The start failed: the error line goes where the cursor is, in the
    // colours already on the screen, like any console output of the system.
    char line[160];
    std::strcpy(line, "KAV: ");
    std::strncat(line, std::strerror(error), sizeof line - std::strlen(line) - 1);
    con.move_to(35, 17);
    for (const char* p = line; *p; ++p)
        con.screen().echo(*p);
    con.screen().newline();
    con.platform().report(line);
    exit_to_dos(con);
}

void exit_to_dos(Console& con)
{
    con.set_background(Colour::blue);
    con.set_text_colour(Colour::white);
    con.clear_screen();
    con.end(0);
}
