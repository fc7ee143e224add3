/*
 * Lists the chapter's pages and exercises as a table and lets the shared index code run the chosen
 * one. An entry pairs its menu line with a function and, where that function doesn't end on a
 * prompt of its own, a closing prompt. Order matters, since letters and the NEXT page both follow
 * it.
 */
#include <iterator>

#include "common/chapter_shell.h"
#include "common/index_menu.h"
#include "preposition/preposition.h"

namespace {

// Row 24 is the default; page 49 passes 25, because its text fills rows 1 to 24.
constexpr ClosingPrompt next_page(int row = 24)
{
    return closing_prompt(23, row, "Type N for NEXT page;  I for Index.  ", "NI");
}

// The Table of Contents, A to M. Page 46 (C) ends on N, which runs Exercise
// 15 (D) at once.
constexpr IndexEntry entries[] = {
    {"Page 44  -  Prepositions defined      ", show_page_44, next_page()},
    {"Page 45   - Exercise #14              ", exercise_14},
    {"Page 46   - Prepositional phrases defined    ", show_page_46},
    {"Page 47   - Exercise #15              ", exercise_15, next_page()},
    {"Page 48   - Exercise #16              ", exercise_16, next_page()},
    {"Page 49   - Prepositions and Adverbs compared   ", show_page_49, next_page(25)},
    {"Page 50   - Exercise #17              ", exercise_17, closing_prompt(30, 24, "I for Index.  ", "I")},
    {"FOOTNOTES                             ", show_footnotes},
    {"MAIN MENU                             ", start_main_menu},
    {"EXIT      - Return to DOS             ", exit_to_dos},
    {"Page A-16 - Extra Exercise #16        ", extra_exercise_16,
     {{{{58, 18, "When you are ready, "}, {58, 20, "type N for NEXT screen "}, {58, 22, "or I for INDEX. "}}},
      3, "NI"}},
    {"Page A-17 - Extra Exercise #17        ", extra_exercise_17,
     {{{{21, 22, "When you are ready, type N for NEXT screen "}, {21, 23, "or I for INDEX. "}}}, 2, "NI"}},
    {"Page A-18 - Extra Exercise #18        ", extra_exercise_18,
     closing_prompt(21, 24, "When you are ready, type I for INDEX.", "I")},
};

// Stops the build when an added entry would overflow the contents table; there are thirteen now.
static_assert(std::size(entries) <= TableOfContents::max_lines);

constexpr IndexMenu menu{entries, Role::text, Role::emphasis};

}  // namespace

void run_preposition_index(Console& con) { run_index(con, menu); }

void preposition_program(Console& con)
{
    // Shown here and not in run_preposition_index, so entering the index again doesn't repeat the
    // title.
    show_title_screen(con);
    run_preposition_index(con);
}
