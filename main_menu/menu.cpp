#include <array>
#include <string_view>

#include "common/common.h"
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

constexpr std::size_t entry_count = std::size(entries);

// The entries offered this time, drawn and chosen as a Table of Contents.
struct Offered {
    std::array<const MenuEntry*, entry_count> entries{};
    std::array<IndexEntry, entry_count> lines{};
    std::array<char, entry_count> letters{};
    std::size_t count = 0;

    IndexMenu menu() const
    {
        return {{lines.data(), count}, Colour::white, Colour::yellow, {letters.data(), count},
                "Chapter 2 - The Parts of Speech  "};
    }
};

Offered offered_entries(Console& con)
{
    Offered offered;
    for (const MenuEntry& entry : entries) {
        if (entry.program && !con.program_available(entry.program))
            continue;
        offered.entries[offered.count] = &entry;
        offered.lines[offered.count] = {entry.letter, 6 + static_cast<int>(offered.count), entry.text};
        offered.letters[offered.count] = entry.letter;
        ++offered.count;
    }
    return offered;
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
        Offered offered = offered_entries(con);
        IndexMenu menu = offered.menu();
        draw_table_of_contents(con, menu);
        const MenuEntry& entry = chosen_entry(offered, wait_for_letter(con, menu.letters));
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
