// The interjection program in a real terminal, walked from page 55 to Review
// Exercise D with N at every prompt.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/answer_keys.h"
#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace {

using e2e::has_text;
using e2e::Session;
using test::answer_keys;
using test::review_c_keys;
using test::review_d_keys;

using enum ConsoleColour;

// The program runs in its own process, so each batch of keys is sent after the text that asks for
// it has appeared. The waits are assertions because keys sent to the wrong screen would make the
// later checks meaningless.
TEST(InterjectionChain, Page55ToReviewExerciseDWithN)
{
    e2e::Options options;
    options.program = INTERJECTION_PATH;
    Session s(options);
    ASSERT_TRUE(s.wait_for_text(28, 4, "Table of Contents", 15000)) << s.text();

    s.send("a");
    ASSERT_TRUE(s.wait_for_text(23, 24, "Type N for NEXT page;  I for INDEX.  ")) << s.text();
    EXPECT_TRUE(has_text(s, 1, 8, "                           Part E  -  Interjection", yellow, blue));

    s.send("N");
    ASSERT_TRUE(s.wait_for_text(10, 8, "Exercise 21.")) << s.text();
    // The n leaves the exercise's opening page; ten answers follow, each with its Enter. They mix
    // upper and lower case, and the result must still be all 10 correct.
    s.send("nMy\rwell\rwow\rso\ralas\rouch\roh\roops\rwonderful\rFIDDLE\r");
    ASSERT_TRUE(s.wait_for_text(1, 24, "       Type Z for a summary of your work on Exercise 21."))
        << s.text();
    EXPECT_TRUE(
        has_text(s, 1, 23, "       That is excellent work.  You got all 10 correct.", black, blue));
    s.send("z");
    ASSERT_TRUE(s.wait_for_text(30, 17, "10.  FIDDLE")) << s.text();
    s.send("N");

    ASSERT_TRUE(s.wait_for_text(6, 3, "Exercise 22.")) << s.text();
    // One batch carries the whole exercise: N to begin, ten answers of Oh, and the Z that asks for
    // the summary.
    std::string words = "N";
    for (int i = 0; i < 10; ++i)
        words += "Oh\r";
    s.send(words + "Z");
    ASSERT_TRUE(s.wait_for_text(11, 23, "To return to INDEX, type I.  ")) << s.text();
    EXPECT_TRUE(has_text(s, 1, 8, "     6.  Oh, I broke some eggs.", yellow, red));
    s.send("n");  // the ending key: on to page 58

    ASSERT_TRUE(s.wait_for_text(10, 25, "          Type N for NEXT screen.          ")) << s.text();
    s.send("N");
    ASSERT_TRUE(s.wait_for_text(1, 23, "         Type N for NEXT screen, I for INDEX, "))
        << s.text();
    s.send("n");

    ASSERT_TRUE(s.wait_for_text(6, 3, "Review Exercise C.")) << s.text();
    s.send("N");
    ASSERT_TRUE(s.wait_for_text(1, 16, "     1.  ")) << s.text();
    EXPECT_TRUE(has_text(s, 6, 16, "1.  ", yellow, red));
    // The first 8 of the 20 answers are "x" and the rest are the right keys, which gives the 8
    // missed and 12 correct checked below.
    s.send(answer_keys(review_c_keys, 8));
    ASSERT_TRUE(
        s.wait_for_text(3, 23, "     Type Z for a summary of your work on the review exercise. "))
        << s.text();
    EXPECT_TRUE(
        has_text(s, 1, 21, "       You are getting some of these.  You missed 8,", black, blue));
    EXPECT_TRUE(has_text(s, 1, 22, "       but you got 12 correct.", black, blue));
    s.send("Z");
    ASSERT_TRUE(s.wait_for_text(22, 24, "Type N for NEXT Page or I for INDEX.  ")) << s.text();
    // Answer 20 comes after the 8 wrong ones, so the summary shows the key that was typed, noun.
    EXPECT_TRUE(has_text(s, 43, 20, "20.  noun"));
    s.send("N");

    ASSERT_TRUE(s.wait_for_text(6, 4, "Review Exercise D.")) << s.text();
    s.send("n");
    ASSERT_TRUE(s.wait_for_text(55, 3, " 1. ")) << s.text();
    EXPECT_TRUE(has_text(s, 55, 3, " 1. ", -1, black));
    // Seven wrong answers out of 20 leave the 13 correct expected below, and answer 1 appears in
    // the summary as x.
    s.send(answer_keys(review_d_keys, 7));
    ASSERT_TRUE(
        s.wait_for_text(1, 25, "     Type Z for a summary of your work on Review Exercise D."))
        << s.text();
    EXPECT_TRUE(has_text(s, 1, 24, "     but you got 13 correct.", black, blue));
    s.send("z");
    ASSERT_TRUE(s.wait_for_text(59, 20, "Type I for INDEX.  ")) << s.text();
    EXPECT_TRUE(has_text(s, 59, 20, "Type I for INDEX.  ", green, blue));
    EXPECT_TRUE(has_text(s, 32, 5, " 1.  x"));

    // No new text is expected, so there is nothing to wait for; the test gives the program 300 ms
    // to react and then looks for the same prompt.
    s.send("Nn");
    s.settle(300);
    EXPECT_TRUE(has_text(s, 59, 20, "Type I for INDEX.  ")) << "N does not leave Review D";
    s.send("i");
    ASSERT_TRUE(s.wait_for_text(28, 4, "Table of Contents")) << s.text();
    // The same letter has two meanings: on the review page it returned to the contents, and in the
    // contents it ends the program.
    s.send("I");
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(e2e::describe_status(*status), "exit 0");
}

}  // namespace
