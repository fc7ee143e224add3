// The interjection program run whole, in-process: the chapter chains walked
// with N, with scores on the boundary rungs of the ladders.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "interjection/exercise_data.h"
#include "interjection/interjection.h"
#include "interjection/review_data.h"
#include "answer_keys.h"
#include "support.h"

namespace {

using test::answer_keys;
using test::has_text;

using enum ConsoleColour;

// Goes by the heading at its fixed place, so the same words elsewhere on a screen do not count.
bool is_table_of_contents(const Screen& s) { return has_text(s, 28, 4, "Table of Contents  "); }

// Finds the text on any row and in any colour. The match is case-sensitive, and the markers below
// rely on that.
bool shows(const Screen& s, std::string_view text)
{
    return s.text().find(text) != std::string::npos;
}

// Index of the first screen from `from` that shows `text`, or the count.
std::size_t first_showing(const std::vector<Screen>& screens, std::string_view text,
                          std::size_t from = 0)
{
    for (std::size_t i = from; i < screens.size(); ++i)
        if (shows(screens[i], text))
            return i;
    // The count is not a valid index, so a caller must compare the result with the size before it
    // uses the screen.
    return screens.size();
}

using test::Walk;

// Starts at the program's entry, so the first key of a walk is a choice from the Table of
// Contents.
Walk run_program(const std::string& keys) { return test::walk(interjection_program, keys); }

std::size_t tables_of_contents(const std::vector<Screen>& screens)
{
    std::size_t count = 0;
    for (const Screen& screen : screens)
        count += is_table_of_contents(screen);
    return count;
}

// One walk through both review exercises: how many answers to get wrong in each, and the score
// message that must follow.
struct ChainScores {
    int review_c_wrong;
    const char* review_c_rows[2];  // rows 21 and 22; empty: a blank row
    int review_d_wrong;
    const char* review_d_rows[2];  // rows 23 and 24
    // The prompt sits directly below the message: row 24 after a message of one row, row 25 after
    // one of two.
    int review_d_prompt_row;
};

// The two Review C scores lie on either side of a change in wording: 8 missed of 20 leaves 12
// correct and still gets the milder message, 9 missed leaves 11 and gets the other one. That
// message takes one row, so row 21 stays blank above it.
const ChainScores chain_scores[] = {
    {8,
     {"       You are getting some of these.  You missed 8,  ", "       but you got 12 correct.  "},
     0,
     {"     That is excellent work.  You got all 20 correct.", ""},
     24},
    {9,
     {"", "       You got 11 correct.  However, you missed 9. "},
     7,
     {"     You are getting some of these.  You missed 7,", "     but you got 13 correct."},
     25},
};

// From page 55 to Review Exercise D pressing N at every prompt; Exercise 22
// and page 58 hand back their ending keys, only I leaves Review D.
TEST(InterjectionChain, Page55ToReviewExerciseD)
{
    for (const ChainScores& c : chain_scores) {
        std::string keys = "a";                                           // page 55
        keys += "N";                                                      // next page
        // N leaves the directions, the ten answers follow, Z brings up the summary and n moves on.
        // Capital and small letters are mixed through the whole walk so that both are tried.
        keys += "N" + answer_keys(exercise_21_record.items) + "Z" + "n";  // Exercise 21
        keys += "N";                                                      // Exercise 22
        for (int i = 1; i <= 10; ++i)
            keys += "Gosh\r";
        // z shows the finished sentences; the N after it is handed back by the exercise and moves
        // the chain on to page 58.
        keys += "zN";  // ending key N
        keys += "nN";  // page 58, two screens
        keys += "N" + answer_keys(review_c_record.items, c.review_c_wrong) + "Z" + "N";
        keys += "n" + answer_keys(review_d_record.items, c.review_d_wrong) + "z";
        keys += "Nni";  // only I leaves Review D
        keys += "I";    // exit to DOS

        Walk walk = run_program(keys);
        const std::vector<Screen>& s = walk.screens;
        EXPECT_EQ(walk.status, 0);
        // A key left over would mean that some screen ended early and that the later keys went to
        // the wrong prompts.
        EXPECT_EQ(walk.keys_left, 0u);
        // One table is the start of the walk, the other follows the i that leaves Review D.
        EXPECT_EQ(tables_of_contents(s), 2u) << "the Table of Contents is not drawn inside the chain";

        // Each screen of the chain, in order.
        constexpr std::string_view markers[] = {
            "Part E  -  Interjection",
            "Exercise 21.  There will be ten sentences",
            "Exercise 22.  On the next screen",
            "Type N for NEXT screen.",
            "Type N for NEXT screen, I for INDEX",
            "Review Exercise C.  On the next screen",
            "Review Exercise D.  There will be twenty sentences",
        };
        // Screen 0 is the Table of Contents, so the chain starts at 1.
        std::size_t at = 1;
        for (std::string_view marker : markers) {
            // Each search starts where the last one hit, so a marker that turns up only before its
            // predecessor is not found and the assertion stops the test. The full stop and the
            // comma after "screen" tell the two screens of page 58 apart.
            at = first_showing(s, marker, at);
            ASSERT_LT(at, s.size()) << marker;
        }

        std::size_t page_55 = first_showing(s, "Part E  -  Interjection");
        EXPECT_TRUE(
            has_text(s[page_55], 23, 24, "Type N for NEXT page;  I for INDEX.  ", green, blue));

        std::size_t c_ladder =
            first_showing(s, "Type Z for a summary of your work on the review exercise.");
        ASSERT_LT(c_ladder, s.size());
        // An empty text stands for a row that must be blank, not for a row to skip.
        for (int i = 0; i < 2; ++i) {
            if (*c.review_c_rows[i]) {
                EXPECT_TRUE(has_text(s[c_ladder], 1, 21 + i, c.review_c_rows[i], black, blue));
            } else {
                EXPECT_TRUE(test::row_blank(s[c_ladder], 21 + i));
            }
        }
        std::size_t after_c = first_showing(s, "Type N for NEXT Page or I for INDEX.  ");
        ASSERT_LT(after_c, s.size());
        EXPECT_TRUE(
            has_text(s[after_c], 22, 24, "Type N for NEXT Page or I for INDEX.  ", green, blue));
        EXPECT_TRUE(
            has_text(s[after_c], 1, 3, "       The correct answers are in white on the left."));

        std::size_t d_ladder =
            first_showing(s, "Type Z for a summary of your work on Review Exercise D.");
        ASSERT_LT(d_ladder, s.size());
        EXPECT_TRUE(has_text(s[d_ladder], 1, 23, c.review_d_rows[0], black, blue));
        // An empty second row is not checked for blanks here, because with a one-row message the
        // prompt itself stands on row 24.
        if (*c.review_d_rows[1]) {
            EXPECT_TRUE(has_text(s[d_ladder], 1, 24, c.review_d_rows[1], black, blue));
        }
        EXPECT_TRUE(has_text(s[d_ladder], 1, c.review_d_prompt_row,
                             "     Type Z for a summary of your work on Review Exercise D.", green));

        // N and n are ignored after Review D: three waits on the same screen.
        std::size_t after_d = first_showing(s, "Type I for INDEX.  ");
        ASSERT_LE(after_d + 3, s.size());
        EXPECT_TRUE(has_text(s[after_d], 59, 20, "Type I for INDEX.  ", green, blue));
        EXPECT_TRUE(has_text(s[after_d], 1, 5, "          1.  interjection"));
        // The waits at after_d, after_d + 1 and after_d + 2 take N, n and i in turn; the first two
        // keys must leave the text as it was.
        EXPECT_EQ(s[after_d + 1].text(), s[after_d].text());
        EXPECT_EQ(s[after_d + 2].text(), s[after_d].text());
        EXPECT_TRUE(is_table_of_contents(s[after_d + 3]));
    }
}

// I at the end of Exercise 22 and of page 58 goes back to the Table of Contents.
TEST(InterjectionChain, EndingKeyIReturnsToTheIndex)
{
    // Exercise 22 takes free text, so the same word can fill all ten blanks.
    std::string words;
    for (int i = 0; i < 10; ++i)
        words += "Oh\r";
    for (std::string_view ending : {"i", "I"}) {
        // c opens Exercise 22 and its ending key returns to the table, where d opens page 58.
        // There N goes on, P goes back and n goes on again before the ending key.
        Walk walk = run_program("c" + std::string("N") + words + "Z" + std::string(ending) + "d" +
                                "N" + "P" + "n" + std::string(ending));
        const std::vector<Screen>& s = walk.screens;
        EXPECT_EQ(walk.keys_left, 0u);
        ASSERT_GE(s.size(), 2u);
        EXPECT_TRUE(is_table_of_contents(s.back())) << "page 58's I";
        // The capital T matters: the directions of Exercise 22 say "type N for NEXT screen." with
        // a small t and are passed over. The hit is therefore page 58, and the screen before it is
        // the wait that took the d.
        std::size_t page_58 = first_showing(s, "Type N for NEXT screen.");
        ASSERT_LT(page_58, s.size());
        EXPECT_TRUE(is_table_of_contents(s[page_58 - 1])) << "Exercise 22's I";
    }
}

// J, K, L: N after Extra Exercises 22 and 23; Extra Exercise 24 takes the I
// itself and the Table of Contents follows at once.
TEST(InterjectionChain, ExtraExercisesJToL)
{
    struct Case {
        int wrong;
        const char* rows[2];  // rows 23 and 24
    };
    // Again 8 and 9 missed of 20, the two sides of a change in wording. Both messages fill rows 23
    // and 24, so the prompt stands on row 25 in either case.
    const Case cases[] = {
        {8, {"       You are getting some of these.  You missed 8,", "       but you got 12 correct."}},
        {9,
         {"       You got 11 correct.  However, you missed 9.",
          "       You should go back to page fifty-five and study interjections again."}},
    };
    for (const Case& c : cases) {
        std::string keys = "j";
        keys += "N" + answer_keys(extra_exercise_22_record.items) + "Z" + "N";
        keys += "N" + answer_keys(extra_exercise_23_record.items, 3) + "Z" + "n";
        keys += "N" + answer_keys(extra_exercise_24_record.items, c.wrong) + "Z" + "nI";
        Walk walk = run_program(keys);
        const std::vector<Screen>& s = walk.screens;
        EXPECT_EQ(walk.keys_left, 0u);
        ASSERT_GE(s.size(), 3u);

        EXPECT_EQ(tables_of_contents(s), 2u);
        EXPECT_TRUE(is_table_of_contents(s.back()));
        // The last screen is the table, so the one before it is the wait that took the I. It must
        // show the exercise's own prompt.
        EXPECT_TRUE(has_text(s[s.size() - 2], 53, 19, "    Type I for Index.   "))
            << "no prompt of the loop after Extra Exercise 24";

        std::size_t after_22 = first_showing(s, "Type N for NEXT page;  I for INDEX.  ");
        ASSERT_LT(after_22, s.size());
        EXPECT_TRUE(
            has_text(s[after_22], 23, 24, "Type N for NEXT page;  I for INDEX.  ", green, blue));
        std::size_t extra_23 = first_showing(s, "Extra Exercise 23.  There will be");
        // The prompt after Extra Exercise 22 must come before the directions of 23, and those
        // before the directions of 24.
        EXPECT_LT(after_22, extra_23);
        EXPECT_LT(extra_23, first_showing(s, "Extra Exercise 24.  You have learned"));

        std::size_t ladder =
            first_showing(s, "Type Z for a summary of your work on Extra Exercise 24.");
        ASSERT_LT(ladder, s.size());
        EXPECT_TRUE(has_text(s[ladder], 1, 23, c.rows[0], black, blue));
        EXPECT_TRUE(has_text(s[ladder], 1, 24, c.rows[1], black, blue));
        EXPECT_TRUE(has_text(s[ladder], 1, 25,
                             "       Type Z for a summary of your work on Extra Exercise 24.",
                             green));
    }
}

}  // namespace
