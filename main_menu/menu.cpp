#include <array>
#include <string_view>

#include "common/chapter_shell.h"
#include "common/index_menu.h"
#include "console/prompts.h"
#include "main_menu/main_menu.h"

namespace {

struct MenuEntry {
    char letter;
    std::string_view text;
    const char* program = nullptr;  // the chapter program; none for EXIT
    std::string_view loading = {};  // shown while it is being started
};

// Chapters in part order, then EXIT. A chapter is listed only when its
// program is installed beside the menu.
constexpr MenuEntry entries[] = {
    {'C', "Part C    - The preposition           ", "preposition",
     "Loading the preposition . . .  ."},
    {'E', "Part E    - The interjection          ", "interjection",
     "Loading the interjection . . .  ."},
    {'X', "EXIT      - Leave the tutorial        "},
};

// The Table of Contents of the entries offered this time.
TableOfContents offered_entries(Console& con)
{
    TableOfContents contents(Role::emphasis, Role::text, "Chapter 2 - The Parts of Speech  ");
    for (const MenuEntry& entry : entries)
        if (!entry.program || con.program_available(entry.program))
            contents.add(entry.letter, entry.text);
    return contents;
}

// The wait accepts only the letters of offered entries, so one is found.
const MenuEntry& chosen_entry(int key)
{
    for (const MenuEntry& entry : entries)
        if (is_letter(key, entry.letter))
            return entry;
    return entries[std::size(entries) - 1];
}

}  // namespace

void run_main_menu(Console& con)
{
    for (;;) {
        const TableOfContents contents = offered_entries(con);
        draw_table_of_contents(con, contents);
        const MenuEntry& entry = chosen_entry(wait_for_letter(con, contents.letters()));
        if (!entry.program)
            exit_to_dos(con);
        start_chapter(con, entry.program, entry.loading);
    }
}

void main_menu_program(Console& con)
{
    show_title_screen(con);
    run_main_menu(con);
}

void main_menu_program_after_chapter(Console& con) { run_main_menu(con); }
