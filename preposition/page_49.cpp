/*
 * Shows one full screen on telling a preposition from an adverb. It sets the same word with and
 * without an object, "off the coat" against "off", then applies the "What?" test to "in" and "in
 * the garden". The text is a single list of coloured runs written in one go, and the function
 * returns at once without waiting for a key. The index supplies the prompt, on row 25, the one row
 * the text leaves free.
 */
#include <string_view>

#include "preposition/preposition.h"

namespace {

// Prepositions and adverbs compared: rows 1 to 24, from column 1 of row 1.
// The last row ends without a line break, so row 25 stays free.
constexpr TextRun comparison[] = {
    {Role::emphasis, "     Prepositions and Adverbs \n\n"},
    {Role::text,
     "     Remember that a part of speech is defined by its function, by the way\n"
     "     a word is used in a sentence.  Many of the words in the list of\n"
     "     prepositions can also be used as adverbs.  The same word may be a\n"
     "     preposition in one sentence and an adverb in another.  Look at how\n"
     "     the word \"off\" is used in each of these two sentences:\n\n"},
    // Off as a preposition.
    {Role::emphasis, "     The button fell "},
    {Role::marked, "off"},
    {Role::emphasis, " the coat.  "},
    {Role::text, "[Off is a preposition relating its\n          object, "},
    {Role::highlight, "coat"},
    {Role::text, ", to the verb "},
    {Role::highlight, "fell"},
    {Role::text, ".]\n"},
    // Off as an adverb.
    {Role::emphasis, "     The button fell "},
    {Role::marked, "off"},
    {Role::emphasis, ".  "},
    {Role::text, "[Off is an adverb modifying the\n          verb "},
    {Role::highlight, "fell"},
    {Role::text, ".]\n\n"},
    {Role::text,
     "     An adverb does its work of modifying all by itself, but a preposition\n"
     "     is always used with a noun or a pronoun.  To test a word, say the word\n"
     "     and then ask \""},
    {Role::highlight, "What"},
    {Role::text, "?\" or \""},
    {Role::highlight, "Whom"},
    {Role::text,
     "?\"  If the sentence gives an answer, the\n"
     "     word is a preposition and the answer is its object.  In the first\n"
     "     sentence above, \"Off what?\" is answered by \"coat\"; the second\n"
     "     sentence gives no answer, so \"off\" is an adverb there.\n\n"},
    // In with no object.
    {Role::emphasis, "     The cat walked "},
    {Role::highlight, "in"},
    {Role::emphasis, ".  "},
    {Role::text, "[Ask \""},
    {Role::highlight, "In what?"},
    {Role::text, "\"  There is no answer,\n          so "},
    {Role::highlight, "in"},
    {Role::text, " is not a preposition.]\n"},
    // In with an object.
    {Role::emphasis, "     The cat walked "},
    {Role::highlight, "in"},
    {Role::emphasis, " the garden.  "},
    {Role::text, "[Ask \""},
    {Role::highlight, "In what?"},
    {Role::text, "\"  The answer is\n          "},
    {Role::highlight, "garden"},
    {Role::text, ", so "},
    {Role::highlight, "in"},
    {Role::text, " is a preposition.]"},
};

}  // namespace

// An added line would push the text onto row 25, where the closing prompt goes, so a change to the
// wording has to keep the total at 24 rows.
void show_page_49(Console& con)
{
    con.set_background(Role::page);
    con.set_text_colour(Role::text);
    con.clear_screen();
    // No move_to comes first, unlike on page 46: the text relies on the clear leaving the cursor
    // at column 1 of row 1.
    con.put_runs(comparison);
}
