#include "common/common.h"
#include "common/index_menu.h"
#include "preposition/preposition.h"

namespace {

[[noreturn]] void main_menu(Console& con) { start_main_menu(con); }
[[noreturn]] void leave(Console& con) { exit_to_dos(con); }

// Entry C: page 46 leads straight into Exercise 15, with no prompt between.
void page_46_then_exercise_15(Console& con)
{
    show_page_46(con);
    exercise_15(con);
}

constexpr FollowUp next_page(char next, int row = 24)
{
    return {FollowUp::prompt, {{{23, row, "Type N for NEXT page;  I for Index.  "}}}, 1, "NI", next};
}

constexpr IndexEntry entries[] = {
    {'A', 6, "Page 44  -  Prepositions defined      ", show_page_44, nullptr, next_page('B')},
    {'B', 7, "Page 45   - Exercise #14              ", nullptr, exercise_14,
     {FollowUp::ending_key, {}, 0, "NI", 'C'}},
    {'C', 8, "Page 46   - Prepositional phrases defined    ", page_46_then_exercise_15, nullptr,
     next_page('E')},
    {'D', 9, "Page 47   - Exercise #15              ", exercise_15, nullptr, next_page('E')},
    {'E', 10, "Page 48   - Exercise #16              ", exercise_16, nullptr, next_page('F')},
    {'F', 11, "Page 49   - Prepositions and Adverbs compared   ", show_page_49, nullptr,
     next_page('G', 25)},
    {'G', 12, "Page 50   - Exercise #17              ", exercise_17, nullptr,
     {FollowUp::prompt, {{{30, 24, "I for Index.  "}}}, 1, "I", 0}},
    {'H', 13, "FOOTNOTES                             ", show_footnotes},
    {'I', 14, "MAIN MENU                             ", main_menu},
    {'J', 15, "EXIT      - Return to DOS             ", leave},
    {'K', 16, "Page A-16 - Extra Exercise #16        ", extra_exercise_16, nullptr,
     {FollowUp::prompt,
      {{{58, 18, "When you are ready, "}, {58, 20, "type N for NEXT screen "}, {58, 22, "or I for INDEX. "}}},
      3, "NI", 'L'}},
    {'L', 17, "Page A-17 - Extra Exercise #17        ", extra_exercise_17, nullptr,
     {FollowUp::prompt,
      {{{21, 22, "When you are ready, type N for NEXT screen "}, {21, 23, "or I for INDEX. "}}}, 2, "NI",
      'M'}},
    {'M', 18, "Page A-18 - Extra Exercise #18        ", extra_exercise_18, nullptr,
     {FollowUp::prompt, {{{21, 24, "When you are ready, type I for INDEX."}}}, 1, "I", 0}},
};

constexpr IndexMenu menu{entries, Colour::yellow, Colour::white, "ABCDEFGHIJKLM"};

}  // namespace

void run_preposition_index(Console& con) { run_index(con, menu); }

void preposition_program(Console& con)
{
    show_title_screen(con);
    run_preposition_index(con);
}
