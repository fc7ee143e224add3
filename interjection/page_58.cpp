/*
 * Shows two screens of definitions under a shared banner and lets the student step between them.
 * draw_banner clears the screen and leaves the cursor on row 8 with the panel background set, so
 * it has to run just before each table of runs is written. The page can be left only from the
 * second screen.
 */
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
    {Role::text, "         A "},
    {Role::emphasis, "noun "},
    {Role::text, "is a name for something.\n\n"},
    {Role::text, "         The "},
    {Role::emphasis, "something "},
    {Role::text, "named by the noun can be physical or nonphysical.\n\n"},
    {Role::text, "         A "},
    {Role::emphasis, "noun "},
    {Role::text, "is something we can "},
    {Role::emphasis, "have.\n\n"},
    {Role::text, "         A "},
    {Role::emphasis, "proper noun "},
    {Role::text, "is the name of a specific thing.\n\n"},
    {Role::text, "         A "},
    {Role::emphasis, "pronoun "},
    {Role::text, "is a substitute for a noun.\n\n"},
    {Role::text, "         An "},
    {Role::emphasis, "adjective "},
    {Role::text, "modifies a noun or "},
    {Role::text, "a pronoun.  \n\n"},
};

// Screen two, rows 8 to 20.
constexpr TextRun verbs_to_interjections[] = {
    {Role::text, "         An "},
    {Role::emphasis, "action verb "},
    {Role::text, "expresses action.\n\n"},
    {Role::text, "         A "},
    {Role::emphasis, "linking verb "},
    {Role::text, "joins the subject to a word in the predicate.\n\n"},
    {Role::text, "         An "},
    {Role::emphasis, "adverb "},
    {Role::text, "modifies a verb, adjective, or adverb.\n\n"},
    {Role::text, "         A "},
    {Role::emphasis, "preposition "},
    {Role::text, "relates a noun or pronoun to some other\n"},
    {Role::text, "         word in the sentence.\n\n"},
    {Role::text, "         A "},
    {Role::emphasis, "conjunction "},
    {Role::text, "joins equal things together.\n\n"},
    {Role::text, "         An "},
    {Role::emphasis, "interjection "},
    {Role::text, "expresses an emotion but is not related\n"},
    {Role::text, "         grammatically to the rest of the sentence."},
};

// Rows 1 to 7, common to both screens: a red band, REVIEW, a red band.
void draw_banner(Console& con)
{
    // Nothing here moves the cursor by hand: one band row, five banner lines and another band row
    // put the text that follows on row 8. A line added to the banner pushes both screens of
    // definitions down with it.
    con.set_background(Role::panel);
    con.clear_screen();
    con.set_text_colour(Role::banner);
    con.set_background(Role::band);
    con.put_blank_row();
    con.set_background(Role::panel);
    for (std::string_view line : review_banner)
        con.put_string(line);
    con.set_background(Role::band);
    con.put_blank_row();
    // The text runs name only a text role, so the background set here is the one behind the
    // definitions.
    con.set_background(Role::panel);
}

}  // namespace

// Two screens of definitions; N on the first shows the second, P there goes
// back. N or I on the second ends the page; returns that key as typed.
int show_page_58(Console& con)
{
    for (;;) {
        draw_banner(con);
        con.put_runs(nouns_to_adjectives);
        con.set_background(Role::page);
        con.set_text_colour(Role::prompt);
        // The ten blanks on each side belong to the prompt: the page colour covers columns 10 to
        // 52, with the words starting at column 20.
        con.move_to(10, 25);
        con.put_string("          Type N for NEXT screen.          ");
        // N is the only letter asked for, so the result is not needed.
        wait_for_letter(con, "N");

        draw_banner(con);
        con.put_runs(verbs_to_interjections);
        // The background is still the panel colour from draw_banner; only the first screen's
        // prompt switches to the page colour.
        con.set_text_colour(Role::subdued);
        con.move_to(1, 23);
        con.put_string("         Type N for NEXT screen, I for INDEX, ");
        con.put_string("or P for PREVIOUS screen.  ");
        const int key = wait_for_letter(con, "IPN");
        if (!is_letter(key, 'P'))
            return key;
    }
}
