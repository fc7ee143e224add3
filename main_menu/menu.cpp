#include <array>
#include <string_view>

#include "common/common.h"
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
    {'X', "EXIT      - Return to DOS             "},
};

constexpr std::size_t entry_count = std::size(entries);

// The entries offered this time, and their letters for the key wait.
struct Offered {
    std::array<const MenuEntry*, entry_count> entries{};
    std::array<char, entry_count> letters{};
    std::size_t count = 0;

    std::string_view letter_set() const { return {letters.data(), count}; }
};

Offered offered_entries(const Platform& platform)
{
    Offered offered;
    for (const MenuEntry& entry : entries) {
        if (entry.program && !platform.program_available(entry.program))
            continue;
        offered.entries[offered.count] = &entry;
        offered.letters[offered.count] = entry.letter;
        ++offered.count;
    }
    return offered;
}

// The menu in the look of the chapters' Tables of Contents: red screen,
// entry lines from row 6, letters in column 22, the blue prompt band.
void draw_main_menu(Console& con, const Offered& offered)
{
    con.set_background(Colour::red);
    con.set_text_colour(Colour::black);
    con.clear_screen();
    con.move_to(28, 4);
    con.put_string("Chapter 2 - The Parts of Speech  ");

    con.move_to(1, 6);
    con.set_text_colour(Colour::white);
    for (std::size_t i = 0; i < offered.count; ++i) {
        con.put_string("                           ");
        con.put_string(offered.entries[i]->text);
        con.put_string("\n");
    }

    con.set_text_colour(Colour::yellow);
    for (std::size_t i = 0; i < offered.count; ++i) {
        con.move_to(22, 6 + static_cast<int>(i));
        con.put_string(std::string_view(&offered.entries[i]->letter, 1));
    }

    con.move_to(1, 21);
    con.set_background(Colour::blue);
    con.clear_line();
    con.clear_line();
    con.clear_line();

    con.set_text_colour(Colour::green);
    con.move_to(22, 22);
    con.put_string("Type the letter of your choice.   ");
}

const MenuEntry& chosen_entry(const Offered& offered, int key)
{
    for (std::size_t i = 0; i < offered.count; ++i)
        if (is_letter(key, offered.entries[i]->letter))
            return *offered.entries[i];
    return entries[entry_count - 1];  // not reached: the wait accepts only offered letters
}

}  // namespace

void run_main_menu(Console& con)
{
    for (;;) {
        Offered offered = offered_entries(con.platform());
        draw_main_menu(con, offered);
        const MenuEntry& entry = chosen_entry(offered, wait_for_letter(con, offered.letter_set()));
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
