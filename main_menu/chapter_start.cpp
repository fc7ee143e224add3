#include "common/chapter_shell.h"
#include "console/prompts.h"
#include "main_menu/main_menu.h"

// As a chapter hands over to the menu: a loading line on a cleared screen,
// then the exec. A failed start says why in the chapters' words, prefixed
// with the chapter's name, and keeps the line on screen until M is typed,
// since the menu drawn next would hide it.
void start_chapter(Console& con, const char* name, std::string_view loading)
{
    con.clear_screen();
    con.move_to(35, 12);
    con.set_text_colour(Role::prompt);
    con.put_string(loading);
    con.put_string("\n\n");

    const char* const argv[] = {name, nullptr};
    int error = con.start_program(name, argv);

    report_failed_start(con, name, error);

    prompt_for_letter(con, 35, 19, "Type M for the MAIN MENU.  ", "M");
}
