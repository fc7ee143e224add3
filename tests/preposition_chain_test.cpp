// The whole preposition program run in-process: the chapter chain from page
// 44 to Exercise 17, the chain of the extra exercises, and the ending key of
// Exercise 14.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "preposition/exercise_data.h"
#include "preposition/preposition.h"
#include "answer_keys.h"
#include "preposition_walk.h"
#include "support.h"

namespace {

using test::answer_keys;
using test::has_text;
using test::padded;
using test::preposition_walk::exercise_14_keys;
using test::preposition_walk::exercise_14_listing;
using test::preposition_walk::extra_16_ladder;
using test::preposition_walk::next_page;

using enum ConsoleColour;

bool is_table_of_contents(const Screen& s)
{
    return test::text_at(s, 28, 4, 19) == "Table of Contents  " &&
           test::text_at(s, 22, 22, 34) == "Type the letter of your choice.   ";
}

// Runs the program on `keys` until they run out, and gives the screen it
// was waiting on then; `prints` gets the listings handed to the printer.
Screen run_program(const std::string& keys, std::vector<std::string>* prints = nullptr)
{
    test::Run run(keys);
    bool ended = false;
    test::run_until_end([&] { preposition_program(run.con); }, &ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(run.backend.keys_left(), 0u) << "keys left unread";
    if (prints)
        for (int i = 0; i < run.backend.print_calls && i < static_cast<int>(run.backend.prints.size()); ++i)
            prints->emplace_back(run.backend.prints[static_cast<std::size_t>(i)].text());
    return run.screen();
}

// One stop of a chain: the keys that lead there from the previous stop, and
// what the screen shows while the program waits there.
struct Stop {
    const char* name;
    std::string keys;
    std::function<void(const Screen&)> check;
};

// Runs the program up to each stop in turn and checks the screen there.
void walk(const std::vector<Stop>& stops)
{
    std::string keys;
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        keys += stop.keys;
        stop.check(run_program(keys));
    }
}

std::vector<Stop> chapter_chain()
{
    return {
        {"page 44, first screen", "A",
         [](const Screen& s) { EXPECT_TRUE(has_text(s, 30, 23, "Type N for NEXT screen.    ")); }},
        {"page 44, the list, the loop's prompt", "N",
         [](const Screen& s) {
             EXPECT_TRUE(has_text(s, 23, 24, next_page, green, blue));
             EXPECT_EQ(s.cursor_column(), 23 + static_cast<int>(next_page.size()));
         }},
        {"Exercise 14 directions", "N",
         [](const Screen& s) {
             EXPECT_TRUE(has_text(s, 1, 3, "     Exercise 14.  ", magenta, blue));
             EXPECT_TRUE(has_text(s, 5, 24,
                                  "     If you understand what to do, type N for NEXT screen.  ",
                                  green, blue));
         }},
        {"Exercise 14 words typed", "N" + exercise_14_keys(),
         [](const Screen& s) {
             EXPECT_TRUE(has_text(s, 1, 21, "    10.  The children waited ___________ the bus stop.   at"));
             EXPECT_TRUE(has_text(s, 1, 22, "         The children waited at the bus stop."));
             EXPECT_TRUE(has_text(s, 1, 10, "         The bird flew  the trees."));
             EXPECT_TRUE(has_text(s, 14, 24, "Type Z to view your sentences. "));
         }},
        {"Exercise 14 sentence view", "Z",
         [](const Screen& s) {
             EXPECT_TRUE(has_text(s, 1, 3, "     1.  The tall man jumped over the fence."));
             EXPECT_TRUE(has_text(s, 1, 12, "    10.  The children waited at the bus stop."));
             EXPECT_TRUE(has_text(s, 11, 23, "To return to INDEX, type I.  "));
         }},
        {"page 46 after P and N on the sentence view", "PN",
         [](const Screen& s) { EXPECT_TRUE(has_text(s, 30, 22, "Type N for NEXT screen.")); }},
        {"page 46, second screen", "N",
         [](const Screen& s) {
             EXPECT_TRUE(has_text(s, 18, 22, "Type N for NEXT screen or P for PREVIOUS screen."));
         }},
        {"Exercise 15 directions, no prompt between", "N",
         [](const Screen& s) {
             EXPECT_TRUE(has_text(s, 1, 8, "     Exercise 15.  ", magenta, blue));
             EXPECT_TRUE(has_text(s, 1, 17,
                                  "     If you want to review the list of prepositions, type R. "));
         }},
        {"Exercise 15 summary and the loop's prompt",
         "N" + answer_keys(exercise_15_record) + "Z",
         [](const Screen& s) {
             EXPECT_TRUE(has_text(s, 40, 14, "10.  By 1992", black, blue));
             EXPECT_TRUE(has_text(s, 23, 24, next_page, green, blue));
         }},
        {"Exercise 16 directions", "N",
         [](const Screen& s) { EXPECT_TRUE(has_text(s, 1, 8, "     Exercise 16.  ", magenta, blue)); }},
        {"Exercise 16 summary and the loop's prompt",
         "N" + answer_keys(exercise_16_record) + "Z",
         [](const Screen& s) {
             EXPECT_TRUE(has_text(s, 40, 19, "15.  beside the barn", black, blue));
             EXPECT_TRUE(has_text(s, 23, 24, next_page, green, blue));
         }},
        {"page 49 and its prompt on row 25", "N",
         [](const Screen& s) {
             EXPECT_TRUE(has_text(s, 23, 25, next_page, green, blue));
             EXPECT_EQ(s.cursor_row(), 25);
         }},
        {"Exercise 17, the break after item 5", "NPAAPA",
         [](const Screen& s) { EXPECT_TRUE(has_text(s, 29, 22, "     Type C to CONTINUE.     ")); }},
        {"Exercise 17 totals and the loop's last prompt", "cPAPPA",
         [](const Screen& s) {
             EXPECT_TRUE(has_text(s, 1, 18, "     Excellent!  Excellent!  Excellent!"));
             EXPECT_TRUE(has_text(s, 30, 24, "I for Index.  ", green, blue));
         }},
        {"N ignored there", "N",
         [](const Screen& s) { EXPECT_TRUE(has_text(s, 30, 24, "I for Index.  ")); }},
        {"I: the Table of Contents", "I",
         [](const Screen& s) { EXPECT_TRUE(is_table_of_contents(s)); }},
    };
}

// From page 44, N at every prompt runs every routine of the chain in turn,
// without the Table of Contents in between.
TEST(PrepositionChain, FromPage44ToExercise17)
{
    walk(chapter_chain());

    std::string keys;
    for (const Stop& stop : chapter_chain())
        keys += stop.keys;
    test::Run run(keys);
    test::ScreenLog log(run);
    test::run_until_end([&] { preposition_program(run.con); });
    int tables = 0;
    for (const Screen& s : log.screens)
        tables += is_table_of_contents(s);
    EXPECT_EQ(tables, 2) << "only at the start and after the last I";
    EXPECT_TRUE(is_table_of_contents(log.screens.back()));
}

// P on the sentence view hands the listing to the printer once per press;
// the screen stays as it was.
TEST(PrepositionChain, Exercise14PrintsItsListing)
{
    std::string to_view = "BN" + exercise_14_keys() + "Z";
    Screen before = run_program(to_view);

    std::vector<std::string> prints;
    Screen after = run_program(to_view + "PP", &prints);
    EXPECT_EQ(after.text(), before.text());
    EXPECT_EQ(test::bg_map(after), test::bg_map(before));
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0], exercise_14_listing);
    EXPECT_EQ(prints[1], exercise_14_listing);
}

