/*
 * Checks the console's output, line input and letter prompts on a scripted back end. Each
 * test::Run holds the keys to be typed and the screen they lead to, so a test places the cursor,
 * sets colours, makes a call and compares cells and cursor. Colours are set through ConsoleColour
 * but read back as numbers, for example blue as 1, red as 4 and white as 15. A read that runs out
 * of keys ends the program, so such calls go through test::run_until_end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "console/prompts.h"
#include "support.h"

namespace {

using test::has_text;

TEST(PutBlankRow, ThreeFromRow21PaintRows21To23AndLeaveCursorOnRow24)
{
    test::Run run;
    run.con.set_background(ConsoleColour::blue);
    run.con.move_to(1, 21);
    run.con.put_blank_row();
    EXPECT_EQ(run.screen().cursor_column(), 1);
    EXPECT_EQ(run.screen().cursor_row(), 22);
    run.con.put_blank_row();
    run.con.put_blank_row();
    EXPECT_EQ(run.screen().cursor_row(), 24);
    for (int row = 21; row <= 23; ++row)
        EXPECT_TRUE(test::row_background(run.screen(), row, 1));
    // The cursor has reached row 24 but nothing was painted there: a blank row colours the row it
    // starts on, not the next.
    EXPECT_TRUE(test::row_background(run.screen(), 24, 0));
}

TEST(ClearScreen, PaintsEveryCellInCurrentColoursAndHomesCursor)
{
    test::Run run;
    run.con.put_string("left over");
    run.con.set_background(ConsoleColour::red);
    run.con.set_text_colour(ConsoleColour::yellow);
    run.con.move_to(40, 12);
    run.con.clear_screen();
    for (int row = 1; row <= 25; ++row) {
        EXPECT_TRUE(test::row_blank(run.screen(), row));
        EXPECT_TRUE(test::row_background(run.screen(), row, 4));
    }
    EXPECT_EQ(run.screen().cell(80, 25).fg, 14);
    EXPECT_EQ(run.screen().cursor_column(), 1);
    EXPECT_EQ(run.screen().cursor_row(), 1);
}

TEST(PutText, FormatsDecimalsAndTextWithoutPadding)
{
    test::Run run;
    // The %d inside the %s argument must come out as typed, since only the format itself is
    // scanned for placeholders.
    run.con.put_text("You got %d correct and missed %d; %s", 0, 10, "100%d");
    EXPECT_TRUE(has_text(run.screen(), 1, 1, "You got 0 correct and missed 10; 100%d"));
}

TEST(PutFilled, ReplacesEachPlaceholderInTurn)
{
    test::Run run;
    run.con.put_filled("       You got %d correct.  However, you missed %d.", 5, 5);
    EXPECT_TRUE(has_text(run.screen(), 1, 1, "       You got 5 correct.  However, you missed 5."));
    run.con.move_to(1, 2);
    // The last % has no d after it, so it is plain text and takes no value.
    run.con.put_filled("all %d, 100%", 20);
    EXPECT_TRUE(has_text(run.screen(), 1, 2, "all 20, 100%"));
}

TEST(PutRuns, EachRunInItsColour)
{
    test::Run run;
    const TextRun runs[] = {{Role::text, "2g. "}, {Role::emphasis, "An "}, {Role::highlight, "x"}};
    run.con.set_background(ConsoleColour::blue);
    run.con.put_runs(runs);
    EXPECT_TRUE(has_text(run.screen(), 1, 1, "2g. ", 14, 1));
    EXPECT_TRUE(has_text(run.screen(), 5, 1, "An ", 15, 1));
    EXPECT_TRUE(has_text(run.screen(), 8, 1, "x", 4, 1));
}

// Typing into a painted field: what the buffer holds and what the screen shows.
struct AnswerCase {
    const char* name;
    const char* keys;
    // Size of the buffer with its ending zero: a capacity of 5 keeps at most 4 characters.
    int capacity;
    const char* stored;
    const char* shown;  // the field's 12 cells after the line ends
    int echo_width = 0;
};

// Typed keys and their results. With capacity 5, "abcdef\bxy" stores abcd, refuses e and f, drops
// d on the backspace, takes x and refuses y, which leaves abcx. With an echo width of 3, abcdef
// shows def, and four backspaces bring back ab. The literal after \x7f is split because a
// following c would be read as part of the hex escape.
const AnswerCase answer_cases[] = {
    {"plain word", "oops\r", 10, "oops", "oops        "},
    {"line feed also ends the line", "oh\n", 10, "oh", "oh          "},
    {"backspace removes the last character", "oopx\bs\r", 10, "oops", "oops        "},
    {"delete works like backspace", "ab\x7f\x7f" "c\r", 10, "c", "c           "},
    {"backspace at the start does nothing", "\b\bhi\r", 10, "hi", "hi          "},
    {"enter alone gives the empty text", "\r", 10, "", "            "},
    {"characters beyond the capacity are refused", "abcdefghijkl\r", 5, "abcd", "abcd        "},
    {"refused keys leave room after backspace", "abcdef\bxy\r", 5, "abcx", "abcx        "},
    {"keys without a character are not echoed", "a\x03\x1b\tb\r", 10, "ab", "ab          "},
    {"blanks count as characters", "  \r", 10, "  ", "            "},
    {"a bounded echo shows an answer's end", "abcdef\r", 10, "abcdef", "def         ", 3},
    {"an answer that fills a bounded echo shows whole", "abc\r", 10, "abc", "abc         ", 3},
    {"backspace in a bounded echo brings the start back", "abcdef\b\b\b\b\r", 10, "ab",
     "ab          ", 3},
};

TEST(ReadAnswer, EchoEditingAndCapacity)
{
    for (const AnswerCase& c : answer_cases) {
        test::Run run(c.keys);
        run.con.set_background(ConsoleColour::red);
        run.con.set_text_colour(ConsoleColour::white);
        run.con.move_to(50, 4);
        // The field is painted white on red and the current colours then change to green on black.
        // Typed text must still appear white on red, so the echo takes its colours from the field.
        run.con.put_string(std::string(12, ' '));
        run.con.set_background(ConsoleColour::black);
        run.con.set_text_colour(ConsoleColour::green);
        run.con.move_to(50, 4);
        char buffer[32];
        // Filling with Z makes a write at buffer[capacity] visible in the last check below.
        std::memset(buffer, 'Z', sizeof buffer);
        run.con.read_answer(buffer, c.capacity, c.echo_width);
        EXPECT_STREQ(buffer, c.stored) << c.name;
        EXPECT_TRUE(has_text(run.screen(), 50, 4, c.shown, 15, 4)) << c.name;
        EXPECT_EQ(run.screen().cursor_column(), 1) << c.name;
        EXPECT_EQ(run.screen().cursor_row(), 5) << c.name;
        EXPECT_EQ(buffer[c.capacity], 'Z') << c.name << ": wrote past the capacity";
    }
}

// While an answer is longer than its bounded echo, the cursor waits after
// the echo's last cell; it never moves onto the next row.
TEST(ReadAnswer, BoundedEchoKeepsTheCursorInItsCells)
{
    // There is no Enter, so the read ends the program when the keys run out and leaves the screen
    // as it was in the middle of the answer. The echo fills columns 76 to 79 and the cursor rests
    // on 80.
    test::Run run("abcdefgh");
    run.con.move_to(76, 4);
    char buffer[16];
    test::run_until_end([&] { run.con.read_answer(buffer, sizeof buffer, 4); });
    EXPECT_TRUE(has_text(run.screen(), 76, 4, "efgh"));
    EXPECT_EQ(run.screen().cursor_column(), 80);
    EXPECT_EQ(run.screen().cursor_row(), 4);
    EXPECT_TRUE(test::row_blank(run.screen(), 5));
}

TEST(ReadAnswer, EnterOnRow25Scrolls)
{
    test::Run run("x\r");
    run.con.move_to(1, 24);
    run.con.put_string("above");
    run.con.move_to(1, 25);
    char buffer[4];
    run.con.read_answer(buffer, sizeof buffer);
    EXPECT_TRUE(has_text(run.screen(), 1, 23, "above"));
    EXPECT_TRUE(has_text(run.screen(), 1, 24, "x"));
    EXPECT_EQ(run.screen().cursor_row(), 25);
}

TEST(ReadKey, EndOfInputEndsTheProgramWithStatus1)
{
    test::Run run("");
    bool ended = false;
    int status = test::run_until_end([&] { run.con.read_key({}); }, &ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(status, 1);
}

TEST(IsLetter, EitherCaseOfALetterAndOnlyItselfOtherwise)
{
    // Folding case carelessly would match wrong pairs: '1' (0x31) and 'Q' (0x51) differ by 0x60,
    // and 'N' + 64 has the same low six bits as 'N'.
    struct Case {
        int key;
        char letter;
        bool matches;
    } cases[] = {
        {'N', 'N', true}, {'n', 'N', true}, {'m', 'N', false}, {'N' + 64, 'N', false},
        {'1', '1', true}, {'Q', '1', false}, {'q', '1', false}, {'\r', '\r', true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_letter(c.key, c.letter), c.matches) << c.key << " " << c.letter;
}

TEST(WaitForLetter, IgnoresOtherKeysAndReturnsTheKeyAsTyped)
{
    test::Run run("xq\r \x1bHi");
    run.con.move_to(10, 10);
    const Screen before = run.screen();
    EXPECT_EQ(wait_for_letter(run.con, "NI"), 'i');
    EXPECT_EQ(run.backend.keys_read, 7);
    EXPECT_EQ(run.screen().text(), before.text());
    EXPECT_EQ(run.screen().cursor_column(), 10);
}

TEST(WaitForLetter, KeysTypedAheadAreTakenInOrder)
{
    test::Run run("nI");
    EXPECT_EQ(wait_for_letter(run.con, "NI"), 'n');
    EXPECT_EQ(wait_for_letter(run.con, "NI"), 'I');
}

TEST(PromptForLetter, WritesInGreenOnTheBackgroundLeftAndWaits)
{
    test::Run run("N");
    run.con.set_background(ConsoleColour::magenta);
    EXPECT_EQ(prompt_for_letter(run.con, 23, 24, "Type N for NEXT page;  I for INDEX.  ", "NI"), 'N');
    EXPECT_TRUE(has_text(run.screen(), 23, 24, "Type N for NEXT page;  I for INDEX.  ", 2, 5));
    // The prompt starts in column 23 and is 37 characters long, so the cursor waits in column 60.
    EXPECT_EQ(run.screen().cursor_column(), 60);
}

}  // namespace
