#include "interjection/interjection.h"

namespace {

// Rows 6 to 21 from column 1 of row 6: headings, the paragraph, rule 2g and
// four examples with the interjection in green.
constexpr TextRun interjection_defined[] = {
    {Colour::yellow, "                      Chapter 2  -  The Parts of Speech \n\n"},
    {Colour::yellow, "                           Part E  -  Interjection \n\n"},
    {Colour::yellow,
     "         The interjection is the eighth and last part of speech.  Each\n"
     "     part of speech is defined by its function.  An interjection\n"
     "     expresses an emotion, such as surprise, joy, or pain, but it has no\n"
     "     grammatical relation to the rest of the sentence.  It is therefore\n"
     "     always set off from the sentence by a comma or an exclamation point.\n\n"},

    {Colour::yellow, "          2g. "},
    {Colour::white, "An "},
    {Colour::red, "interjection "},
    {Colour::white, "is a word used to express an emotion.\n\n"},

    {Colour::green, "          Oops!  "},
    {Colour::white, "I dropped the watermelon.\n"},
    {Colour::green, "          Goodness!  "},
    {Colour::white, "You look nice today!\n"},
    {Colour::green, "          Well, "},
    {Colour::white, "I thought it was shut.\n"},
    {Colour::white, "          The ice cream, "},
    {Colour::green, "alas, "},
    {Colour::white, "melted. "},
};

}  // namespace

// Draws page 55 and returns at once, leaving white on blue for the caller's
// prompt.
void show_page_55(Console& con)
{
    con.set_background(Colour::blue);
    con.set_text_colour(Colour::yellow);
    con.clear_screen();
    con.move_to(1, 6);
    con.put_runs(interjection_defined);
}
