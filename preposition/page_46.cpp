#include <string_view>

#include "console/prompts.h"
#include "preposition/preposition.h"

namespace {

// The prepositional phrase and its object: rows 3 to 17, from column 1 of row 3.
constexpr TextRun phrase_defined[] = {
    {Colour::white, "     Prepositional Phrase \n\n"},
    {Colour::yellow,
     "     Because a preposition shows how a noun or a pronoun is related to\n"
     "     some other word in the sentence, a preposition can never stand alone.\n"
     "     Most of the words in the list of prepositions are adverbs when they\n"
     "     are used alone, without a noun or a pronoun after them.\n"
     "     When a word is used as a preposition, it is "},
    {Colour::red, "always "},
    {Colour::yellow,
     "used with a\n"
     "     noun or a pronoun.  That noun or pronoun is called the\n"},
    {Colour::red, "     object "},
    {Colour::yellow, "of the preposition.\n\n"},
    // First example: the phrase at the end of the sentence in green.
    {Colour::white, "     Sara sang "},
    {Colour::green, "with Paul"},
    {Colour::white, ".  "},
    {Colour::yellow, "[The preposition "},
    {Colour::red, "with"},
    {Colour::yellow, " relates its object,\n          "},
    {Colour::red, "Paul"},
    {Colour::yellow, ", to the verb "},
    {Colour::red, "sang"},
    {Colour::yellow, ".]\n\n"},
    // Second example: the whole sentence in white.
    {Colour::white, "     The book on the table is mine.  "},
    {Colour::yellow, "[The preposition "},
    {Colour::red, "on"},
    {Colour::yellow, " relates its object,\n          "},
    {Colour::red, "table"},
    {Colour::yellow, ", to the noun "},
    {Colour::red, "book"},
    {Colour::yellow, ".]\n"},
};

// Objects and their modifiers: rows 3 to 17, from column 1 of row 3.
constexpr TextRun longer_phrases[] = {
    {Colour::yellow, "     A prepositional phrase may have more than one object.\n\n"},
    {Colour::white, "     Mother read a story "},
    {Colour::green, "to Lena and Omar"},
    {Colour::white, ".  "},
    {Colour::yellow, "["},
    {Colour::red, "Lena"},
    {Colour::yellow, " and "},
    {Colour::red, "Omar"},
    {Colour::yellow, " are both objects\n          of the preposition "},
    {Colour::red, "to"},
    {Colour::yellow, ".]\n\n"},
    {Colour::yellow,
     "     A prepositional phrase is usually only two or three words long, but\n"
     "     words that modify the object of the preposition can make the phrase\n"
     "     longer.\n\n"},
    {Colour::white, "     Ken sat "},
    {Colour::green, "on the old wooden fence"},
    {Colour::white, ".  "},
    {Colour::yellow, "[The words "},
    {Colour::red, "the"},
    {Colour::yellow, ", "},
    {Colour::red, "old"},
    {Colour::yellow, ", and "},
    {Colour::red, "wooden"},
    {Colour::yellow, " modify\n          the object "},
    {Colour::red, "fence"},
    {Colour::yellow, ".]\n\n"},
    {Colour::yellow,
     "     A prepositional phrase begins with a preposition and ends with the\n"
     "     object of the preposition.  It includes any words that modify the\n"
     "     object and come in between.\n"},
};

void draw_screen(Console& con, std::span<const TextRun> text)
{
    con.set_background(Colour::blue);
    con.set_text_colour(Colour::yellow);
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
        prompt_for_letter(con, 30, 22, "Type N for NEXT screen.\n", "N");
        draw_screen(con, longer_phrases);
        int key = prompt_for_letter(con, 18, 22,
                                    "Type N for NEXT screen or P for PREVIOUS screen.\n", "NP");
        if (is_letter(key, 'N'))
            return key;
    }
}
