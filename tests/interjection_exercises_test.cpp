/*
 * Checks the interjection exercises twice over: first their data records, then the routines that
 * run on them. The data tests compare keys, capacities and line widths with an independent list
 * and make sure that each text fits its place on the screen. The routine tests type a string of
 * answers and read the screen at which the run stops, so leaving off the final Z shows the score
 * message and adding it shows the summary. Where it matters, the ended flag tells a routine still
 * waiting when the keys ran out from one that returned by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "interjection/exercise_data.h"
#include "interjection/interjection.h"
#include "answer_keys.h"
#include "support.h"

namespace {

using test::answer_keys;
using test::folded;
using test::has_text;
using test::run_on;

using enum ConsoleColour;

// The item line as it stands on its row, without its line end.
std::string line_text(const ExerciseItem& item)
{
    // An item has either a plain line or coloured runs; the plain line is used only when there are
    // no runs. One line end is removed, so any other one stays in the text for the caller to find.
    std::string text;
    if (item.runs.empty())
        text = item.line;
    for (const TextRun& run : item.runs)
        text += run.text;
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// The expected values for one exercise, kept apart from the record under test. With ten items the
// last ten keys stay empty and are never compared, because the loops go by the record's own items.
struct SelectExercise {
    const char* name;
    void (*routine)(Console&);
    const Exercise& record;
    int capacity;
    std::string_view keys[20];
};

// Capacity is one more than the number of letters that can be typed. Extra Exercise 24 needs 13
// because "interjection" has 12 letters.
const SelectExercise select_exercises[] = {
    {"Exercise 21",
     exercise_21,
     exercise_21_record,
     10,
     {"My", "well", "wow", "so", "alas", "ouch", "oh", "oops", "wonderful", "fiddle"}},
    {"Extra Exercise 22",
     extra_exercise_22,
     extra_exercise_22_record,
     10,
     {"oops", "so", "ouch", "wonderful", "alas", "glory", "oh", "fiddle", "golly", "gee"}},
    {"Extra Exercise 23",
     extra_exercise_23,
     extra_exercise_23_record,
     12,
     {"boy", "wow", "hallelujah", "beautiful", "well", "man", "goodness", "my", "aha", "help"}},
    {"Extra Exercise 24",
     extra_exercise_24,
     extra_exercise_24_record,
     13,
     {"interjection", "noun",         "adjective", "interjection", "interjection", "adverb", "noun",
      "adjective",    "interjection", "noun",      "pronoun",      "interjection", "verb",   "noun",
      "interjection", "interjection", "adjective", "interjection", "verb",         "noun"}},
};

TEST(InterjectionExerciseData, KeysCapacitiesAndLinesFitTheirFields)
{
    for (const SelectExercise& x : select_exercises) {
        const Exercise& e = x.record;
        // The first range starts at the full score, so 20 there calls for 20 items.
        ASSERT_EQ(e.items.size(), e.ranges[0] == 20 ? 20u : 10u) << x.name;
        EXPECT_EQ(e.capacity, x.capacity) << x.name;
        for (std::size_t i = 0; i < e.items.size(); ++i) {
            const ExerciseItem& item = e.items[i];
            EXPECT_EQ(item.key, x.keys[i]) << x.name << " item " << i + 1;
            // Must be strictly smaller: a key as long as the capacity could not be typed in full,
            // and its item could never be answered right.
            EXPECT_LT(static_cast<int>(item.key.size()), e.capacity) << x.name;
            std::string line = line_text(item);
            // The label is five characters wide for one digit and for two, as in " 1.  " and "10.
            // ", which keeps the sentences in line.
            EXPECT_EQ(line.substr(0, 5), number_label(static_cast<int>(i) + 1, 2, ".  ").view())
                << x.name << ": " << line;
            // A line of n characters ends in column n, so it must be shorter than the column where
            // the answer field begins, or the field would cover its end.
            EXPECT_LT(static_cast<int>(line.size()), e.layout.field.column)
                << x.name << " item " << i + 1 << " runs into its field: " << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << x.name << ": " << line;
        }
    }
}

TEST(InterjectionExerciseData, EachSentenceHoldsItsInterjection)
{
    for (const SelectExercise& x : select_exercises) {
        // The keys of this exercise name parts of speech, which do not occur as words in its
        // sentences. The records are held by reference, so comparing addresses identifies the
        // exercise.
        if (&x.record == &extra_exercise_24_record)
            continue;
        for (const ExerciseItem& item : x.record.items) {
            // The interjection stands as a whole word, set off by a comma or
            // an exclamation point.
            std::string line = folded(line_text(item)) + " ";
            std::string key = folded(item.key);
            std::size_t at = line.find(" " + key + ",");
            if (at == std::string::npos)
                at = line.find(" " + key + "!");
            EXPECT_NE(at, std::string::npos) << x.name << ": " << line;
            // The form for the summary may differ from the key in its capitals only, as Fiddle
            // does from fiddle; when it is empty, the key itself is shown.
            std::string shown = std::string(item.shown.empty() ? item.key : item.shown);
            EXPECT_EQ(folded(shown), key) << x.name;
        }
    }
}

TEST(InterjectionExerciseData, ExtraExercise24HasOneGreenWordPerLine)
{
    // The marked word of each line, in item order. Capitals count here, since the comparison is
    // exact.
    constexpr std::string_view words[] = {
        "Boy",  "boy",       "beautiful", "Beautiful", "Well",   "well",  "well",
        "well", "Goodness",  "goodness",  "My",        "My",     "Help",  "help",
        "Help", "Wonderful", "wonderful", "Fiddle",    "fiddle", "fiddle"};
    const Exercise& e = extra_exercise_24_record;
    for (std::size_t i = 0; i < e.items.size(); ++i) {
        const ExerciseItem& item = e.items[i];
        // The later checks index runs 0 to 2, so the test stops here if an item is built
        // otherwise.
        ASSERT_EQ(item.runs.size(), 3u);
        EXPECT_EQ(item.runs[0].role, Role::emphasis);
        EXPECT_EQ(item.runs[1].role, Role::marked);
        EXPECT_EQ(item.runs[2].role, Role::emphasis);
        EXPECT_EQ(item.runs[1].text, words[i]) << "item " << i + 1;
        EXPECT_TRUE(item.runs[2].text.ends_with('\n'));
        // A word on its own, not part of a longer one.
        std::string_view before = item.runs[0].text;
        // This holds for a word at the start of a sentence too, because the first run includes the
        // number label and its closing blanks.
        EXPECT_TRUE(before.ends_with(' ')) << "item " << i + 1;
        char next = item.runs[2].text.front();
        EXPECT_TRUE(next == ' ' || next == ',' || next == '!' || next == '.') << "item " << i + 1;
    }
}

TEST(InterjectionExercises, Exercise21SmallLettersScoreAndShowAsTyped)
{
    std::string keys = "N" + answer_keys(exercise_21_record);
    // Position 0 is the N that leaves the directions, so positions 1 and 2 are the letters of the
    // first answer, My.
    keys.replace(1, 2, "my");
    Screen feedback = run_on(exercise_21, keys);
    EXPECT_TRUE(has_text(feedback, 1, 23, "       That is excellent work.  You got all 10 correct.",
                         black, blue));
    EXPECT_TRUE(has_text(feedback, 1, 24,
                         "       Type Z for a summary of your work on Exercise 21.", green));

    // Set to the value the check below rejects, so the test cannot pass unless the run really
    // reports its end.
    bool ended = true;
    Screen s = run_on(exercise_21, keys + "Z", &ended);
    EXPECT_FALSE(ended);
    // Item n stands on row 7 + n. The left column gives the correct form and the one from column
    // 30 gives the answer as typed, so My stands beside my and Fiddle beside fiddle.
    EXPECT_TRUE(has_text(s, 1, 8, "          1.  My", white));
    EXPECT_TRUE(has_text(s, 30, 8, " 1.  my", black, blue));
    EXPECT_TRUE(has_text(s, 1, 12, "          5.  alas", white));
    EXPECT_TRUE(has_text(s, 1, 17, "         10.  Fiddle", white));
    EXPECT_TRUE(has_text(s, 30, 17, "10.  fiddle", black, blue));
}

TEST(InterjectionExercises, Exercise21AllWrongSendsBackToPageFiftyFive)
{
    Screen s = run_on(exercise_21, "N" + answer_keys(exercise_21_record, 10));
    // This message has two rows and starts on row 22, one higher than the one-row message for a
    // full score.
    EXPECT_TRUE(
        has_text(s, 1, 22, "       You got 0 correct.  However, you missed 10.", black, blue));
    EXPECT_TRUE(has_text(
        s, 1, 23, "       You should go back to page fifty-five and study interjections again.",
        black, blue));
}

TEST(InterjectionExercises, ExtraExercisesShowTheirAnswersAndPrompts)
{
    struct Case {
        void (*routine)(Console&);
        const Exercise& record;
        std::string_view prompt;
        std::string_view shown_5, shown_10;
    };
    const Case cases[] = {
        {extra_exercise_22, extra_exercise_22_record,
         "       Type Z for a summary of your work on Extra Exercise 22.", "          5.  alas",
         "         10.  Gee"},
        {extra_exercise_23, extra_exercise_23_record,
         "       Type Z for a summary of your work on Extra Exercise 23.", "          5.  Well",
         "         10.  Help"},
    };
    for (const Case& c : cases) {
        // One wrong answer out of ten. It is given on item 1 as x, and the summary must show that
        // x unchanged.
        std::string keys = "n" + answer_keys(c.record, 1);
        Screen feedback = run_on(c.routine, keys);
        EXPECT_TRUE(has_text(feedback, 1, 23,
                             "       Very good work!  You got 9 correct and only missed 1."));
        EXPECT_TRUE(has_text(feedback, 1, 24, c.prompt, green));
        Screen s = run_on(c.routine, keys + "z");
        EXPECT_TRUE(has_text(s, 1, 12, c.shown_5, white));
        EXPECT_TRUE(has_text(s, 1, 17, c.shown_10, white));
        EXPECT_TRUE(has_text(s, 30, 8, " 1.  x", black));
    }
    // The longest interjection fits Extra Exercise 23's buffer, one more
    // letter does not.
    Screen s = run_on(extra_exercise_23, "N" + std::string(10, 'a') + "\r" + std::string(2, 'b') +
                                             std::string(12, 'c') + "\r");
    // Field 3 on row 6 is the current one, so both overlong input and its Enter were used up by
    // item 2 and nothing spilled over.
    EXPECT_TRUE(has_text(s, 55, 6, " 3. ", white, red));
    // Fourteen letters were typed, but a capacity of 12 keeps eleven: bb and nine c's. The blank
    // after them shows that the twelfth letter was dropped.
    EXPECT_TRUE(has_text(s, 59, 5, "bbccccccccc ", white, red));
}

TEST(InterjectionExercises, ExtraExercise24CompareRule)
{
    struct Case {
        std::string_view typed;
        const char* ladder;
    };
    // Item 1's key is "interjection"; every other item answered right.
    const Case cases[] = {
        {"InTerJECtion", "       That is excellent work.  You got all 20 correct."},
        {"INTERJECTION", "       That is excellent work.  You got all 20 correct."},
        {"interj", "       Very good work!  You got 19 correct and only missed 1."},
    };
    for (const Case& c : cases) {
        std::string keys = "N" + answer_keys(extra_exercise_24_record);
        // Swaps the 12 letters of "interjection" for the typed form and leaves the Enter after
        // them alone. Case does not matter, but a mere beginning such as "interj" is wrong and
        // brings the score to 19.
        keys.replace(1, 12, c.typed);
        Screen s = run_on(extra_exercise_24, keys);
        EXPECT_TRUE(has_text(s, 1, 23, c.ladder, black, blue)) << c.typed;
        // A one-row message leaves row 24 blank; the prompt does not move up to fill it.
        EXPECT_EQ(test::text_at(s, 1, 24, 80), std::string(80, ' ')) << c.typed;
    }
}

// With 8 missed the score is 12 and with 9 it is 11, where the advice to go back to page
// fifty-five sets in. Both messages take two rows and push the prompt to row 25, the bottom of the
// screen, so row 1 is checked to prove that nothing scrolled away.
TEST(InterjectionExercises, ExtraExercise24LowLadderOnTheBoundaryRungs)
{
    const std::string prompt = "       Type Z for a summary of your work on Extra Exercise 24.";
    {
        Screen s = run_on(extra_exercise_24, "N" + answer_keys(extra_exercise_24_record, 8));
        EXPECT_TRUE(has_text(s, 1, 23, "       You are getting some of these.  You missed 8,",
                             black, blue));
        EXPECT_TRUE(has_text(s, 1, 24, "       but you got 12 correct.", black, blue));
        EXPECT_TRUE(has_text(s, 1, 25, prompt, green, blue));
        EXPECT_EQ(s.row_text(1).substr(0, 9), " Choices:") << "no scroll";
    }
    {
        Screen s = run_on(extra_exercise_24, "N" + answer_keys(extra_exercise_24_record, 9));
        EXPECT_TRUE(
            has_text(s, 1, 23, "       You got 11 correct.  However, you missed 9.", black, blue));
        EXPECT_TRUE(has_text(
            s, 1, 24, "       You should go back to page fifty-five and study interjections again.",
            black, blue));
        EXPECT_TRUE(has_text(s, 1, 25, prompt, green, blue));
        EXPECT_EQ(s.row_text(1).substr(0, 9), " Choices:") << "no scroll";
    }
}

TEST(InterjectionExercises, ExtraExercise24PlainSummaryAndClosingPrompt)
{
    std::string keys = "N" + answer_keys(extra_exercise_24_record, 1) + "Z";
    bool ended = false;
    Screen waiting = run_on(extra_exercise_24, keys + "xNz\r", &ended);
    // Here true means that the keys ran out while the routine was still waiting: x, N, z and Enter
    // were all ignored.
    EXPECT_TRUE(ended) << "only I leaves the closing prompt";
    EXPECT_TRUE(has_text(waiting, 1, 1,
                         "     The correct answers are in white on the left.  Your answers", white,
                         blue));
    EXPECT_TRUE(has_text(waiting, 1, 5, "          1.  interjection", white, blue));
    // Twenty items start on row 5 and end on row 24, which leaves no free row below for the
    // prompt. It stands to the right of the answers instead, at column 53.
    EXPECT_TRUE(has_text(waiting, 1, 24, "         20.  noun", white, blue));
    EXPECT_TRUE(has_text(waiting, 30, 5, " 1.  x", black, blue));
    EXPECT_TRUE(has_text(waiting, 30, 24, "20.  noun", black, blue));
    EXPECT_TRUE(has_text(waiting, 53, 19, "    Type I for Index.   ", yellow, red));
    EXPECT_EQ(waiting.cell(1, 2).bg, blue) << "no frame";

    for (const char* leave : {"I", "i"}) {
        run_on(extra_exercise_24, keys + leave, &ended);
        EXPECT_FALSE(ended) << leave;
    }
}

TEST(InterjectionExerciseData, Exercise22Sentences)
{
    const FillInExercise& e = exercise_22_record;
    // Blanks drawn after each sentence, before the place where the word is typed; they count
    // towards the width checked below.
    constexpr int trailing[] = {3, 4, 2, 3, 2, 3, 2, 3, 3, 3};
    ASSERT_EQ(e.sentences.size(), 10u);
    EXPECT_EQ(e.capacity, 16);
    for (std::size_t i = 0; i < e.sentences.size(); ++i) {
        const FillInSentence& s = e.sentences[i];
        EXPECT_EQ(s.trailing_blanks, trailing[i]) << "sentence " << i + 1;
        EXPECT_EQ(s.blank, std::string(i < 7 ? 8 : 9, '_')) << "sentence " << i + 1;
        // Only the third sentence has text in front of its blank; the others open with the
        // interjection.
        EXPECT_EQ(s.before.empty(), i != 2) << "sentence " << i + 1;
        char mark = s.after.back();
        EXPECT_TRUE(mark == '.' || mark == '!' || mark == '?') << "sentence " << i + 1;
        char next = s.after.front();
        EXPECT_TRUE(next == ',' || next == '!') << "the interjection is set off: " << s.after;
        // view_after replaces the text after the blank in the finished view, and when it is empty
        // the same text serves for both. Sentence 1 needs it because its template has one blank
        // after the exclamation point and the view has two.
        std::string_view shown = s.view_after.empty() ? s.after : s.view_after;
        if (next == '!') {
            EXPECT_TRUE(shown.starts_with("!  ")) << "two blanks end a sentence: " << shown;
        }
        // The template and the longest word stay on the template's row.
        int width = 9 + static_cast<int>(s.before.size() + s.blank.size() + s.after.size()) +
                    s.trailing_blanks + e.capacity - 1;
        // The 9 is the width of the number label, and the capacity allows 15 letters. Sentence 1
        // gives 9 + 8 + 29 + 3 + 15 = 64, well inside the limit. A longer sentence must keep to 79
        // or the typed word would run past the row.
        EXPECT_LE(width, 79) << "sentence " << i + 1;
    }
    EXPECT_EQ(e.sentences[0].view_after, "!  She jumped over the stream!");
    EXPECT_EQ(e.sentences[2].before, "The day to leave, ");
    EXPECT_EQ(e.sentences[2].after, ", had come.");
    EXPECT_EQ(e.sentences[5].after, ", I broke some eggs.");
    EXPECT_EQ(e.sentences[9].after, ", I think you should help her.");
}

TEST(InterjectionExercises, Exercise22DirectionsEntryAndView)
{
    auto screen_after = [](const std::string& keys) {
        test::Run run(keys);
        // The routine is called directly here, so the test itself sets the blue background that
        // the expected colours count on.
        run.con.set_background(ConsoleColour::blue);
        test::run_until_end([&] { exercise_22(run.con); });
        return run.screen();
    };
    Screen d = screen_after("");
    EXPECT_TRUE(has_text(d, 1, 3, "     Exercise 22.  On the next screen you will find sentences"));
    // The whole line was compared by text alone above, because its colours change along the row;
    // this checks the colour of the opening part.
    EXPECT_TRUE(has_text(d, 1, 3, "     Exercise 22.  ", magenta, blue));
    EXPECT_TRUE(has_text(d, 45, 5, "not ", red, blue));
    EXPECT_TRUE(has_text(d, 1, 12, "     Example,", 9, blue));
    EXPECT_TRUE(
        has_text(d, 1, 13, "          We were excited, but, ________, we had to go home.", white));
    EXPECT_TRUE(
        has_text(d, 1, 17, "          We were excited, but, alas, we had to go home.", white));
    EXPECT_TRUE(has_text(d, 1, 24,
                         "          If you understand what to do, type N for NEXT screen.  ", green,
                         blue));
    Screen entry = screen_after("n");
    EXPECT_TRUE(
        has_text(entry, 1, 3, "     1.  ________! She jumped over the stream!   ", white, red));
    // The template fills 9 + 8 + 29 + 3 = 49 columns, so the word is typed from column 50, behind
    // the sentence and not in its blank.
    EXPECT_EQ(entry.cursor_column(), 50);
    EXPECT_EQ(entry.cursor_row(), 3);

    // Sentence 6 left empty; the rest filled, and n ends the run as typed.
    std::string keys = "N";
    for (int i = 1; i <= 10; ++i)
        keys += i == 6 ? std::string("\r") : "Gosh\r";
    // Z shows the finished sentences, x must be ignored there, and n ends the exercise.
    test::Run full(keys + "Zxn");
    full.con.set_background(ConsoleColour::blue);
    int ending_key = 0;
    bool ended = true;
    test::run_until_end([&] { ending_key = exercise_22(full.con); }, &ended);
    EXPECT_FALSE(ended);
    // The key comes back as typed, not turned into a capital, so a caller has to accept both
    // forms.
    EXPECT_EQ(ending_key, 'n');
    const Screen& v = full.screen();
    // Sentence n stands on row 2 + n. The two blanks after the exclamation point come from
    // view_after.
    EXPECT_TRUE(has_text(v, 1, 3, "     1.  Gosh!  She jumped over the stream!", yellow, red));
    EXPECT_TRUE(has_text(v, 1, 5, "     3.  The day to leave, Gosh, had come.", yellow, red));
    // An empty answer is accepted and adds nothing, so the comma follows the label directly. The
    // 30 characters are 9 of label, 20 of text and one blank.
    EXPECT_EQ(v.row_text(8).substr(0, 30), "     6.  , I broke some eggs. ");
    EXPECT_TRUE(has_text(v, 1, 12, "    10.  Gosh, I think you should help her.", yellow, red));
}

}  // namespace
