/*
 * Draws the prepositions list as two coloured boxes with a caption above each, then waits for R.
 * The drawing is kept apart from the prompt and the wait, so the same rows can be shown elsewhere
 * with a different ending. Box rows are padded strings of one width, and their trailing blanks
 * carry the band colour out to the right edge.
 */
#include <string_view>

#include "console/prompts.h"
#include "word_lists/list_drawing.h"
#include "word_lists/list_review.h"

namespace {

constexpr std::string_view blank_row = "                                                          ";

// Rows 2 to 15: the 48 common prepositions in four columns (15, 26, 38, 49).
constexpr std::string_view common_box[] = {
    blank_row,
    "     aboard     below       in         through            ",
    "     about      beneath     into       throughout         ",
    "     above      beside      inside     to                 ",
    "     across     between     like       toward             ",
    "     after      beyond      near       under              ",
    "     against    by          of         underneath         ",
    "     along      despite     off        until              ",
    "     among      down        on         up                 ",
    "     around     during      outside    upon               ",
    "     at         except      over       with               ",
    "     before     for         past       within             ",
    "     behind     from        since      without            ",
    blank_row,
};

constexpr TextRun compound_caption[] = {
    {Role::text, "     Sometimes you will find prepositions made up of more\n"},
    {Role::text, "     than one word.  We call these "},
    {Role::highlight, "compound prepositions.\n"},
    {Role::text, "     The following are some compound prepositions:  \n\n"},
};

// Rows 20 to 23: the compound prepositions in three columns (15, 34, 52).
constexpr std::string_view compound_box[] = {
    blank_row,
    "     because of         in spite of       instead of      ",
    "     on account of      according to      out of          ",
    blank_row,
};

// Stops the build if a row is not 58 characters wide, so a changed word needs its padding adjusted
// to match. For example, replacing "by" with a five-letter word means removing three of the blanks
// after it.
static_assert(lists::all_of_width(common_box, 58) && lists::all_of_width(compound_box, 58));

}  // namespace

void draw_prepositions_rows(Console& con)
{
    con.set_background(Role::page);
    con.clear_screen();
    con.move_to(1, 1);
    con.set_text_colour(Role::text);
    con.put_string("     The following words are commonly used as prepositions:");

    con.set_background(Role::band);
    lists::put_box(con, 2, common_box);
    // The caption has no move_to of its own, so it starts where the box and this newline leave the
    // cursor. From row 15 that is row 16, and the caption then fills rows 16 to 18.
    con.put_string("\n");

    con.set_background(Role::page);
    con.put_runs(compound_caption);

    con.set_background(Role::band);
    // The caption's runs bring their own colours, so the box colour is set again rather than taken
    // from the last run.
    con.set_text_colour(Role::text);
    lists::put_box(con, 20, compound_box);
    // show_prepositions_list prints its prompt without setting a background, so it relies on this
    // one.
    con.set_background(Role::page);
}

void show_prepositions_list(Console& con)
{
    draw_prepositions_rows(con);
    con.move_to(32, 25);
    con.set_text_colour(Role::prompt);
    con.put_string("Type R to RETURN.");
    wait_for_letter(con, "R");
}
