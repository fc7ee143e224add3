/*
 * Checks the table of contents that the interjection and preposition programs draw and take their
 * choices from. The array of expected values gives each program's routines, entries, colours and
 * letters, and most tests loop over it, so both programs are held to the same behaviour. Keys come
 * from a string given to the Run; run_until_end hands control back when the routine ends or the
 * keys run out. The checks then read the last screen, or a ScreenLog that keeps one screen for
 * each wait for a key.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "interjection/interjection.h"
#include "preposition/preposition.h"
#include "support.h"

namespace {

using test::has_text;

// What one program must show. The entry routine includes the title, while index starts at the
// table itself. A list shorter than 13 ends in nullptr, and letters must hold one letter per entry
// in the same order: FOOTNOTES is the seventh interjection entry, so footnotes is G.
struct Program {
    const char* name;
    void (*entry)(Console&);
    void (*index)(Console&);
    const char* entries[13];
    int entry_colour, letter_colour;
    char footnotes, main_menu, leave;
    const char* letters;
};

const Program programs[] = {
    {"interjection",
     interjection_program,
     run_interjection_index,
     {"Page 55   - Interjections defined     ", "Page 56   - Exercise #21              ",
      "Page 57   - Exercise #22              ", "Page 58   - Review parts of speech    ",
      "Page 59   - Review Exercise C         ", "Page 60   - Review Exercise D         ",
      "FOOTNOTES                             ", "MAIN MENU                             ",
      "EXIT      - Return to DOS             ", "Page A-22 - Extra Exercise #22        ",
      "Page A-23 - Extra Exercise #23        ", "Page A-24 - Extra Exercise #24        ", nullptr},
     15,
     14,
     'G',
     'H',
     'I',
     "ABCDEFGHIJKL"},
    {"preposition",
     preposition_program,
     run_preposition_index,
     {"Page 44  -  Prepositions defined      ", "Page 45   - Exercise #14              ",
      "Page 46   - Prepositional phrases defined    ", "Page 47   - Exercise #15              ",
      "Page 48   - Exercise #16              ", "Page 49   - Prepositions and Adverbs compared   ",
      "Page 50   - Exercise #17              ", "FOOTNOTES                             ",
      "MAIN MENU                             ", "EXIT      - Return to DOS             ",
      "Page A-16 - Extra Exercise #16        ", "Page A-17 - Extra Exercise #17        ",
      "Page A-18 - Extra Exercise #18        "},
     14,
     15,
     'H',
     'I',
     'J',
     "ABCDEFGHIJKLM"},
};

TEST(TableOfContents, DrawnExactlyInBothPrograms)
{
    for (const Program& p : programs) {
        test::Run run;
        test::run_until_end([&] { p.index(run.con); });
        const Screen& s = run.screen();
        EXPECT_TRUE(has_text(s, 28, 4, "Table of Contents  ", 0, 4)) << p.name;
        int count = 0;
        // Entry i stands on row 6 + i. The final count gives the first row that must be blank: 12
        // entries fill rows 6 to 17, 13 entries fill rows 6 to 18.
        for (int i = 0; i < 13 && p.entries[i]; ++i, ++count) {
            int row = 6 + i;
            EXPECT_TRUE(has_text(s, 1, row, std::string(21, ' '), -1, 4)) << p.name;
            EXPECT_TRUE(has_text(s, 22, row, std::string(1, p.letters[i]), p.letter_colour, 4))
                << p.name;
            EXPECT_TRUE(has_text(s, 28, row, p.entries[i], p.entry_colour, 4)) << p.name;
        }
        for (int row = 6 + count; row <= 20; ++row)
            EXPECT_TRUE(test::row_blank(s, row)) << p.name << " row " << row;
        for (int row = 21; row <= 23; ++row)
            EXPECT_TRUE(test::row_background(s, row, 1)) << p.name;
        for (int row : {19, 20, 24, 25}) {
            EXPECT_TRUE(test::row_background(s, row, 4)) << p.name << " row " << row;
        }
        EXPECT_TRUE(has_text(s, 22, 22, "Type the letter of your choice.   ", 2, 1)) << p.name;
        // The prompt is 34 characters wide with its three trailing blanks, so from column 22 it
        // leaves the cursor at 22 + 34 = 56.
        EXPECT_EQ(s.cursor_column(), 56) << p.name;
        EXPECT_EQ(s.cursor_row(), 22) << p.name;
    }
}

// The long texts carry their own trailing blanks, which must be drawn too: 45 characters from
// column 28 end in column 72, and 48 end in column 75.
TEST(TableOfContents, LongEntriesOfThePrepositionProgramEndInColumns72And75)
{
    test::Run run;
    test::run_until_end([&] { run_preposition_index(run.con); });
    EXPECT_EQ(test::text_at(run.screen(), 28, 8, 45), "Page 46   - Prepositional phrases defined    ");
    EXPECT_EQ(run.screen().cell(72, 8).bg, 4);
    EXPECT_EQ(test::text_at(run.screen(), 28, 11, 48),
              "Page 49   - Prepositions and Adverbs compared   ");
}

TEST(TableOfContents, OtherKeysAreIgnoredWithoutATrace)
{
    for (const Program& p : programs) {
        // The letter after the last entry is no entry.
        std::string keys = "0\r \x1b\x03";
        keys += static_cast<char>(p.letters[std::strlen(p.letters) - 1] + 1);
        test::Run run(keys);
        test::ScreenLog log(run);
        test::run_until_end([&] { p.index(run.con); });
        // Six keys give seven screens: one for each ignored key and a last wait that finds no key
        // left.
        ASSERT_EQ(log.screens.size(), keys.size() + 1) << p.name;
        for (const Screen& s : log.screens)
            EXPECT_EQ(s.text(), log.screens[0].text()) << p.name;
    }
}

TEST(TableOfContents, FootnotesReturnToTheTableNotTheTitle)
{
    for (const Program& p : programs) {
        // Adding 32 turns an ASCII capital into its small letter, so this also proves that small
        // letters are accepted.
        std::string keys = {static_cast<char>(p.footnotes + 32), 'c', 'R', 'R'};
        test::Run run(keys);
        test::ScreenLog log(run);
        test::run_until_end([&] { p.entry(run.con); });
        EXPECT_EQ(run.backend.pauses, 1) << p.name << ": the title is shown once";
        // Four keys make five waits: the table, the list of footnotes, the note opened by c, the
        // wait that takes the second R, and the table again.
        ASSERT_EQ(log.screens.size(), 5u) << p.name;
        EXPECT_TRUE(has_text(log.screens[1], 11, 6, "The following is a list of footnotes."));
        EXPECT_TRUE(has_text(log.screens[2], 23, 6, "NOTE:  When you hit the space bar"));
        EXPECT_TRUE(has_text(log.screens[4], 28, 4, "Table of Contents  ")) << p.name;
    }
}

TEST(TableOfContents, ExitAndMainMenuEndTheProgram)
{
    for (const Program& p : programs) {
        {
            test::Run run(std::string(1, p.leave));
            int status = test::run_until_end([&] { p.index(run.con); });
            EXPECT_EQ(status, 0) << p.name;
            EXPECT_TRUE(test::row_background(run.screen(), 12, 1));
            EXPECT_TRUE(test::row_blank(run.screen(), 12));
        }
        {
            // X is typed ahead to prove that the way out to the main menu does not swallow later
            // keys.
            test::Run run(std::string(1, static_cast<char>(p.main_menu + 32)) + "X");
            run.backend.start_errno = 0;
            int status = test::run_until_end([&] { p.index(run.con); });
            EXPECT_EQ(status, -1) << p.name;
            EXPECT_EQ(run.backend.starts, 1);
            EXPECT_TRUE(has_text(run.screen(), 35, 12, "Loading Main Menu . . .  .", 2, 1))
                << p.name << ": the band's blue fills the whole screen";
            EXPECT_TRUE(test::row_background(run.screen(), 1, 1));
            EXPECT_EQ(run.backend.keys_left(), 1u) << "a key typed after the choice stays pending";
        }
    }
}

TEST(TableOfContents, ALetterTypedDuringTheTitleOpensItsEntry)
{
    for (const Program& p : programs) {
        test::Run run(std::string(1, p.footnotes));
        test::ScreenLog log(run);
        test::run_until_end([&] { p.entry(run.con); });
        // Two screens mean that the title left the key in place: the table's first wait took it
        // and the second wait is already in the footnotes.
        ASSERT_EQ(log.screens.size(), 2u) << p.name;
        EXPECT_TRUE(has_text(log.screens[1], 11, 6, "The following is a list of footnotes."));
    }
}

}  // namespace
