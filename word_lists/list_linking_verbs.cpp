/*
 * Shows two screens on linking verbs, the first left with N and the second with R. On each screen
 * the text is written from row 5 in one stretch, each table starting where the line feeds of the
 * one before it left the cursor, so an added or removed line shifts everything below. The prompts
 * have fixed positions of their own and do not shift with it. There is no way back from the second
 * screen to the first.
 */
#include <string_view>

#include "console/prompts.h"
#include "word_lists/list_drawing.h"
#include "word_lists/list_review.h"

namespace {

// Screen 1, rows 7 to 10, from the cursor after the heading.
constexpr TextRun linking_intro[] = {
    {Colour::yellow, "        Some verbs express no mental or physical action.  Instead, they\n"
                     "   join the subject to a word or words in the predicate.  These verbs\n"
                     "   are called"},
    {Colour::red, " linking "},
    {Colour::yellow, "verbs.  The most common linking verb is the verb"},
    {Colour::red, " be.\n"},
    {Colour::yellow, "   The following are some forms of the verb"},
    {Colour::red, " be:\n\n"},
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
    {Colour::yellow, "       2b. "},
    {Colour::white, "A "},
    {Colour::red, "linking verb "},
    {Colour::white, "connects the subject "},
    {Colour::white, "with a word in the predicate.\n\n"},
    {Colour::yellow, "       Some other verbs commonly used as linking verbs are "},
    {Colour::yellow, "the following:\n\n"},
    {Colour::white, "                    taste         look         grow\n"
                    "                    feel          appear       remain\n"
                    "                    sound         seem         stay\n\n"},
    {Colour::yellow, "       Some verbs can be either action verbs or linking verbs.  If the\n"
                     "       subject does something, the verb is an action verb.  If the subject\n"
                     "       is just being something, the verb is a linking verb.\n\n"},
};

// Rows 17 to 20: the label from column 12, the sentence from column 21.
constexpr TextRun action_or_linking[] = {
    {Colour::red, "           Action   "},
    {Colour::white, "Rosa "},
    {Colour::black, "looked "},
    {Colour::white, "at the map of the city.\n"},
    {Colour::red, "           Linking"},
    {Colour::white, "  Rosa "},
    {Colour::black, "looked "},
    {Colour::white, "tired after the long walk.\n"},
    {Colour::red, "           Action   "},
    {Colour::white, "Tobin "},
    {Colour::black, "felt "},
    {Colour::white, "the soft fur of the kitten.\n"},
    {Colour::red, "           Linking"},
    {Colour::white, "  Tobin "},
    {Colour::black, "felt "},
    {Colour::white, "proud of his science project."},
};

void draw_forms_of_be(Console& con)
{
    con.set_background(Colour::blue);
    con.set_text_colour(Colour::yellow);
    con.clear_screen();
    con.move_to(1, 5);
    // The heading takes row 5 and its two line feeds put the cursor on row 7, where linking_intro
    // begins.
    con.put_string("                             Linking Verbs  \n\n");
    con.put_runs(linking_intro);
    // The rows of forms_of_be carry no colour, unlike the runs, so white is set for them here.
    con.set_text_colour(Colour::white);
    lists::put_lines(con, forms_of_be);

    con.move_to(30, 22);
    con.set_text_colour(Colour::green);
    con.put_string("Type N for NEXT page.   ");
}

// No text colour is set before the runs, since each names its own.
void draw_other_linking_verbs(Console& con)
{
    con.set_background(Colour::blue);
    con.clear_screen();
    con.move_to(1, 5);
    con.put_runs(linking_rule);
    // linking_rule has to leave the cursor at the start of row 17. The sentences line up because
    // the "Action" label is 20 characters long with its blanks, while the "Linking" label is 18
    // and its sentence starts with two blanks.
    con.put_runs(action_or_linking);

    con.move_to(30, 23);
    con.set_text_colour(Colour::green);
    con.put_string("Type R to RETURN. ");
}

}  // namespace

void show_linking_verbs_list(Console& con)
{
    draw_forms_of_be(con);
    // Drawing the second screen clears the first, so the wait has to come between the two.
    wait_for_letter(con, "N");
    draw_other_linking_verbs(con);
    wait_for_letter(con, "R");
}
