/*
 * Builds the chapter's Table of Contents at compile time and runs it as a menu. Each entry joins a
 * line of text to the function it starts and, for some, to a closing prompt. The title screen is
 * shown once, before the menu takes over.
 */
#include <iterator>

#include "common/chapter_shell.h"
#include "common/index_menu.h"
#include "interjection/interjection.h"

namespace {

// For screens that finish without asking for N or I. exercise_22 and show_page_58 return a key of
// their own, so their entries carry no prompt.
constexpr ClosingPrompt next_page =
    closing_prompt(23, 24, "Type N for NEXT page;  I for INDEX.  ", "NI");

// The Table of Contents, A to L.
constexpr IndexEntry entries[] = {
    {"Page 55   - Interjections defined     ", show_page_55, next_page},
    {"Page 56   - Exercise #21              ", exercise_21, next_page},
    {"Page 57   - Exercise #22              ", exercise_22},
    {"Page 58   - Review parts of speech    ", show_page_58},
    {"Page 59   - Review Exercise C         ", review_exercise_c,
     closing_prompt(22, 24, "Type N for NEXT Page or I for INDEX.  ", "NI")},
    {"Page 60   - Review Exercise D         ", review_exercise_d,
     closing_prompt(59, 20, "Type I for INDEX.  ", "I")},
    {"FOOTNOTES                             ", show_footnotes},
    {"MAIN MENU                             ", start_main_menu},
    {"EXIT      - Return to DOS             ", exit_to_dos},
    {"Page A-22 - Extra Exercise #22        ", extra_exercise_22, next_page},
    {"Page A-23 - Extra Exercise #23        ", extra_exercise_23, next_page},
    {"Page A-24 - Extra Exercise #24        ", extra_exercise_24},
};

// Stops the build if the entries outgrow the table's lines; there are twelve now.
static_assert(std::size(entries) <= TableOfContents::max_lines);

constexpr IndexMenu menu{entries, Role::emphasis, Role::text};

}  // namespace

void run_interjection_index(Console& con) { run_index(con, menu); }

void interjection_program(Console& con)
{
    show_title_screen(con);
    run_interjection_index(con);
}
