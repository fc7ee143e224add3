/*
 * Shows the pronoun lists on two screens, the first left with N and the second with R. Words sit
 * on coloured bands: a band is painted by first row and row count, then the cursor goes to its
 * second row and the words are printed over it. Text between bands is mostly placed by the
 * newlines that end the table before it, so the tables, band sizes and cursor positions have to be
 * changed together.
 */
#include <string_view>

#include "console/prompts.h"
#include "word_lists/list_drawing.h"
#include "word_lists/list_review.h"

namespace {

// Screen 1, rows 2 and 3.
constexpr TextRun personal_intro[] = {
    {Role::emphasis, "         There are several kinds of pronouns.  One kind is called\n"},
    {Role::highlight, "         personal pronouns."},
    {Role::emphasis, "  The following are "},
    {Role::highlight, "personal pronouns:"},
};

// Rows 6 to 12, yellow on the red band of rows 5 to 13.
constexpr std::string_view personal_pronouns[] = {
    "               I, me, mine, my, myself,\n",
    "               you, your, yours, yourself, yourselves,\n",
    "               he, him, his, himself,\n",
    "               she, her, hers, herself,\n",
    "               it, its, itself,\n",
    "               we, us, our, ours, ourselves,\n",
    "               they, them, their, theirs, themselves\n\n",
};

// Rows 14 to 18: the note on pronouns that show ownership.
constexpr TextRun possessive_note[] = {
    {Role::highlight, "\n         NOTE:  "},
    {Role::emphasis, "Some pronouns that show ownership (my, your, his, her, its,\n"
                    "         our, their) work as adjectives and as pronouns at the same time.\n"
                    "         Even so, they are listed as "},
    {Role::highlight, "possessive pronouns.  "},
    {Role::emphasis, "The personal\n"
                    "         pronouns that are "},
    {Role::highlight, "possessive"},
    {Role::emphasis, " are the following:"},
};

// Rows 21 and 22, on the red band of rows 20 to 22; leaves the cursor on row 24.
constexpr std::string_view possessive_pronouns[] = {
    "               my, mine, your, yours, his, her, hers, its, our, ours,\n",
    "               their, theirs\n\n",
};

// Screen 2, rows 6 to 8 on the red band of rows 5 to 9.
constexpr std::string_view other_pronouns[] = {
    "               who, whom, whoever, whomever, everybody,\n",
    "               everyone, nobody, no one, somebody,\n",
    "               someone, none, others\n\n\n",
};

// Rows 11 and 12; the last blank lands on row 14 under the next band.
constexpr std::string_view sometimes_intro[] = {
    "          The following list includes words that are pronouns if\n",
    "          they are used to substitute for nouns:\n\n ",
};

// Rows 15 to 19 on the red band of rows 14 to 20.
constexpr std::string_view sometimes_pronouns[] = {
    "               what, which, whatever, whichever, whose,\n",
    "               this, that, these, those, one,\n",
    "               each, some, any, other, another,\n",
    "               many, more, much, most, both,\n",
    "               several, few, all, either, neither",
};

// Alternates between page and band backgrounds from top to bottom, setting the background before
// each part is drawn. The text colour is set again after runs, which carry their own.
void draw_personal_pronouns(Console& con)
{
    con.set_text_colour(Role::emphasis);
    con.set_background(Role::page);
    con.clear_screen();
    con.move_to(1, 2);
    con.put_runs(personal_intro);

    con.set_text_colour(Role::text);
    con.set_background(Role::band);
    // Nine rows from row 5 reach row 13: seven rows of words with one empty band row above and one
    // below. Another row of words needs a count of 10 and moves everything beneath it down. The
    // rows of words are not padded, so it is the band that colours the space to their right.
    lists::paint_band(con, 5, 9);
    con.move_to(1, 6);
    lists::put_lines(con, personal_pronouns);

    con.set_background(Role::page);
    // The list above ends with two newlines, which take the cursor from row 12 to row 14. The
    // note's own leading newline then leaves row 14 empty below the band and starts the text on
    // row 15.
    con.put_runs(possessive_note);

    con.set_background(Role::band);
    lists::paint_band(con, 20, 3);
    con.set_text_colour(Role::text);
    con.move_to(1, 21);
    lists::put_lines(con, possessive_pronouns);

    con.set_background(Role::page);
    con.set_text_colour(Role::prompt);
    // Lands on row 24 because the possessive list ends on row 22 with two newlines; there is no
    // move_to here, so changing that list moves the prompt too.
    con.put_string("               Type N for NEXT screen. ");
}

void draw_other_pronouns(Console& con)
{
    con.set_background(Role::page);
    con.set_text_colour(Role::emphasis);
    con.clear_screen();
    con.move_to(1, 3);
    con.put_string("          Some other commonly used pronouns are\n\n");

    con.set_text_colour(Role::text);
    con.set_background(Role::band);
    // Rows 5 to 9, with the three rows of words on 6 to 8.
    lists::paint_band(con, 5, 5);
    con.move_to(1, 6);
    lists::put_lines(con, other_pronouns);

    con.set_text_colour(Role::emphasis);
    con.set_background(Role::page);
    // Starts on row 11, reached by the three newlines that end the list above: one leaves row 8,
    // the next passes the band's last row and the third skips row 10.
    lists::put_lines(con, sometimes_intro);

    con.set_text_colour(Role::text);
    con.set_background(Role::band);
    // Painted after the intro, whose last blank was printed on row 14 in the page colour; in the
    // other order that blank would leave a page-coloured cell in the band. Seven rows from 14 end
    // on row 20.
    lists::paint_band(con, 14, 7);
    con.move_to(1, 15);
    lists::put_lines(con, sometimes_pronouns);

    con.set_background(Role::page);
    con.set_text_colour(Role::prompt);
    // The last list ends without a newline, leaving the cursor on row 19 inside the band, so the
    // prompt needs its own position.
    con.move_to(1, 23);
    con.put_string("          Type R to return.\n");
}

}  // namespace

void show_pronoun_lists(Console& con)
{
    draw_personal_pronouns(con);
    wait_for_letter(con, "N");
    draw_other_pronouns(con);
    wait_for_letter(con, "R");
}
