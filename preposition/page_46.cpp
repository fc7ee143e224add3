/*
 * Teaches the prepositional phrase on two screens and lets the student move between them. Both
 * texts are fixed runs drawn by one helper, which repaints the whole screen, so neither depends on
 * what was shown before. The page asks its own questions and returns the last key, which is why
 * its index entry carries no closing prompt: the N typed here already tells the index to go on to
 * Exercise 15.
 */
#include <string_view>

#include "console/prompts.h"
#include "preposition/preposition.h"

namespace {

// The prepositional phrase and its object: rows 3 to 17, from column 1 of row 3.
constexpr TextRun phrase_defined[] = {
    {Role::emphasis, "     Prepositional Phrase \n\n"},
    {Role::text,
     "     Because a preposition shows how a noun or a pronoun is related to\n"
     "     some other word in the sentence, a preposition can never stand alone.\n"
     "     Most of the words in the list of prepositions are adverbs when they\n"
     "     are used alone, without a noun or a pronoun after them.\n"
     "     When a word is used as a preposition, it is "},
    {Role::highlight, "always "},
    {Role::text,
     "used with a\n"
     "     noun or a pronoun.  That noun or pronoun is called the\n"},
    {Role::highlight, "     object "},
    {Role::text, "of the preposition.\n\n"},
    // First example: the phrase at the end of the sentence in green.
    {Role::emphasis, "     Sara sang "},
    {Role::marked, "with Paul"},
    {Role::emphasis, ".  "},
    {Role::text, "[The preposition "},
    {Role::highlight, "with"},
    {Role::text, " relates its object,\n          "},
    {Role::highlight, "Paul"},
    {Role::text, ", to the verb "},
    {Role::highlight, "sang"},
    {Role::text, ".]\n\n"},
    // Second example: the whole sentence in white.
    {Role::emphasis, "     The book on the table is mine.  "},
    {Role::text, "[The preposition "},
    {Role::highlight, "on"},
    {Role::text, " relates its object,\n          "},
    {Role::highlight, "table"},
    {Role::text, ", to the noun "},
    {Role::highlight, "book"},
    {Role::text, ".]\n"},
};

// Objects and their modifiers: rows 3 to 17, from column 1 of row 3.
constexpr TextRun longer_phrases[] = {
    {Role::text, "     A prepositional phrase may have more than one object.\n\n"},
    {Role::emphasis, "     Mother read a story "},
    {Role::marked, "to Lena and Omar"},
    {Role::emphasis, ".  "},
    {Role::text, "["},
    {Role::highlight, "Lena"},
    {Role::text, " and "},
    {Role::highlight, "Omar"},
    {Role::text, " are both objects\n          of the preposition "},
    {Role::highlight, "to"},
    {Role::text, ".]\n\n"},
    {Role::text,
     "     A prepositional phrase is usually only two or three words long, but\n"
     "     words that modify the object of the preposition can make the phrase\n"
     "     longer.\n\n"},
    {Role::emphasis, "     Ken sat "},
    {Role::marked, "on the old wooden fence"},
    {Role::emphasis, ".  "},
    {Role::text, "[The words "},
    {Role::highlight, "the"},
    {Role::text, ", "},
    {Role::highlight, "old"},
    {Role::text, ", and "},
    {Role::highlight, "wooden"},
    {Role::text, " modify\n          the object "},
    {Role::highlight, "fence"},
    {Role::text, ".]\n\n"},
    {Role::text,
     "     A prepositional phrase begins with a preposition and ends with the\n"
     "     object of the preposition.  It includes any words that modify the\n"
     "     object and come in between.\n"},
};

// Both texts are written for this start, row 3, and end on row 17, which keeps them clear of the
// prompt on row 22. A longer text has four spare rows before it collides.
void draw_screen(Console& con, std::span<const TextRun> text)
{
    // The colours are set before the clear so that they are already in force when the screen is
    // wiped, whatever the previous screen left behind.
    con.set_background(Role::page);
    con.set_text_colour(Role::text);
    con.clear_screen();
    con.move_to(1, 3);
    con.put_runs(text);
}

}  // namespace

// Two screens; N on the second ends the page (returned as typed), P goes
// back to the first.
int show_page_46(Console& con)
{
    for (;;) {
        draw_screen(con, phrase_defined);
        // The result is dropped because N is the one letter accepted here.
        prompt_for_letter(con, 30, 22, "Type N for NEXT screen.\n", "N");
        draw_screen(con, longer_phrases);
        // The wait accepts N or P alone, so a key that isn't N below must be P.
        int key = prompt_for_letter(con, 18, 22,
                                    "Type N for NEXT screen or P for PREVIOUS screen.\n", "NP");
        // The key keeps the case it was typed in, hence is_letter and not a plain comparison. P
        // falls through to the top of the loop, which draws the first screen again; N is the only
        // way out.
        if (is_letter(key, 'N'))
            return key;
    }
}
