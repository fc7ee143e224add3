/*
 * Shows page 44 in two steps: the definition of the preposition, built from coloured runs, and,
 * after N is typed, the list of prepositions. It returns with the list still on the screen and
 * without waiting, so the caller has to put up the prompt that holds it there.
 */
#include <string_view>

#include "console/prompts.h"
#include "word_lists/list_review.h"
#include "preposition/preposition.h"

namespace {

// The preposition defined: rows 4 to 18, from column 1 of row 4.
constexpr TextRun definition[] = {
    {Colour::yellow, "                      Chapter 2  -  The Parts of Speech \n\n"},
    {Colour::yellow, "                           Part C  -  Preposition \n\n"},
    {Colour::yellow,
     "     The preposition is the sixth of the eight parts of speech.  Each part of\n"
     "     speech is defined by its function.  Prepositions relate a noun or a\n"
     "     pronoun to some other word in the sentence.\n"
     "     For example, in the sentence, "},
    {Colour::green, "\"Water in a glass is cold,\"\n"},
    {Colour::yellow, "     the preposition "},
    {Colour::red, "in"},
    {Colour::yellow, " shows the relationship between "},
    {Colour::green, "water"},
    {Colour::yellow, " and "},
    {Colour::green, "glass"},
    {Colour::yellow, ".\n     Think how different the meaning of the sentence would be if "},
    {Colour::green, "in"},
    {Colour::yellow, " were\n     replaced with "},
    {Colour::green, "from"},
    {Colour::yellow, ".\n\n"},
    // Rule 2e.
    {Colour::yellow, "          2e. "},
    {Colour::white, "A "},
    {Colour::red, "preposition "},
    {Colour::white, "is a word used to show the \n"},
    {Colour::white, "              relationship between a noun or a pronoun \n"},
    {Colour::white, "              and some other word in the sentence."},
};

}  // namespace

void show_page_44(Console& con)
{
    con.set_background(Colour::blue);
    con.set_text_colour(Colour::yellow);
    con.clear_screen();
    con.move_to(1, 4);
    // The runs carry their own indents and newlines, so the layout depends on starting at column 1
    // of row 4. The text ends on row 18, four rows above the gap before the prompt on row 23.
    con.put_runs(definition);
    prompt_for_letter(con, 30, 23, "Type N for NEXT screen.    ", "N");

    // The list of prepositions on a cleared screen, the same rows as its
    // review screen; rows 24 and 25 stay free for the caller's prompt.
    draw_prepositions_rows(con);
}
