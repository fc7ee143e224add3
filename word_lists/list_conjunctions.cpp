#include <string_view>

#include "console/prompts.h"
#include "word_lists/list_drawing.h"
#include "word_lists/list_review.h"

namespace {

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

constexpr std::string_view correlative_box[] = {
    blank_row,
    correlative_rows[0],
    correlative_rows[1],
    blank_row,
};

static_assert(lists::all_of_width(coordinating_box, 59) && lists::all_of_width(correlative_box, 59));

// Screen 2, rows 8 to 24: what coordinating conjunctions join.
constexpr TextRun joining_examples[] = {
    {Colour::yellow, "     Conjunctions join single words:\n"},
    {Colour::white, "          house "},
    {Colour::green, "and "},
    {Colour::white, "home "},
    {Colour::yellow, "[two nouns]\n"},
    {Colour::white, "          his "},
    {Colour::green, "or "},
    {Colour::white, "hers "},
    {Colour::yellow, "[two pronouns]\n"},
    {Colour::white, "          little "},
    {Colour::green, "but "},
    {Colour::white, "powerful "},
    {Colour::yellow, "[two adjectives]\n"},
    {Colour::white, "          run "},
    {Colour::green, "and "},
    {Colour::white, "play "},
    {Colour::yellow, "[two verbs]\n"},
    {Colour::white, "          beautifully "},
    {Colour::green, "and "},
    {Colour::white, "gracefully "},
    {Colour::yellow, "[two adverbs]\n"},

    {Colour::yellow, "     Conjunctions join groups of words:\n"},
    {Colour::white, "          in the house "},
    {Colour::green, "and "},
    {Colour::white, "in bed "},
    {Colour::yellow, "[two prepositional phrases]\n"},
    {Colour::white, "          have been going "},
    {Colour::green, "and "},
    {Colour::white, "will be going "},
    {Colour::yellow, "[two verb phrases]\n"},

    {Colour::yellow, "     Conjunctions join sentences:\n"},
    {Colour::white, "          He was tired, "},
    {Colour::green, "so "},
    {Colour::white, "he rested.\n\n"},

    {Colour::white, "     All of the examples above used coordinating conjunctions.  There\n"
                    "     are other kinds of conjunctions, too.  Subordinating conjunctions\n"
                    "     will be studied in a later chapter.  The correlative conjunctions\n"
                    "     listed on the previous screen will be studied more on the next\n"
                    "     screen."},
};

// Screen 3, rows 9 to 20: correlative conjunctions in pairs, with examples.
constexpr TextRun pair_examples[] = {
    {Colour::yellow, "     Correlative conjunctions are always used in pairs.  The three dots,\n"
                     "     called an ellipsis, mean that other words must be placed between the\n"
                     "     two words of the pair.  Examples follow:\n\n"},

    {Colour::white, "          Carla invited "},
    {Colour::green, "both "},
    {Colour::white, "Tessa "},
    {Colour::green, "and "},
    {Colour::white, "Jonah to her party.\n"},
    {Colour::green, "          Either "},
    {Colour::white, "pack your lunch "},
    {Colour::green, "or "},
    {Colour::white, "bring some money.\n"},
    {Colour::green, "          Neither "},
    {Colour::white, "you "},
    {Colour::green, "nor "},
    {Colour::white, "I know the answer to that question.\n"},
    {Colour::green, "          Not only "},
    {Colour::white, "Ruben "},
    {Colour::green, "but also "},
    {Colour::white, "Mia sang in the school choir.\n\n"},

    {Colour::yellow, "     The green words in these sentences are conjunctions; however, "},
    {Colour::yellow, "remember \n"},
    {Colour::yellow, "     that each pair of words, such as "},
    {Colour::green, "both...and"},
    {Colour::yellow, ", counts as only one\n"},
    {Colour::yellow, "     conjunction."},
};

void put_coordinating_box(Console& con)
{
    con.set_background(Colour::red);
    con.set_text_colour(Colour::yellow);
    lists::put_box(con, 4, coordinating_box);
    con.set_background(Colour::blue);
}

// Clears to blue and writes the caption on row 2 in yellow.
void start_screen(Console& con, std::string_view caption)
{
    con.set_background(Colour::blue);
    con.clear_screen();
    con.move_to(1, 2);
    con.set_text_colour(Colour::yellow);
    con.put_string(caption);
}

void draw_both_lists(Console& con)
{
    start_screen(con, "     The following words are coordinating conjunctions:");
    put_coordinating_box(con);
    con.move_to(1, 8);
    con.put_string("     The following words are correlative conjunctions:\n");
    con.set_background(Colour::red);
    lists::put_box(con, 10, correlative_box);
    con.set_background(Colour::blue);
    con.move_to(1, 15);
    con.put_string("     The use of these conjunctions will be discussed on the next ");
    con.put_string("\n     two screens.");

    con.move_to(30, 23);
    con.set_text_colour(Colour::green);
    con.put_string("Type N for NEXT screen.    ");
}

void draw_coordinating(Console& con)
{
    start_screen(con, "     Here again are the coordinating conjunctions:");
    put_coordinating_box(con);
    con.move_to(1, 8);
    con.put_runs(joining_examples);

    con.move_to(15, 25);
    con.set_text_colour(Colour::green);
    con.put_string("Type N for NEXT screen or P for Previous screen. ");
}

void draw_correlative(Console& con)
{
    start_screen(con, "     Here again are the correlative conjunctions:\n");
    con.set_background(Colour::red);
    lists::put_box(con, 4, correlative_box);
    con.set_background(Colour::blue);
    con.move_to(1, 9);
    con.put_runs(pair_examples);

    con.move_to(15, 25);
    con.set_text_colour(Colour::green);
    con.put_string("Type R to RETURN or P for Previous screen. ");
}

}  // namespace

// Three screens: N and P page between them, R on the last one returns.
void show_conjunctions_lists(Console& con)
{
    int screen = 1;
    for (;;) {
        if (screen == 1) {
            draw_both_lists(con);
            wait_for_letter(con, "N");
            screen = 2;
        } else if (screen == 2) {
            draw_coordinating(con);
            screen = is_letter(wait_for_letter(con, "NP"), 'P') ? 1 : 3;
        } else {
            draw_correlative(con);
            if (!is_letter(wait_for_letter(con, "RP"), 'P'))
                return;
            screen = 2;
        }
    }
}
