#include <cstdio>

#include "common/chapter_shell.h"

void start_main_menu(Console& con)
{
    con.clear_screen();
    con.move_to(35, 12);
    con.set_text_colour(Role::prompt);
    con.put_string("Loading Main Menu . . .  .\n\n");

    static const char* const argv[] = {"KAV.EXE", nullptr};
    int error = con.start_program("KAV.EXE", argv);

    report_failed_start(con, "KAV", error);
    exit_to_dos(con);
}

void report_failed_start(Console& con, const char* name, int error)
{
    // The error line goes where the cursor is, in the colours already on the
    // screen, like any console output of the system; the error output gets
    // it too once the terminal is restored.
    char line[160];
    std::snprintf(line, sizeof line, "%s: %s", name, con.failure_reason(error));
    con.move_to(35, 17);
    for (const char* p = line; *p; ++p)
        con.screen().echo(*p);
    con.screen().newline();
    con.report(line);
}

void exit_to_dos(Console& con)
{
    con.set_background(Role::page);
    con.set_text_colour(Role::emphasis);
    con.clear_screen();
    con.end(0);
}
