#include "interjection/interjection.h"

namespace {

// Rows 6 to 21 from column 1 of row 6: headings, the paragraph, rule 2g and
// four examples with the interjection in green.
constexpr TextRun interjection_defined[] = {
    {Role::text, "                      Chapter 2  -  The Parts of Speech \n\n"},
    {Role::text, "                           Part E  -  Interjection \n\n"},
    {Role::text,
     "         The interjection is the eighth and last part of speech.  Each\n"
     "     part of speech is defined by its function.  An interjection\n"
     "     expresses an emotion, such as surprise, joy, or pain, but it has no\n"
     "     grammatical relation to the rest of the sentence.  It is therefore\n"
     "     always set off from the sentence by a comma or an exclamation point.\n\n"},

    {Role::text, "          2g. "},
    {Role::emphasis, "An "},
    {Role::highlight, "interjection "},
    {Role::emphasis, "is a word used to express an emotion.\n\n"},

    {Role::marked, "          Oops!  "},
    {Role::emphasis, "I dropped the watermelon.\n"},
    {Role::marked, "          Goodness!  "},
    {Role::emphasis, "You look nice today!\n"},
    {Role::marked, "          Well, "},
    {Role::emphasis, "I thought it was shut.\n"},
    {Role::emphasis, "          The ice cream, "},
    {Role::marked, "alas, "},
    {Role::emphasis, "melted. "},
};

}  // namespace

// Draws page 55 and returns at once, leaving white on blue for the caller's
// prompt.
void show_page_55(Console& con)
{
    con.set_background(Role::page);
    con.set_text_colour(Role::text);
    con.clear_screen();
    con.move_to(1, 6);
    con.put_runs(interjection_defined);
}
