/*
 * Shows one screen about helping verbs and keeps it up until R is read. The whole page is a
 * constant table of coloured runs, written in one call after the screen is cleared, and the line
 * breaks inside the runs place the rows. The prompt is not part of the table, because the key loop
 * writes it again on each pass.
 */
#include "console/prompts.h"
#include "word_lists/list_review.h"

namespace {

// Rows 2 to 22 from column 1 of row 2: verb phrases, the rule, and the
// helping verbs in six columns.
constexpr TextRun helping_verbs[] = {
    {Role::text, "                             Helping Verbs   \n\n"},
    {Role::text, "         A verb may consist of one word or of several words.  A verb of\n"
                     "     more than one word is called a"},
    {Role::highlight, " verb phrase.  "},
    {Role::text, "A verb phrase is made\n"
                     "     up of a "},
    {Role::highlight, "main verb "},
    {Role::text, "and one or more "},
    {Role::highlight, "helping verbs.  "},
    {Role::text, "In the\n"
                     "     following examples, the helping verbs are in black.\n\n"},

    {Role::title, "     Examples:\n"},
    {Role::text, "     We "},
    {Role::subdued, "have been"},
    {Role::text, " studying verbs.\n"},
    {Role::text, "     We "},
    {Role::subdued, "are "},
    {Role::text, "learning the parts of speech.\n\n"},

    {Role::text, "     In the examples above, "},
    {Role::highlight, "studying "},
    {Role::text, "and "},
    {Role::highlight, "learning "},
    {Role::text, "are main verbs.\n\n"},

    {Role::text, "            2c. "},
    {Role::emphasis, "A "},
    {Role::highlight, "helping verb "},
    {Role::emphasis, "is a verb used along with a main verb.\n\n"},

    {Role::text, "     The following are some examples of helping verbs:\n\n"},
    {Role::emphasis, "            am        were      have      did  "},
    {Role::emphasis, "     can        should\n"},
    {Role::emphasis, "            is        be        had       may "},
    {Role::emphasis, "      could      will\n"},
    {Role::emphasis, "            are       been      do        might"},
    {Role::emphasis, "     shall      would\n"},
    {Role::emphasis, "            was       has       does      must\n\n"},
};

}  // namespace

void show_helping_verbs_list(Console& con)
{
    // Set before the clear, so that the page is cleared in its own background.
    con.set_background(Role::page);
    con.set_text_colour(Role::text);
    con.clear_screen();
    // The runs hold no positions of their own, so this start decides where every row falls.
    con.move_to(1, 2);
    con.put_runs(helping_verbs);

    // A key other than R writes the prompt again before the next read.
    int key;
    do {
        // The table ends with two line breaks after row 22, which put the cursor on row 24. This
        // goes back up to the blank row 23, and on later passes it puts the prompt over itself
        // instead of further along.
        con.move_to(6, 23);
        con.set_text_colour(Role::prompt);
        con.put_string("Type R to RETURN.");
        // The read can return keys other than the letter named here, so the loop tests the key
        // itself.
        key = con.read_key({.letters = "R"});
    } while (!is_letter(key, 'R'));
}
