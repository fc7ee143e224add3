#include "console/prompts.h"
#include "word_lists/list_review.h"

namespace {

// Rows 2 to 22 from column 1 of row 2: verb phrases, the rule, and the
// helping verbs in six columns.
constexpr TextRun helping_verbs[] = {
    {Colour::yellow, "                             Helping Verbs   \n\n"},
    {Colour::yellow, "         A verb may consist of one word or of several words.  A verb of\n"
                     "     more than one word is called a"},
    {Colour::red, " verb phrase.  "},
    {Colour::yellow, "A verb phrase is made\n"
                     "     up of a "},
    {Colour::red, "main verb "},
    {Colour::yellow, "and one or more "},
    {Colour::red, "helping verbs.  "},
    {Colour::yellow, "In the\n"
                     "     following examples, the helping verbs are in black.\n\n"},

    {Colour::magenta, "     Examples:\n"},
    {Colour::yellow, "     We "},
    {Colour::black, "have been"},
    {Colour::yellow, " studying verbs.\n"},
    {Colour::yellow, "     We "},
    {Colour::black, "are "},
    {Colour::yellow, "learning the parts of speech.\n\n"},

    {Colour::yellow, "     In the examples above, "},
    {Colour::red, "studying "},
    {Colour::yellow, "and "},
    {Colour::red, "learning "},
    {Colour::yellow, "are main verbs.\n\n"},

    {Colour::yellow, "            2c. "},
    {Colour::white, "A "},
    {Colour::red, "helping verb "},
    {Colour::white, "is a verb used along with a main verb.\n\n"},

    {Colour::yellow, "     The following are some examples of helping verbs:\n\n"},
    {Colour::white, "            am        were      have      did  "},
    {Colour::white, "     can        should\n"},
    {Colour::white, "            is        be        had       may "},
    {Colour::white, "      could      will\n"},
    {Colour::white, "            are       been      do        might"},
    {Colour::white, "     shall      would\n"},
    {Colour::white, "            was       has       does      must\n\n"},
};

}  // namespace

void show_helping_verbs_list(Console& con)
{
    con.set_background(Colour::blue);
    con.set_text_colour(Colour::yellow);
    con.clear_screen();
    con.move_to(1, 2);
    con.put_runs(helping_verbs);

    // A key other than R writes the prompt again before the next read.
    int key;
    do {
        con.move_to(6, 23);
        con.set_text_colour(Colour::green);
        con.put_string("Type R to RETURN.");
        key = con.read_key({.letters = "R"});
    } while (!is_letter(key, 'R'));
}
