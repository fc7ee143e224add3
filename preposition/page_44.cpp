#include <string_view>

#include "console/prompts.h"
#include "word_lists/list_review.h"
#include "preposition/preposition.h"

namespace {

// The preposition defined: rows 4 to 18, from column 1 of row 4.
constexpr TextRun definition[] = {
    {Role::text, "                      Chapter 2  -  The Parts of Speech \n\n"},
    {Role::text, "                           Part C  -  Preposition \n\n"},
    {Role::text,
     "     The preposition is the sixth of the eight parts of speech.  Each part of\n"
     "     speech is defined by its function.  Prepositions relate a noun or a\n"
     "     pronoun to some other word in the sentence.\n"
     "     For example, in the sentence, "},
    {Role::marked, "\"Water in a glass is cold,\"\n"},
    {Role::text, "     the preposition "},
    {Role::highlight, "in"},
    {Role::text, " shows the relationship between "},
    {Role::marked, "water"},
    {Role::text, " and "},
    {Role::marked, "glass"},
    {Role::text, ".\n     Think how different the meaning of the sentence would be if "},
    {Role::marked, "in"},
    {Role::text, " were\n     replaced with "},
    {Role::marked, "from"},
    {Role::text, ".\n\n"},
    // Rule 2e.
    {Role::text, "          2e. "},
    {Role::emphasis, "A "},
    {Role::highlight, "preposition "},
    {Role::emphasis, "is a word used to show the \n"},
    {Role::emphasis, "              relationship between a noun or a pronoun \n"},
    {Role::emphasis, "              and some other word in the sentence."},
};

}  // namespace

void show_page_44(Console& con)
{
    con.set_background(Role::page);
    con.set_text_colour(Role::text);
    con.clear_screen();
    con.move_to(1, 4);
    con.put_runs(definition);
    prompt_for_letter(con, 30, 23, "Type N for NEXT screen.    ", "N");

    // The list of prepositions on a cleared screen, the same rows as its
    // review screen; rows 24 and 25 stay free for the caller's prompt.
    draw_prepositions_rows(con);
}
