/*
 * Shows the conjunction lists as three screens that the reader pages through. The texts are
 * constant tables: boxes of equal-width rows, drawn on the band background, and runs of words that
 * each carry a colour role. Each screen has a drawing function that clears the page, writes a
 * caption, places its boxes and text on fixed rows and ends with the prompt. The loop at the end
 * draws the current screen, waits for a letter and picks the next screen from it.
 */
#include <string_view>

#include "console/prompts.h"
#include "word_lists/list_drawing.h"
#include "word_lists/list_review.h"

namespace {

// Fills the top and bottom rows of both boxes, so it has to be as wide as the rows of words: 59
// characters.
constexpr std::string_view blank_row = "                                                           ";

// The box rows, 59 characters each, from column 10.
constexpr std::string_view coordinating_box[] = {
    blank_row,
    "     and     but     or     nor     for     so     yet     ",
    blank_row,
};

constexpr std::string_view correlative_rows[] = {
    "     both...and        either...or       neither...nor     ",
    "     not only...but also                                   ",
};

// Four rows, one more than the coordinating box, so it covers rows 10 to 13 on the first screen
// and rows 4 to 7 on the third.
constexpr std::string_view correlative_box[] = {
    blank_row,
    correlative_rows[0],
    correlative_rows[1],
    blank_row,
};

// A row edited to another length stops the build here instead of giving a box with a ragged edge.
// From column 10, 59 characters reach column 68.
static_assert(lists::all_of_width(coordinating_box, 59) && lists::all_of_width(correlative_box, 59));

// Screen 2, rows 8 to 24: what coordinating conjunctions join.
constexpr TextRun joining_examples[] = {
    {Role::text, "     Conjunctions join single words:\n"},
    {Role::emphasis, "          house "},
    {Role::marked, "and "},
    {Role::emphasis, "home "},
    {Role::text, "[two nouns]\n"},
    {Role::emphasis, "          his "},
    {Role::marked, "or "},
    {Role::emphasis, "hers "},
    {Role::text, "[two pronouns]\n"},
    {Role::emphasis, "          little "},
    {Role::marked, "but "},
    {Role::emphasis, "powerful "},
    {Role::text, "[two adjectives]\n"},
    {Role::emphasis, "          run "},
    {Role::marked, "and "},
    {Role::emphasis, "play "},
    {Role::text, "[two verbs]\n"},
    {Role::emphasis, "          beautifully "},
    {Role::marked, "and "},
    {Role::emphasis, "gracefully "},
    {Role::text, "[two adverbs]\n"},

    {Role::text, "     Conjunctions join groups of words:\n"},
    {Role::emphasis, "          in the house "},
    {Role::marked, "and "},
    {Role::emphasis, "in bed "},
    {Role::text, "[two prepositional phrases]\n"},
    {Role::emphasis, "          have been going "},
    {Role::marked, "and "},
    {Role::emphasis, "will be going "},
    {Role::text, "[two verb phrases]\n"},

    {Role::text, "     Conjunctions join sentences:\n"},
    {Role::emphasis, "          He was tired, "},
    {Role::marked, "so "},
    {Role::emphasis, "he rested.\n\n"},

    {Role::emphasis, "     All of the examples above used coordinating conjunctions.  There\n"
                    "     are other kinds of conjunctions, too.  Subordinating conjunctions\n"
                    "     will be studied in a later chapter.  The correlative conjunctions\n"
                    "     listed on the previous screen will be studied more on the next\n"
                    "     screen."},
};

// Screen 3, rows 9 to 20: correlative conjunctions in pairs, with examples.
constexpr TextRun pair_examples[] = {
    {Role::text, "     Correlative conjunctions are always used in pairs.  The three dots,\n"
                     "     called an ellipsis, mean that other words must be placed between the\n"
                     "     two words of the pair.  Examples follow:\n\n"},

    {Role::emphasis, "          Carla invited "},
    {Role::marked, "both "},
    {Role::emphasis, "Tessa "},
    {Role::marked, "and "},
    {Role::emphasis, "Jonah to her party.\n"},
    {Role::marked, "          Either "},
    {Role::emphasis, "pack your lunch "},
    {Role::marked, "or "},
    {Role::emphasis, "bring some money.\n"},
    {Role::marked, "          Neither "},
    {Role::emphasis, "you "},
    {Role::marked, "nor "},
    {Role::emphasis, "I know the answer to that question.\n"},
    {Role::marked, "          Not only "},
    {Role::emphasis, "Ruben "},
    {Role::marked, "but also "},
    {Role::emphasis, "Mia sang in the school choir.\n\n"},

    {Role::text, "     The green words in these sentences are conjunctions; however, "},
    {Role::text, "remember \n"},
    {Role::text, "     that each pair of words, such as "},
    {Role::marked, "both...and"},
    {Role::text, ", counts as only one\n"},
    {Role::text, "     conjunction."},
};

// Draws the box on rows 4 to 6, below the caption on row 2. It leaves the page background and the
// text colour set, and the first screen writes its next line with them.
void put_coordinating_box(Console& con)
{
    // put_box writes in the current colours, so both are set before it.
    con.set_background(Role::band);
    con.set_text_colour(Role::text);
    lists::put_box(con, 4, coordinating_box);
    // Without this, the text that follows would be written on the band colour.
    con.set_background(Role::page);
}

// Clears to blue and writes the caption on row 2 in yellow.
void start_screen(Console& con, std::string_view caption)
{
    // The background is set before the clear, so that the cleared screen comes up in the page
    // colour.
    con.set_background(Role::page);
    con.clear_screen();
    con.move_to(1, 2);
    con.set_text_colour(Role::text);
    con.put_string(caption);
}

// Screen 1: both boxes, each under its own caption. Only the background changes between the parts;
// the text colour set at the start holds until the prompt.
void draw_both_lists(Console& con)
{
    start_screen(con, "     The following words are coordinating conjunctions:");
    put_coordinating_box(con);
    con.move_to(1, 8);
    con.put_string("     The following words are correlative conjunctions:\n");
    con.set_background(Role::band);
    lists::put_box(con, 10, correlative_box);
    con.set_background(Role::page);
    con.move_to(1, 15);
    con.put_string("     The use of these conjunctions will be discussed on the next ");
    // The line break comes first in this string, so the sentence goes on in row 16.
    con.put_string("\n     two screens.");

    con.move_to(30, 23);
    con.set_text_colour(Role::prompt);
    con.put_string("Type N for NEXT screen.    ");
}

// Screen 2: the coordinating box again, with examples of what these words join.
void draw_coordinating(Console& con)
{
    start_screen(con, "     Here again are the coordinating conjunctions:");
    put_coordinating_box(con);
    con.move_to(1, 8);
    // The runs start on row 8 and end on row 24 without a final line break, which leaves row 25
    // free for the prompt.
    con.put_runs(joining_examples);

    con.move_to(15, 25);
    con.set_text_colour(Role::prompt);
    con.put_string("Type N for NEXT screen or P for Previous screen. ");
}

// Screen 3: the correlative box, this time at row 4, with example sentences from row 9 on.
void draw_correlative(Console& con)
{
    start_screen(con, "     Here again are the correlative conjunctions:\n");
    // Only the background is set here, because start_screen has already set the text colour.
    con.set_background(Role::band);
    lists::put_box(con, 4, correlative_box);
    con.set_background(Role::page);
    con.move_to(1, 9);
    con.put_runs(pair_examples);

    con.move_to(15, 25);
    con.set_text_colour(Role::prompt);
    con.put_string("Type R to RETURN or P for Previous screen. ");
}

}  // namespace

// Three screens: N and P page between them, R on the last one returns.
void show_conjunctions_lists(Console& con)
{
    // Holds 1, 2 or 3. Each pass redraws the whole screen, so paging back needs nothing saved: the
    // letters N, N, P, N, R show screens 1, 2, 3, 2, 3 and then return.
    int screen = 1;
    for (;;) {
        if (screen == 1) {
            draw_both_lists(con);
            // N is the one letter asked for, so the result needs no test.
            wait_for_letter(con, "N");
            screen = 2;
        } else if (screen == 2) {
            draw_coordinating(con);
            // P goes back to screen 1; the other letter asked for, N, goes on to screen 3.
            screen = is_letter(wait_for_letter(con, "NP"), 'P') ? 1 : 3;
        } else {
            draw_correlative(con);
            // R leaves from here with the third screen still drawn; P falls through to screen 2.
            if (!is_letter(wait_for_letter(con, "RP"), 'P'))
                return;
            screen = 2;
        }
    }
}