// The key that ends Exercise 14 decides what follows, in either case; other
// keys on the sentence view do nothing.
TEST(PrepositionChain, Exercise14EndingKey)
{
    std::string to_view = "BN" + exercise_14_keys() + "Z";
    struct Case {
        std::string keys;
        bool to_index;
    } cases[] = {{"N", false}, {"n", false}, {"I", true}, {"i", true}, {"xqi", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::vector<std::string> prints;
        Screen s = run_program(to_view + c.keys, &prints);
        EXPECT_TRUE(prints.empty());
        if (c.to_index) {
            EXPECT_TRUE(is_table_of_contents(s));
        } else {
            EXPECT_TRUE(has_text(s, 30, 22, "Type N for NEXT screen."));
        }
    }
}

// C runs page 46 and then Exercise 15; D runs Exercise 15 alone; both then
// show the prompt that leads to Exercise 16, and I there goes to the index.
TEST(PrepositionChain, EntriesCAndD)
{
    Screen from_c = run_program("CNN");
    EXPECT_TRUE(has_text(from_c, 1, 8, "     Exercise 15.  "));

    Screen from_d = run_program("d");
    EXPECT_EQ(from_d.text(), from_c.text());

    std::string summary = "N" + answer_keys(exercise_15_record) + "Z";
    EXPECT_TRUE(has_text(run_program("D" + summary), 23, 24, next_page));
    EXPECT_TRUE(has_text(run_program("D" + summary + "n"), 1, 8, "     Exercise 16.  "));
    EXPECT_TRUE(is_table_of_contents(run_program("D" + summary + "i")));
}

const std::string ready_18 = "When you are ready, type I for INDEX.";

// K, L and M follow one another through their prompts; M's accepts only I.
TEST(PrepositionChain, ExtraExercisesKThroughM)
{
    walk({
        {"Extra Exercise 16 directions", "K",
         [](const Screen& s) { EXPECT_TRUE(has_text(s, 1, 8, "     Extra Exercise 16.  ", black, blue)); }},
        {"Extra Exercise 16 summary and the three pieces",
         "N" + answer_keys(extra_exercise_16_record) + "Z",
         [](const Screen& s) {
             EXPECT_TRUE(has_text(s, 40, 18, "14.  before", black, blue));
             EXPECT_TRUE(has_text(s, 58, 18, "When you are ready, ", green, blue));
             EXPECT_TRUE(has_text(s, 58, 20, "type N for NEXT screen ", green, blue));
             EXPECT_TRUE(has_text(s, 58, 22, "or I for INDEX. ", green, blue));
             EXPECT_EQ(s.cursor_column(), 74);
             EXPECT_EQ(s.cursor_row(), 22);
         }},
        {"Extra Exercise 17 directions", "n",
         [](const Screen& s) { EXPECT_TRUE(has_text(s, 1, 8, "     Extra Exercise 17.  ")); }},
        {"Extra Exercise 17 summary and the two pieces",
         "N" + answer_keys(extra_exercise_17_record) + "Z",
         [](const Screen& s) {
             EXPECT_TRUE(has_text(s, 40, 19, "15.  between jobs", black, blue));
             EXPECT_TRUE(has_text(s, 21, 22, "When you are ready, type N for NEXT screen ", green, blue));
             EXPECT_TRUE(has_text(s, 21, 23, "or I for INDEX. ", green, blue));
         }},
        {"Extra Exercise 18 directions", "N",
         [](const Screen& s) { EXPECT_TRUE(has_text(s, 1, 8, "     Extra Exercise 18.  ")); }},
        {"Extra Exercise 18 summary and its prompt",
         "N" + answer_keys(extra_exercise_18_record) + "Z",
         [](const Screen& s) {
             EXPECT_TRUE(has_text(s, 40, 19, "15.  like his father", black, blue));
             EXPECT_TRUE(has_text(s, 21, 24, ready_18, green, blue));
         }},
        {"N, R and Enter ignored", "NR\r",
         [](const Screen& s) { EXPECT_TRUE(has_text(s, 21, 24, ready_18)); }},
        {"i: the Table of Contents", "i",
         [](const Screen& s) { EXPECT_TRUE(is_table_of_contents(s)); }},
    });
}

// The fifteen-item ladder at its boundaries, through the program: Extra
// Exercise 16's high layout from row 22, the Z prompt on row 25, and the
// loop's pieces after the summary.
TEST(PrepositionChain, FifteenItemLadderBoundaries)
{
    for (const auto& c : extra_16_ladder) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        std::string keys = "K" "N" + answer_keys(extra_exercise_16_record, 15 - c.score);
        Screen s = run_program(keys);
        EXPECT_EQ(s.row_text(22), padded(c.row_22));
        EXPECT_EQ(s.row_text(23), padded(c.row_23));
        EXPECT_TRUE(has_text(s, 1, 22, c.row_22, black, blue));
        EXPECT_TRUE(has_text(s, 1, 25,
                             "       Type Z for a summary of your work on Extra Exercise 16.",
                             green, blue));

        Screen summary = run_program(keys + "Z");
        EXPECT_TRUE(has_text(summary, 40, 5, " 1.  x", black, blue));
        EXPECT_TRUE(has_text(summary, 58, 22, "or I for INDEX. "));
    }
}

}  // namespace
