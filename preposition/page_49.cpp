/*
 * Draws one lesson page that sets prepositions beside adverbs, in a single pass with no key wait
 * of its own. The text is a constant table of coloured runs, and the routine paints the screen and
 * hands the whole table over to be written. A run carries a text colour but no background, so the
 * background set beforehand shows behind the text. The line breaks and the indents of wrapped
 * lines are part of the strings, so a change of wording means laying the rows out again by hand.
 */
#include <string_view>

#include "preposition/preposition.h"

namespace {

// Prepositions and adverbs compared: rows 1 to 24, from column 1 of row 1.
// The last row ends without a line break, so row 25 stays free.
constexpr TextRun comparison[] = {
    {Colour::white, "     Prepositions and Adverbs \n\n"},
    {Colour::yellow,
     "     Remember that a part of speech is defined by its function, by the way\n"
     "     a word is used in a sentence.  Many of the words in the list of\n"
     "     prepositions can also be used as adverbs.  The same word may be a\n"
     "     preposition in one sentence and an adverb in another.  Look at how\n"
     "     the word \"off\" is used in each of these two sentences:\n\n"},
    // Off as a preposition.
    {Colour::white, "     The button fell "},
    {Colour::green, "off"},
    {Colour::white, " the coat.  "},
    {Colour::yellow, "[Off is a preposition relating its\n          object, "},
    {Colour::red, "coat"},
    {Colour::yellow, ", to the verb "},
    {Colour::red, "fell"},
    {Colour::yellow, ".]\n"},
    // Off as an adverb.
    {Colour::white, "     The button fell "},
    {Colour::green, "off"},
    {Colour::white, ".  "},
    {Colour::yellow, "[Off is an adverb modifying the\n          verb "},
    {Colour::red, "fell"},
    {Colour::yellow, ".]\n\n"},
    {Colour::yellow,
     "     An adverb does its work of modifying all by itself, but a preposition\n"
     "     is always used with a noun or a pronoun.  To test a word, say the word\n"
     "     and then ask \""},
    {Colour::red, "What"},
    {Colour::yellow, "?\" or \""},
    {Colour::red, "Whom"},
    {Colour::yellow,
     "?\"  If the sentence gives an answer, the\n"
     "     word is a preposition and the answer is its object.  In the first\n"
     "     sentence above, \"Off what?\" is answered by \"coat\"; the second\n"
     "     sentence gives no answer, so \"off\" is an adverb there.\n\n"},
    // In with no object.
    {Colour::white, "     The cat walked "},
    {Colour::red, "in"},
    {Colour::white, ".  "},
    {Colour::yellow, "[Ask \""},
    {Colour::red, "In what?"},
    {Colour::yellow, "\"  There is no answer,\n          so "},
    {Colour::red, "in"},
    {Colour::yellow, " is not a preposition.]\n"},
    // In with an object.
    {Colour::white, "     The cat walked "},
    {Colour::red, "in"},
    {Colour::white, " the garden.  "},
    {Colour::yellow, "[Ask \""},
    {Colour::red, "In what?"},
    {Colour::yellow, "\"  The answer is\n          "},
    {Colour::red, "garden"},
    {Colour::yellow, ", so "},
    {Colour::red, "in"},
    {Colour::yellow, " is a preposition.]"},
};

}  // namespace

// Returns as soon as the page is drawn and leaves the blue background set, with the cursor behind
// the closing bracket on row 24. A prompt on row 25 is left to the caller.
void show_page_49(Console& con)
{
    // The background has to be set before the clear, which paints the screen in the colours
    // current at that moment. Set afterwards, blue would show only behind the written text.
    con.set_background(Colour::blue);
    con.set_text_colour(Colour::yellow);
    // Clearing also homes the cursor to column 1 of row 1, which is where the runs must start for
    // the page to end on row 24.
    con.clear_screen();
    con.put_runs(comparison);
}
