/*
 * Keeps the chapter's Table of Contents as a constant table and hands it to the menu runner, after
 * the title screen when the whole program is started. Each entry ties a letter and a row to a
 * function. The letters in the follow-ups chain the pages, A to F and J to L, so a new page must
 * be linked in from the one before it.
 */
#include "common/common.h"
#include "common/index_menu.h"
#include "interjection/interjection.h"

namespace {

[[noreturn]] void main_menu(Console& con) { start_main_menu(con); }
[[noreturn]] void leave(Console& con) { exit_to_dos(con); }

constexpr FollowUp next_page(char next)
{
    return {FollowUp::prompt, {{{23, 24, "Type N for NEXT page;  I for INDEX.  "}}}, 1, "NI", next};
}

// Functions that take `ending_key` go in the fifth field, with the fourth null. Their follow-up
// has no prompt to draw, as the key typed inside the page decides what comes next.
constexpr IndexEntry entries[] = {
    {'A', 6, "Page 55   - Interjections defined     ", show_page_55, nullptr, next_page('B')},
    {'B', 7, "Page 56   - Exercise #21              ", exercise_21, nullptr, next_page('C')},
    {'C', 8, "Page 57   - Exercise #22              ", nullptr, exercise_22,
     {FollowUp::ending_key, {}, 0, "NI", 'D'}},
    {'D', 9, "Page 58   - Review parts of speech    ", nullptr, show_page_58,
     {FollowUp::ending_key, {}, 0, "NI", 'E'}},
    {'E', 10, "Page 59   - Review Exercise C         ", review_exercise_c, nullptr,
     {FollowUp::prompt, {{{22, 24, "Type N for NEXT Page or I for INDEX.  "}}}, 1, "NI", 'F'}},
    {'F', 11, "Page 60   - Review Exercise D         ", review_exercise_d, nullptr,
     {FollowUp::prompt, {{{59, 20, "Type I for INDEX.  "}}}, 1, "I", 0}},
    {'G', 12, "FOOTNOTES                             ", show_footnotes},
    {'H', 13, "MAIN MENU                             ", main_menu},
    {'I', 14, "EXIT      - Return to DOS             ", leave},
    {'J', 15, "Page A-22 - Extra Exercise #22        ", extra_exercise_22, nullptr, next_page('K')},
    {'K', 16, "Page A-23 - Extra Exercise #23        ", extra_exercise_23, nullptr, next_page('L')},
    {'L', 17, "Page A-24 - Extra Exercise #24        ", extra_exercise_24},
};

constexpr IndexMenu menu{entries, Colour::white, Colour::yellow, "ABCDEFGHIJKL"};

}  // namespace

void run_interjection_index(Console& con) { run_index(con, menu); }

void interjection_program(Console& con)
{
    show_title_screen(con);
    run_interjection_index(con);
}
