#include <gtest/gtest.h>

#include <cstring>

#include "interjection/interjection.h"
#include "preposition/preposition.h"
#include "support.h"

namespace {

using test::has_text;

struct Program {
    const char* name;
    void (*entry)(Console&);
    void (*index)(Console&);
    char footnotes, main_menu, leave;
    const char* letters;
};

const Program programs[] = {
    {"interjection", interjection_program, run_interjection_index, 'G', 'H', 'I', "ABCDEFGHIJKL"},
    {"preposition", preposition_program, run_preposition_index, 'H', 'I', 'J', "ABCDEFGHIJKLM"},
};

TEST(TableOfContents, OtherKeysAreIgnoredWithoutATrace)
{
    for (const Program& p : programs) {
        // The letter after the last entry is no entry.
        std::string keys = "0\r \x1b\x03";
        keys += static_cast<char>(p.letters[std::strlen(p.letters) - 1] + 1);
        test::Run run(keys);
        test::ScreenLog log(run);
        test::run_until_end([&] { p.index(run.con); });
        ASSERT_EQ(log.screens.size(), keys.size() + 1) << p.name;
        for (const Screen& s : log.screens)
            EXPECT_EQ(s.text(), log.screens[0].text()) << p.name;
    }
}

TEST(TableOfContents, FootnotesReturnToTheTableNotTheTitle)
{
    for (const Program& p : programs) {
        std::string keys = {static_cast<char>(p.footnotes + 32), 'c', 'R', 'R'};
        test::Run run(keys);
        test::ScreenLog log(run);
        test::run_until_end([&] { p.entry(run.con); });
        EXPECT_EQ(run.backend.pauses, 1) << p.name << ": the title is shown once";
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
        ASSERT_EQ(log.screens.size(), 2u) << p.name;
        EXPECT_TRUE(has_text(log.screens[1], 11, 6, "The following is a list of footnotes."));
    }
}

}  // namespace
