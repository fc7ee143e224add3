/*
 * Runs a menu as an endless loop: draw it, wait for one of its letters, run the chosen entry, then
 * let that entry's follow-up pick between the menu and chaining straight into another entry. The
 * loop has no exit of its own, so the program ends from inside something it calls.
 */
#include "common/index_menu.h"

#include "console/prompts.h"

namespace {

const IndexEntry* find_entry(const IndexMenu& menu, int key)
{
    for (const IndexEntry& entry : menu.entries)
        if (is_letter(key, entry.letter))
            return &entry;
    return nullptr;
}

}  // namespace

void draw_table_of_contents(Console& con, const IndexMenu& menu)
{
    con.set_background(Colour::red);
    con.set_text_colour(Colour::black);
    con.clear_screen();
    con.move_to(28, 4);
    con.put_string(menu.heading);

    con.move_to(1, 6);
    con.set_text_colour(menu.entry_colour);
    for (const IndexEntry& entry : menu.entries) {
        con.put_string("                           ");
        con.put_string(entry.text);
        con.put_string("\n");
    }

    // The texts flow down from row 6 by newlines, but the letters are placed by each entry's own
    // row, so the two must agree: the first entry needs row 6.
    con.set_text_colour(menu.letter_colour);
    for (const IndexEntry& entry : menu.entries) {
        con.move_to(22, entry.row);
        con.put_string(std::string_view(&entry.letter, 1));
    }

    // Paints rows 21 to 23 as a blue band, which leaves the prompt in its middle row.
    con.move_to(1, 21);
    con.set_background(Colour::blue);
    con.put_blank_row();
    con.put_blank_row();
    con.put_blank_row();

    con.set_text_colour(Colour::green);
    con.move_to(22, 22);
    con.put_string("Type the letter of your choice.   ");
}

void run_index(Console& con, const IndexMenu& menu)
{
    int ending_key = 0;
    for (;;) {
        draw_table_of_contents(con, menu);
        const IndexEntry* entry = find_entry(menu, wait_for_letter(con, menu.letters));

        while (entry) {
            if (entry->run_with_key)
                entry->run_with_key(con, ending_key);
            else
                entry->run(con);

            const FollowUp& after = entry->after;
            int key = 'I';
            if (after.kind == FollowUp::prompt) {
                for (int i = 0; i < after.piece_count; ++i) {
                    con.move_to(after.pieces[i].column, after.pieces[i].row);
                    con.set_text_colour(Colour::green);
                    con.put_string(after.pieces[i].text);
                }
                key = wait_for_letter(con, after.letters);
            } else if (after.kind == FollowUp::ending_key) {
                key = ending_key;
            }
            // With next 'C', N runs entry C without redrawing the menu; I, or a next that matches
            // no entry, gives null and ends the chain.
            entry = is_letter(key, 'N') ? find_entry(menu, after.next) : nullptr;
        }
    }
}
