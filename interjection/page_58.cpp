#include <string_view>

#include "console/prompts.h"
#include "interjection/interjection.h"

namespace {

// Rows 2 to 6: REVIEW in block letters.
constexpr std::string_view review_banner[] = {
    "                     ***    ****   *   *   ***   ****   *     * \n",
    "                     *  *   *      *   *    *    *      *  *  * \n",
    "                     ****   ***    *   *    *    ***    *  *  * \n",
    "                     * *    *       * *     *    *      * * * * \n",
    "                     *  *   ****     *     ***   ****    *   *  \n",
};

// Screen one, rows 8 to 19: the terms in white within yellow definitions.
constexpr TextRun nouns_to_adjectives[] = {
    {Colour::yellow, "         A "},
    {Colour::white, "noun "},
    {Colour::yellow, "is a name for something.\n\n"},
    {Colour::yellow, "         The "},
    {Colour::white, "something "},
    {Colour::yellow, "named by the noun can be physical or nonphysical.\n\n"},
    {Colour::yellow, "         A "},
    {Colour::white, "noun "},
    {Colour::yellow, "is something we can "},
    {Colour::white, "have.\n\n"},
    {Colour::yellow, "         A "},
    {Colour::white, "proper noun "},
    {Colour::yellow, "is the name of a specific thing.\n\n"},
    {Colour::yellow, "         A "},
    {Colour::white, "pronoun "},
    {Colour::yellow, "is a substitute for a noun.\n\n"},
    {Colour::yellow, "         An "},
    {Colour::white, "adjective "},
    {Colour::yellow, "modifies a noun or "},
    {Colour::yellow, "a pronoun.  \n\n"},
};

// Screen two, rows 8 to 20.
constexpr TextRun verbs_to_interjections[] = {
    {Colour::yellow, "         An "},
    {Colour::white, "action verb "},
    {Colour::yellow, "expresses action.\n\n"},
    {Colour::yellow, "         A "},
    {Colour::white, "linking verb "},
    {Colour::yellow, "joins the subject to a word in the predicate.\n\n"},
    {Colour::yellow, "         An "},
    {Colour::white, "adverb "},
    {Colour::yellow, "modifies a verb, adjective, or adverb.\n\n"},
    {Colour::yellow, "         A "},
    {Colour::white, "preposition "},
    {Colour::yellow, "relates a noun or pronoun to some other\n"},
    {Colour::yellow, "         word in the sentence.\n\n"},
    {Colour::yellow, "         A "},
    {Colour::white, "conjunction "},
    {Colour::yellow, "joins equal things together.\n\n"},
    {Colour::yellow, "         An "},
    {Colour::white, "interjection "},
    {Colour::yellow, "expresses an emotion but is not related\n"},
    {Colour::yellow, "         grammatically to the rest of the sentence."},
};

// Rows 1 to 7, common to both screens: a red band, REVIEW, a red band.
void draw_banner(Console& con)
{
    con.set_background(Colour::magenta);
    con.clear_screen();
    con.set_text_colour(Colour::blue);
    con.set_background(Colour::red);
    con.put_blank_row();
    con.set_background(Colour::magenta);
    for (std::string_view line : review_banner)
        con.put_string(line);
    con.set_background(Colour::red);
    con.put_blank_row();
    con.set_background(Colour::magenta);
}

}  // namespace

// Two screens of definitions; N on the first shows the second, P there goes
// back. N or I on the second ends the page; returns that key as typed.
int show_page_58(Console& con)
{
    for (;;) {
        draw_banner(con);
        con.put_runs(nouns_to_adjectives);
        con.set_background(Colour::blue);
        con.set_text_colour(Colour::green);
        con.move_to(10, 25);
        con.put_string("          Type N for NEXT screen.          ");
        wait_for_letter(con, "N");

        draw_banner(con);
        con.put_runs(verbs_to_interjections);
        con.set_text_colour(Colour::black);
        con.move_to(1, 23);
        con.put_string("         Type N for NEXT screen, I for INDEX, ");
        con.put_string("or P for PREVIOUS screen.  ");
        const int key = wait_for_letter(con, "IPN");
        if (!is_letter(key, 'P'))
            return key;
    }
}
