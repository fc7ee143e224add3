#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/chapter_shell.h"
#include "interjection/interjection.h"
#include "main_menu/main_menu.h"
#include "preposition/preposition.h"
#include "support.h"
#include "word_lists/list_review.h"

namespace {

// The chapters whose manual lists a wait's letters under KEYS one by one.
// The Table of Contents letters are documented as "letter", and the main
// menu has a manual of its own, so theirs are not.
enum Chapters : unsigned { none = 0, interjection = 1, preposition = 2, both = 3 };

// What a key wait tells the back end it acts on, for the page's touch keys:
// each routine runs until its keys run out, and the wait it stopped at must
// name exactly the keys that do something there.
struct AcceptsCase {
    const char* where;
    void (*routine)(Console&);
    std::string_view keys;
    std::string_view letters;
    bool typing;
    Chapters documented_in = none;
};

void exercise_22_run(Console& con) { exercise_22(con); }

void page_58_run(Console& con) { show_page_58(con); }

const AcceptsCase accepts_cases[] = {
    {"interjection Table of Contents", run_interjection_index, "", "ABCDEFGHIJKL", false},
    {"preposition Table of Contents", run_preposition_index, "", "ABCDEFGHIJKLM", false},
    {"main menu with no chapter beside it", run_main_menu, "", "X", false},
    {"page 44", show_page_44, "", "N", false, preposition},
    {"page 58, second screen", page_58_run, "N", "IPN", false, interjection},
    {"directions with a side trip to the prepositions list", exercise_15, "", "NR", false, preposition},
    {"directions without a side trip", exercise_21, "", "N", false, interjection},
    {"directions with side trips to five lists", review_exercise_c, "", "ABCDEN", false, interjection},
    {"Review Exercise D's directions", review_exercise_d, "", "ABCDEN", false, interjection},
    {"an answer prompt", exercise_21, "N", "", true},
    {"the summary prompt", exercise_21, "N" "x\r" "x\r" "x\r" "x\r" "x\r" "x\r" "x\r" "x\r" "x\r" "x\r", "Z", false, both},
    {"a fill-in sentence's word", exercise_22_run, "N", "", true},
    {"a fill-in exercise's sentence view", exercise_22_run, "N" "a\r" "b\r" "c\r" "d\r" "e\r" "f\r" "g\r" "h\r" "i\r" "j\r" "Z", "NIP", false, both},
    {"the quiz", exercise_17, "N", "AP", false, preposition},
    {"the quiz after five sentences", exercise_17, "NAAAAA", "C", false, preposition},
    {"the list of footnotes", show_footnotes, "", "BCDEFR", false, both},
    {"a footnote", show_footnotes, "B", "R", false, both},
    {"a list's last screen", show_prepositions_list, "", "R", false, both},
    {"a list's middle screen", show_conjunctions_lists, "N", "NP", false, both},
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

// The keys a manual's KEYS section lists: one entry for each tag, ".B N"
// for one letter, ".BR A \" to \" E" for a range, ".BR A \", \" P" for two;
// the ".I letter" of the Table of Contents is left out.
std::vector<std::string> manual_keys(const std::string& page)
{
    std::ifstream in(std::string(TUTORIAL_SOURCE_DIR) + "/packaging/man/" + page);
    EXPECT_TRUE(in) << page;
    std::vector<std::string> entries;
    std::string line;
    bool in_keys = false, tag_next = false;
    while (std::getline(in, line)) {
        if (line.starts_with(".SH")) {
            in_keys = line == ".SH KEYS";
            continue;
        }
        if (!in_keys)
            continue;
        if (line == ".TP") {
            tag_next = true;
            continue;
        }
        if (!tag_next)
            continue;
        tag_next = false;
        std::string letters;
        if (line.starts_with(".B ")) {
            letters = line.substr(3);
        } else if (line.starts_with(".BR ")) {
            // Bold and roman words in turn; a quoted word keeps its blanks.
            std::vector<std::string> words;
            for (std::size_t i = 4; i < line.size();) {
                if (line[i] == ' ') {
                    ++i;
                    continue;
                }
                bool quoted = line[i] == '"';
                std::size_t end = line.find(quoted ? '"' : ' ', i + 1);
                end = end == std::string::npos ? line.size() : end;
                words.push_back(line.substr(i + quoted, end - i - quoted));
                i = end + quoted;
            }
            EXPECT_TRUE(words.size() == 3 && words[0].size() == 1 && words[2].size() == 1) << line;
            if (words.size() == 3 && words[1] == " to ")
                for (char c = words[0][0]; c <= words[2][0]; ++c)
                    letters += c;
            else if (words.size() == 3)
                letters = words[0] + words[2];
        }
        if (!letters.empty())
            entries.push_back(letters);
    }
    return entries;
}

bool contains_all(std::string_view set, std::string_view letters)
{
    return std::all_of(letters.begin(), letters.end(),
                       [set](char c) { return set.find(c) != std::string_view::npos; });
}

std::string sorted_unique(std::string s)
{
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

// Each chapter's manual lists exactly the letters its waits take, and every
// entry is one wait's keys: a letter listed alone must be taken at a wait
// that is not one of the ranges' (C among the lists of Review C is no
// "continue").
TEST(AcceptedKeys, ManualsListTheLettersTheChaptersTake)
{
    struct Manual {
        const char* page;
        Chapters chapter;
    };
    for (const Manual& manual : {Manual{"interjection.1.in", interjection},
                                 Manual{"preposition.1.in", preposition}}) {
        SCOPED_TRACE(manual.page);
        const std::vector<std::string> entries = manual_keys(manual.page);
        std::vector<std::string_view> waits;
        std::string taken, listed;
        for (const AcceptsCase& c : accepts_cases) {
            if (c.documented_in & manual.chapter) {
                waits.push_back(c.letters);
                taken += c.letters;
            }
        }
        for (const std::string& entry : entries)
            listed += entry;
        EXPECT_EQ(sorted_unique(listed), sorted_unique(taken));

        for (const std::string& entry : entries) {
            bool found = std::any_of(waits.begin(), waits.end(), [&](std::string_view wait) {
                if (!contains_all(wait, entry))
                    return false;
                return std::none_of(entries.begin(), entries.end(), [&](const std::string& other) {
                    return other != entry && other.size() > 1 && contains_all(wait, other);
                });
            });
            EXPECT_TRUE(found) << "no wait takes " << entry << " for what its entry says";
        }
    }
}

}  // namespace
