/*
 * Shows the linking-verb word list as two full screens, moving on after N and finishing after R.
 * The texts are constant tables: passages in mixed colours are runs that each name a colour role,
 * while plain rows are strings printed in whatever text colour is current. Each screen places the
 * cursor once for its body and once for its prompt, so newlines inside the tables decide the rows
 * between. Adding or dropping one shifts the body text below it but not the prompt.
 */
#include <string_view>

#include "console/prompts.h"
#include "word_lists/list_drawing.h"
#include "word_lists/list_review.h"

namespace {

// Screen 1, rows 7 to 10, from the cursor after the heading.
constexpr TextRun linking_intro[] = {
    {Role::text, "        Some verbs express no mental or physical action.  Instead, they\n"
                     "   join the subject to a word or words in the predicate.  These verbs\n"
                     "   are called"},
    {Role::highlight, " linking "},
    {Role::text, "verbs.  The most common linking verb is the verb"},
    {Role::highlight, " be.\n"},
    {Role::text, "   The following are some forms of the verb"},
    {Role::highlight, " be:\n\n"},
};

// Rows 12 to 16, white.
constexpr std::string_view forms_of_be[] = {
    "                 am       has been       may be \n",
    "                 is       have been      would have been \n",
    "                 are      had been       can be \n",
    "                 was      will be        should be \n",
    "                 were     shall be \n",
};

// Screen 2 from row 5: the rule, the other linking verbs, and when a verb
// is one kind or the other, with a pair of examples for each of two verbs.
constexpr TextRun linking_rule[] = {
    {Role::text, "       2b. "},
    {Role::emphasis, "A "},
    {Role::highlight, "linking verb "},
    {Role::emphasis, "connects the subject "},
    {Role::emphasis, "with a word in the predicate.\n\n"},
    {Role::text, "       Some other verbs commonly used as linking verbs are "},
    {Role::text, "the following:\n\n"},
    {Role::emphasis, "                    taste         look         grow\n"
                    "                    feel          appear       remain\n"
                    "                    sound         seem         stay\n\n"},
    {Role::text, "       Some verbs can be either action verbs or linking verbs.  If the\n"
                     "       subject does something, the verb is an action verb.  If the subject\n"
                     "       is just being something, the verb is a linking verb.\n\n"},
};

// Rows 17 to 20: the label from column 12, the sentence from column 21.
constexpr TextRun action_or_linking[] = {
    {Role::highlight, "           Action   "},
    {Role::emphasis, "Rosa "},
    {Role::subdued, "looked "},
    {Role::emphasis, "at the map of the city.\n"},
    {Role::highlight, "           Linking"},
    {Role::emphasis, "  Rosa "},
    {Role::subdued, "looked "},
    {Role::emphasis, "tired after the long walk.\n"},
    {Role::highlight, "           Action   "},
    {Role::emphasis, "Tobin "},
    {Role::subdued, "felt "},
    {Role::emphasis, "the soft fur of the kitten.\n"},
    {Role::highlight, "           Linking"},
    {Role::emphasis, "  Tobin "},
    {Role::subdued, "felt "},
    {Role::emphasis, "proud of his science project."},
};

// Two newlines after the heading on row 5 lead to row 7, and the intro's newlines lead on to row
// 12, where the five rows of forms start. They end on row 16, so five more would fit before
// reaching the prompt on row 22.
void draw_forms_of_be(Console& con)
{
    con.set_background(Role::page);
    con.set_text_colour(Role::text);
    con.clear_screen();
    con.move_to(1, 5);
    con.put_string("                             Linking Verbs  \n\n");
    con.put_runs(linking_intro);
    // The forms are plain strings with no role of their own, unlike the runs above, so their
    // colour must be set here.
    con.set_text_colour(Role::emphasis);
    lists::put_lines(con, forms_of_be);

    con.move_to(30, 22);
    con.set_text_colour(Role::prompt);
    con.put_string("Type N for NEXT page.   ");
}

void draw_other_linking_verbs(Console& con)
{
    con.set_background(Role::page);
    con.clear_screen();
    con.move_to(1, 5);
    con.put_runs(linking_rule);
    // Carries on from the cursor the rule leaves: its last two newlines go from row 15 to row 17.
    // A line added to the rule pushes these examples towards the prompt on row 23.
    con.put_runs(action_or_linking);

    con.move_to(30, 23);
    con.set_text_colour(Role::prompt);
    con.put_string("Type R to RETURN. ");
}

}  // namespace

// Runs one way, with no path back from the second screen to the first.
void show_linking_verbs_list(Console& con)
{
    draw_forms_of_be(con);
    wait_for_letter(con, "N");
    draw_other_linking_verbs(con);
    wait_for_letter(con, "R");
}
