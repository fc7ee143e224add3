#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "interjection/interjection.h"
#include "main_menu/main_menu.h"
#include "preposition/preposition.h"
#include "support.h"

namespace {

// What a key wait tells the back end it acts on, for the page's touch keys:
// each routine runs until its keys run out, and the wait it stopped at must
// name exactly the keys that do something there.
struct AcceptsCase {
    const char* where;
    void (*routine)(Console&);
    std::string_view keys;
    std::string_view letters;
    bool typing;
};

void exercise_22_run(Console& con) { exercise_22(con); }

void page_58_run(Console& con) { show_page_58(con); }

const AcceptsCase accepts_cases[] = {
    {"interjection Table of Contents", run_interjection_index, "", "ABCDEFGHIJKL", false},
    {"preposition Table of Contents", run_preposition_index, "", "ABCDEFGHIJKLM", false},
    {"main menu with no chapter beside it", run_main_menu, "", "X", false},
    {"page 44", show_page_44, "", "N", false},
    {"page 58, second screen", page_58_run, "N", "IPN", false},
    {"directions with a side trip to the prepositions list", exercise_15, "", "NR", false},
    {"directions without a side trip", exercise_21, "", "N", false},
    {"directions with side trips to five lists", review_exercise_c, "", "ABCDEN", false},
    {"an answer prompt", exercise_21, "N", "", true},
    {"a fill-in sentence's word", exercise_22_run, "N", "", true},
    {"a fill-in exercise's sentence view", exercise_22_run, "N" "a\r" "b\r" "c\r" "d\r" "e\r" "f\r" "g\r" "h\r" "i\r" "j\r" "Z", "NIP", false},
    {"the quiz", exercise_17, "N", "AP", false},
};

TEST(AcceptedKeys, EachWaitNamesTheKeysItActsOn)
{
    for (const AcceptsCase& c : accepts_cases) {
        SCOPED_TRACE(c.where);
        test::Run run(c.keys);
        bool ended = false;
        test::run_until_end([&] { c.routine(run.con); }, &ended);
        ASSERT_TRUE(ended) << "the routine returned before its keys ran out";
        EXPECT_EQ(run.backend.accepts().letters, c.letters);
        EXPECT_EQ(run.backend.accepts().typing, c.typing);
    }
}

}  // namespace
