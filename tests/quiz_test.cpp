#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "console/colour.h"
#include "exercise/exercise.h"
#include "preposition/preposition.h"
#include "preposition/quiz_data.h"
#include "screen_checks.h"
#include "support.h"

namespace {

using test::BlankColour;
using test::has_text;
using test::same_screen;

using enum ConsoleColour;

// Every answer right, items 1 to 10.
constexpr std::string_view right_answers = "PAAPAPAPPA";

// The quiz run with `keys` queued: the screens at its key waits and the
// screen it left.
struct QuizRun {
    test::Run run;
    test::ScreenLog log{run};
    bool ended = false;
    explicit QuizRun(std::string_view keys) : run(keys)
    {
        test::run_until_end([&] { exercise_17(run.con); }, &ended);
    }
    const Screen& screen() { return run.screen(); }
};

// Ten answers with the C of the break after the fifth.
std::string with_break(std::string_view answers)
{
    return std::string(answers.substr(0, 5)) + "C" + std::string(answers.substr(5));
}

TEST(Quiz, DirectionsThenTheFirstSentenceWithNoWaitBetween)
{
    QuizRun quiz("");
    ASSERT_EQ(quiz.log.screens.size(), 1u);
    const Screen& s = quiz.log.screens[0];

    for (int row = 1; row <= Screen::rows; ++row)
        EXPECT_TRUE(test::row_background(s, row, blue));
    EXPECT_TRUE(has_text(s, 1, 2, "     Exercise 17.  ", magenta));
    EXPECT_TRUE(has_text(s, 20, 2, "As each sentence comes up on the screen, type", white));
    EXPECT_TRUE(has_text(s, 1, 3, "     A ", red));
    EXPECT_TRUE(has_text(s, 8, 3, "if the green word is an adverb or", white));
    EXPECT_TRUE(has_text(s, 41, 3, " P", red));
    EXPECT_TRUE(has_text(s, 43, 3, " if the green word is", white));
    EXPECT_TRUE(has_text(s, 1, 4, "     a preposition.", white));
    EXPECT_TRUE(test::row_blank(s, 5));

    // Item 1 on row 6: yellow, the green word, yellow; the cursor waits after it.
    const QuizItem& first = exercise_17_quiz.items[0];
    int column = 1;
    for (auto [text, colour] : {std::pair{first.before, yellow}, std::pair{first.green, green},
                                std::pair{first.rest, yellow}}) {
        EXPECT_TRUE(has_text(s, column, 6, text, colour));
        column += static_cast<int>(text.size());
    }
    EXPECT_EQ(s.cursor_column(), column);
    EXPECT_EQ(s.cursor_row(), 6);
}

// One wait per key: only A, P (either case) answer an item, only C (either
// case) ends the break, and nothing else is echoed or drawn.
TEST(Quiz, OnlyAnswerKeysAndCAreAccepted)
{
    QuizRun quiz("\rNnxC 1\x1b" "p" "AA" "PP" "aPaNn\r " "c");
    ASSERT_EQ(quiz.log.screens.size(), 22u);
    for (int i = 1; i < 8; ++i)
        EXPECT_TRUE(same_screen(quiz.log.screens[i], quiz.log.screens[0], BlankColour::compared))
            << "key " << i;
    // The break: the prompt stays alone until c.
    const Screen& at_break = quiz.log.screens[13];
    EXPECT_TRUE(has_text(at_break, 29, 22, "     Type C to CONTINUE.     ", blue, red));
    EXPECT_EQ(at_break.cursor_column(), 58);
    for (int i = 14; i <= 20; ++i)
        EXPECT_TRUE(same_screen(quiz.log.screens[i], at_break, BlankColour::compared)) << "key " << i;

    // After c: the second screen, with item 6 under its red heading band.
    const Screen& second = quiz.log.screens[21];
    for (int row = 2; row <= 4; ++row)
        EXPECT_TRUE(test::row_background(second, row, red));
    EXPECT_TRUE(test::row_background(second, 1, blue));
    EXPECT_TRUE(test::row_background(second, 5, blue));
    EXPECT_TRUE(has_text(second, 1, 3, "                    Exercise 17, continued ", blue, red));
    EXPECT_TRUE(has_text(second, 1, 5, exercise_17_quiz.items[5].before, yellow, blue));
    EXPECT_EQ(second.cursor_row(), 5);
}

TEST(Quiz, MessagesInTheirColours)
{
    // Item 1 right, item 2 wrong; item 8 wrong on the second screen.
    QuizRun quiz("PP" "APA" "C" "PAAPA");
    ASSERT_FALSE(quiz.ended);
    const Screen& first = quiz.log.screens.at(5);
    EXPECT_TRUE(has_text(first, 1, 7, "         You are correct!  ", white));
    EXPECT_TRUE(has_text(first, 1, 9,
                         "         No, neither \"so\" nor \"much\" could be an object.", black));
    std::string_view adverb = "         \"Around\" is an adverb modifying ";
    EXPECT_TRUE(has_text(first, 1, 10, adverb, black));
    EXPECT_TRUE(has_text(first, int(adverb.size()) + 1, 10, "run", red));
    EXPECT_TRUE(has_text(first, int(adverb.size()) + 4, 10, ".", black));

    const Screen& s = quiz.screen();
    std::string row9 = s.row_text(9);
    ASSERT_EQ(row9.find("     8.  "), 0u);
    std::string_view lead = "         No, \"before\" relates the noun ";
    EXPECT_TRUE(has_text(s, 1, 10, lead, black));
    std::string name = s.row_text(10).substr(lead.size());
    name.erase(name.find_last_not_of(' ') + 1);
    EXPECT_EQ(std::count(name.begin(), name.end(), ' '), 2) << "a name of three words: " << name;
    EXPECT_TRUE(has_text(s, int(lead.size()) + 1, 10, name, red));
    EXPECT_TRUE(has_text(s, 1, 11, "         to ", yellow));
    EXPECT_TRUE(has_text(s, 13, 11, "bowed", red));
    EXPECT_TRUE(has_text(s, 18, 11, ".", black));
}

// The result line chosen by the counts, where it lands, and the totals under
// it. A wrong answer to item 7 or 8 takes one row more than a right one;
// item 10's two messages end on the same row, and wrong answers on the first
// screen move nothing on the second.
struct ResultCase {
    const char* name;
    std::string_view answers;
    std::string_view line;
    int correct;
    int row;
};

const ResultCase result_cases[] = {
    {"all_right", right_answers, "     Excellent!  Excellent!  Excellent!", 10, 18},
    {"all_right_lower_case", "paapapappa", "     Excellent!  Excellent!  Excellent!", 10, 18},
    {"nine_item_7_wrong", "PAAPAPPPPA", "     Very good job!", 9, 19},
    {"eight_items_7_8_wrong", "PAAPAPPAPA", "     Very good job!", 8, 20},
    {"seven_first_screen", "APPPAPAPPA", "     That's not too bad.", 7, 18},
    {"six", "PAAPAAPAAA", "     That's not too bad.", 6, 20},
    {"five_first_screen", "APPAPPAPPA", "     You need to study again from page 44.", 5, 18},
    {"none", "APPAPAPAAP", "     You need to study again from page 44.", 0, 20},
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class QuizResults : public ::testing::TestWithParam<ResultCase> {};

TEST_P(QuizResults, LineTotalsAndRows)
{
    const ResultCase& c = GetParam();
    QuizRun quiz(with_break(c.answers));
    ASSERT_FALSE(quiz.ended);
    EXPECT_EQ(quiz.run.backend.keys_left(), 0u);
    const Screen& s = quiz.screen();

    EXPECT_TRUE(has_text(s, 1, c.row, c.line, light_blue));
    EXPECT_EQ(s.row_text(c.row).find_last_not_of(' ') + 1, c.line.size());
    std::string totals = "     Your number correct is " + std::to_string(c.correct) +
                         ".  Your number wrong is " + std::to_string(10 - c.correct) + ".";
    EXPECT_TRUE(has_text(s, 1, c.row + 1, totals, black));
    EXPECT_EQ(s.cursor_column(), static_cast<int>(totals.size()) + 1);
    EXPECT_EQ(s.cursor_row(), c.row + 1);
    // A blank row above the result; nothing below the totals, so row 24 stays
    // free for the prompt that follows the quiz.
    EXPECT_TRUE(test::row_blank(s, c.row - 1));
    for (int row = c.row + 2; row <= Screen::rows; ++row)
        EXPECT_TRUE(test::row_blank(s, row)) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(Patterns, QuizResults, ::testing::ValuesIn(result_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Course data: five pairs, each word once as adverb and once as preposition,
// and every wrong message for a preposition names a noun of its sentence.
TEST(QuizData, PairsAndMessagesFitTheirSentences)
{
    const auto& items = exercise_17_quiz.items;
    ASSERT_EQ(items.size(), 10u);
    auto word = [](std::string_view green) {
        std::string w;
        for (char ch : green)
            if (ch >= 'a' && ch <= 'z')
                w += ch;
        return w;
    };
    for (std::size_t i = 0; i < items.size(); i += 2) {
        EXPECT_EQ(word(items[i].green), word(items[i + 1].green)) << "item " << i + 1;
        EXPECT_NE(items[i].key, items[i + 1].key) << "item " << i + 1;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QuizItem& item = items[i];
        EXPECT_EQ(item.key, right_answers[i]) << "item " << i + 1;
        if (item.key != 'P')
            continue;
        ASSERT_GE(item.wrong.size(), 2u);
        EXPECT_NE(item.wrong[0].text.find("relates the noun "), std::string_view::npos);
        std::string_view noun = item.wrong[1].text;
        noun = noun.substr(0, noun.find_last_not_of(" \n") + 1);
        EXPECT_EQ(item.wrong[1].role, Role::highlight);
        EXPECT_NE(item.rest.find(noun), std::string_view::npos)
            << "item " << i + 1 << ": \"" << noun << "\" not in \"" << item.rest << "\"";
    }
}

// The engine on a quiz of its own: its answer letters are the only keys
// taken, the break comes after `break_after` items, and the result is the
// rung its lower bounds choose.
TEST(QuizEngine, RunsAnyRecordOnItsOwnLetters)
{
    static constexpr TextRun directions[] = {{Role::title, "Quiz\n"}};
    static constexpr TextRun wrong[] = {{Role::subdued, "\nNo.\n"}};
    static constexpr QuizItem items[] = {
        {"one ", "x", "", 'X', "\nYes.\n", wrong},
        {"two ", "y", "", 'Y', "\nYes.\n", wrong},
        {"three ", "x", "", 'X', "\nYes.\n", wrong},
    };
    static constexpr int lowest[] = {3, 2};
    static constexpr Rung results[] = {{"all\n"}, {"most\n"}, {"few\n"}};
    static constexpr Quiz quiz{
        .directions = directions,
        .letters = "XY",
        .items = items,
        .break_after = 2,
        .continue_prompt = "C",
        .continued_heading = "more\n",
        .result_lowest = lowest,
        .results = results,
        .totals = {"%d right, %d wrong", Fill::score, Fill::missed},
    };
    struct Case {
        std::string_view keys;
        std::string_view result;
        std::string_view totals;
    } cases[] = {
        {"AaPx" "y" "Cc" "x", "all", "3 right, 0 wrong"},
        {"y" "X" "aC" "X", "few", "1 right, 2 wrong"},
        {"x" "y" "C" "Y", "most", "2 right, 1 wrong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::Run run(c.keys);
        bool ended = true;
        test::run_until_end([&] { run_quiz(run.con, quiz); }, &ended);
        EXPECT_FALSE(ended) << "the quiz waited for more keys";
        EXPECT_EQ(run.backend.keys_left(), 0u) << "the quiz ended early";
        const std::string text = run.screen().text();
        EXPECT_NE(text.find("more"), std::string::npos) << "no break\n" << text;
        EXPECT_NE(text.find(std::string(c.result) + " "), std::string::npos) << text;
        EXPECT_NE(text.find(c.totals), std::string::npos) << text;
    }
}

}  // namespace
