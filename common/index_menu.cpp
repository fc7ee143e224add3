/*
 * Draws a chapter's Table of Contents and runs the entries chosen from it. The constructor turns
 * the menu's entries into lettered lines, and run_index uses the typed letter's position among
 * them as the index of the entry to run. A key from the entry's routine or its closing prompt then
 * decides between the next entry and a fresh table.
 */
#include "common/index_menu.h"

#include "console/prompts.h"

namespace {

// Writes the prompt's pieces in green and waits for one of its letters.
int wait_at_closing_prompt(Console& con, const ClosingPrompt& closing)
{
    for (int i = 0; i < closing.piece_count; ++i) {
        con.move_to(closing.pieces[i].column, closing.pieces[i].row);
        con.set_text_colour(Role::prompt);
        con.put_string(closing.pieces[i].text);
    }
    return wait_for_letter(con, closing.letters);
}

}  // namespace

TableOfContents::TableOfContents(const IndexMenu& menu)
    : TableOfContents(menu.entry_colour, menu.letter_colour)
{
    // The letter comes from the count before the line is added: the first entry gets 'A' + 0, the
    // third 'A' + 2, which is C.
    for (const IndexEntry& entry : menu.entries)
        add(static_cast<char>('A' + count_), entry.title);
}

void TableOfContents::add(char letter, std::string_view text)
{
    if (count_ == max_lines)
        return;
    // Both arrays are filled at the same index, so a letter's position in letters() is also its
    // line's position in lines().
    lines_[count_] = {letter, text};
    letters_[count_] = letter;
    ++count_;
}

void draw_table_of_contents(Console& con, const TableOfContents& contents)
{
    con.set_background(Role::band);
    con.set_text_colour(Role::subdued);
    con.clear_screen();
    con.move_to(28, 4);
    con.put_string(contents.heading());

    con.move_to(1, 6);
    con.set_text_colour(contents.entry_colour());
    for (const TableOfContents::Line& line : contents.lines()) {
        con.put_string("                           ");
        con.put_string(line.text);
        con.put_string("\n");
    }

    // A second pass, since the padding written before each title covers column 22.
    con.set_text_colour(contents.letter_colour());
    int row = 6;
    for (const TableOfContents::Line& line : contents.lines()) {
        con.move_to(22, row++);
        con.put_string(std::string_view(&line.letter, 1));
    }

    con.move_to(1, 21);
    con.set_background(Role::page);
    con.put_blank_row();
    con.put_blank_row();
    con.put_blank_row();

    con.set_text_colour(Role::prompt);
    con.move_to(22, 22);
    con.put_string("Type the letter of your choice.   ");
}

void run_index(Console& con, const IndexMenu& menu)
{
    const TableOfContents contents(menu);
    for (;;) {
        draw_table_of_contents(con, contents);
        const int chosen = wait_for_letter(con, contents.letters());
        std::size_t at = 0;
        // Has no bound of its own: it relies on the wait returning only a letter from this same
        // list.
        while (!is_letter(chosen, contents.letters()[at]))
            ++at;

        for (;;) {
            const IndexEntry& entry = menu.entries[at];
            int key = entry.routine(con);
            if (entry.closing.piece_count > 0)
                key = wait_at_closing_prompt(con, entry.closing);
            // N moves on, any other key leaves. With three entries, N after the last makes the
            // index 3, equal to the size, and the table is drawn again.
            if (!is_letter(key, 'N') || ++at == menu.entries.size())
                break;
        }
    }
}
