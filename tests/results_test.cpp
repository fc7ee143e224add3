// The result each kind of exercise hands its back end: what it holds, and
// that it comes before the score screen (or a fill-in's sentence view) is
// shown.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "answer_keys.h"
#include "fill_in_fixture.h"
#include "interjection/exercise_data.h"
#include "interjection/interjection.h"
#include "interjection/review_data.h"
#include "preposition/exercise_data.h"
#include "preposition/preposition.h"
#include "preposition/quiz_data.h"
#include "support.h"

namespace {

using Kept = ScriptedBackend::KeptResult;

struct Item {
    std::size_t index;
    std::string_view expected;
    std::string_view typed;
    bool right;
};

struct Case {
    std::string_view kind;
    std::function<void(Console&)> routine;
    std::string keys;
    std::size_t keys_after;  // keys typed after the result, on the screen it precedes
    std::string_view chapter, id, title;
    bool scored;
    int items, right, missed;
    std::vector<Item> spot_checks;
};

void fill_in_14(Console& con) { exercise_14(con); }

std::vector<Case> cases()
{
    return {
        {"standard", exercise_21, "N" + test::answer_keys(exercise_21_record, 2) + "Z", 1,
         "interjection", "ex21", "Exercise #21", true, 10, 8, 2,
         // The summary's spelling of an answer, not the key it is matched with.
         {{0, "My", "x", false}, {1, "Well", "x", false}, {6, "Oh", "oh", true}, {9, "Fiddle", "fiddle", true}}},
        {"review", review_exercise_c, "N" + test::answer_keys(review_c_record, 3) + "Z", 1,
         "interjection", "reviewC", "Review Exercise C", true, 20, 17, 3,
         {{2, "pronoun", "x", false}, {3, "pronoun", "pronoun", true}, {19, "noun", "noun", true}}},
        // A wrong letter on item 5, a small letter on item 1, the break's C
        // after item 5.
        {"quiz", exercise_17, "pAAPPCPAPPA", 0, "preposition", "ex17", "Exercise #17", true, 10, 9, 1,
         {{0, "P", "p", true}, {4, "A", "P", false}, {9, "A", "A", true}}},
        // Completed with the words typed, an empty one included; N after the
        // sentence view.
        {"fill-in", fill_in_14, test::fill_in::word_keys() + "ZN", 1, "preposition", "ex14",
         "Exercise #14", false, 10, 0, 0,
         {{0, "", "wow", false}, {5, "", "", false}, {7, "", "Hooray", false}}},
    };
}

TEST(Results, EachKindHandsOverOneResultBeforeItsScoreScreen)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.kind);
        test::Run run(c.keys);
        bool ended = true;
        test::run_until_end([&] { c.routine(run.con); }, &ended);
        ASSERT_FALSE(ended);
        ASSERT_EQ(run.backend.result_calls, 1);
        const Kept& r = run.backend.results[0];

        EXPECT_EQ(std::tie(c.chapter, c.id, c.title),
                  std::tuple(r.chapter.view(), r.id.view(), r.title.view()));
        EXPECT_EQ(r.scored, c.scored);
        EXPECT_EQ(std::tuple(r.items, r.right, r.missed), std::tuple(c.items, c.right, c.missed));
        ASSERT_EQ(r.answer_count, static_cast<std::size_t>(c.items));
        int right = 0;
        for (std::size_t i = 0; i < r.answer_count; ++i) {
            EXPECT_EQ(r.answers[i].item, static_cast<int>(i) + 1);
            right += r.answers[i].right;
        }
        EXPECT_EQ(right, c.right);
        for (const Item& item : c.spot_checks) {
            SCOPED_TRACE(item.index + 1);
            const ScriptedBackend::KeptItem& got = r.answers[item.index];
            EXPECT_EQ(got.expected.view(), item.expected);
            EXPECT_EQ(got.typed.view(), item.typed);
            EXPECT_EQ(got.right, item.right);
        }

        // Every answer was read, and nothing after it: the screen the
        // result precedes had not yet waited for its key.
        EXPECT_EQ(static_cast<std::size_t>(r.keys_read), c.keys.size() - c.keys_after);
        EXPECT_EQ(run.backend.keys_left(), 0u);
    }
}

// A run left before its score screen, or a fill-in before its sentence
// view, hands over nothing.
TEST(Results, NoneForARunLeftBeforeItsEnd)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.kind);
        std::string keys = c.keys.substr(0, c.keys.size() - c.keys_after - 1);
        test::Run run(keys);
        bool ended = false;
        test::run_until_end([&] { c.routine(run.con); }, &ended);
        EXPECT_TRUE(ended);
        EXPECT_EQ(run.backend.result_calls, 0);
    }
}

// Every record's chapter, key and title are one of the page's exercises,
// each exercise named by exactly one record.
TEST(Results, RecordsNameThePagesExercises)
{
    std::ifstream file(TUTORIAL_SOURCE_DIR "/web/site/exercises.js");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const std::string js = text.str();
    const std::regex entry(R"(chapter: '(\w+)', id: '(\w+)', title: '([^']+)')");
    std::set<std::tuple<std::string, std::string, std::string>> page;
    for (auto m = std::sregex_iterator(js.begin(), js.end(), entry); m != std::sregex_iterator(); ++m)
        page.emplace((*m)[1], (*m)[2], (*m)[3]);

    const ExerciseName names[] = {
        exercise_14_record.name,       exercise_15_record.name,       exercise_16_record.name,
        exercise_17_quiz.name,         extra_exercise_16_record.name, extra_exercise_17_record.name,
        extra_exercise_18_record.name, exercise_21_record.name,       exercise_22_record.name,
        review_c_record.name,          review_d_record.name,          extra_exercise_22_record.name,
        extra_exercise_23_record.name, extra_exercise_24_record.name,
    };
    std::set<std::tuple<std::string, std::string, std::string>> records;
    for (const ExerciseName& n : names)
        records.emplace(n.chapter, n.id, n.title);
    EXPECT_EQ(records, page);
}

}  // namespace
