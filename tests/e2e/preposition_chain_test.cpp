// The built preposition program in a pseudo-terminal, through its chapter
// chains, with Exercise 14's listing printed for real. Run under
// tests/print/with_print_queue.sh, which provides the print queue; without
// it the print is not checked.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "preposition/exercise_data.h"
#include "tests/answer_keys.h"
#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"
#include "tests/preposition_walk.h"
#include "tests/support.h"

namespace {

using e2e::has_text;
using e2e::Session;
using test::answer_keys;
using test::padded;
using test::preposition_walk::exercise_14_keys;
using test::preposition_walk::exercise_14_listing;
using test::preposition_walk::extra_16_ladder;
using test::preposition_walk::next_page;

using enum ConsoleColour;
// Longer than step's default of 10000 ms, because the wait that uses it covers the program's start
// and everything shown before the contents, with no key sent to hurry it.
constexpr int title_and_pause_ms = 15000;

// Sends `keys`, then waits until `text` stands at (column, row).
::testing::AssertionResult step(Session& s, std::string_view keys, int column, int row,
                                std::string_view text, int timeout_ms = 10000)
{
    // The wait looks at the screen as soon as the keys are written, so the awaited text must not
    // already stand at that place. Otherwise the step succeeds on the old screen and the next keys
    // go out too early.
    s.send(keys);
    if (s.wait_for_text(column, row, text, timeout_ms))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after \"" << keys << "\" no \"" << text << "\" at ("
                                         << column << ", " << row << ")\n"
                                         << s.text();
}

// Session can be neither copied nor moved, and its address is registered with the emulator's
// callbacks. Returning a freshly built value constructs it directly in the caller's variable; a
// named local returned here would not compile.
Session start_preposition(std::vector<int> ignored_signals = {})
{
    e2e::Options o;
    o.program = PREPOSITION_PATH;
    o.ignored_signals = std::move(ignored_signals);
    return Session(o);
}

// The two trailing spaces take part in the comparison. A cell that was never written also reads as
// a space, so they prove that nothing else stands there, not that the program wrote them.
const std::string contents = "Table of Contents  ";

// The captured print jobs, oldest first, once `count` of them have landed.
std::vector<std::string> print_jobs(const std::string& folder, std::size_t count)
{
    // Polls up to 200 times, 50 ms apart, so about 10 seconds. The result holds all the jobs
    // found, which may be more than `count`, or is empty when too few arrived.
    std::vector<std::string> jobs;
    for (int tries = 0; tries < 200; ++tries) {
        std::vector<std::string> names;
        // A folder that cannot be opened counts as holding no jobs yet and is tried again on the
        // next round.
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* entry = readdir(dir))
                if (std::string_view(entry->d_name).starts_with("job-"))
                    names.emplace_back(entry->d_name);
            closedir(dir);
        }
        if (names.size() >= count) {
            // job-<id>: order by the scheduler's job number.
            std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
                // Compares numbers, since as text job-10 would sort before job-9. substr(4) drops
                // "job-", and std::stoi throws if no digits follow it.
                return std::stoi(a.substr(4)) < std::stoi(b.substr(4));
            });
            for (const std::string& name : names) {
                std::ifstream in(folder + "/" + name, std::ios::binary);
                std::stringstream bytes;
                bytes << in.rdbuf();
                jobs.push_back(bytes.str());
            }
            return jobs;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return jobs;
}

// From page 44, N at every prompt: Exercise 14 (printing its listing), page
// 46, Exercises 15 and 16, page 49 and Exercise 17, where only I leads on.
TEST(PrepositionChainInTerminal, FromPage44ToExercise17)
{
    // Null without the print queue. P is still sent then, and the view still has to survive it,
    // but the printed bytes are not compared.
    const char* jobs_dir = std::getenv("PRINT_JOBS_DIR");
    Session s = start_preposition();
    ASSERT_TRUE(s.wait_for_text(28, 4, contents, title_and_pause_ms)) << s.text();

    ASSERT_TRUE(step(s, "A", 30, 23, "Type N for NEXT screen.    "));
    ASSERT_TRUE(step(s, "N", 23, 24, next_page));
    EXPECT_TRUE(has_text(s, 23, 24, next_page, green, blue));

    ASSERT_TRUE(step(s, "N", 1, 3, "     Exercise 14.  "));
    // Sends the prompt key and the keys for the whole exercise in one go. The terminal holds them
    // until the program reads them, so just the final prompt is waited for.
    ASSERT_TRUE(step(s, "N" + exercise_14_keys(), 14, 24, "Type Z to view your sentences. "));
    EXPECT_TRUE(has_text(s, 1, 22, "         The children waited at the bus stop."));
    ASSERT_TRUE(step(s, "Z", 11, 23, "To return to INDEX, type I.  "));
    EXPECT_TRUE(has_text(s, 1, 6, "     4.  The bird flew  the trees."));

    std::string view = s.text();
    s.send("P");
    if (jobs_dir) {
        // The folder must hold no job at the start. One left from an earlier run would satisfy the
        // count at once and, with the new one, could make the size 2.
        std::vector<std::string> jobs = print_jobs(jobs_dir, 1);
        ASSERT_EQ(jobs.size(), 1u) << "no print job arrived";
        EXPECT_EQ(jobs[0], exercise_14_listing);
    }
    // Waits for quiet first, so that anything drawn late because of printing is part of the
    // comparison.
    s.settle();
    EXPECT_EQ(s.text(), view) << "printing leaves the view as it was";

    ASSERT_TRUE(step(s, "N", 30, 22, "Type N for NEXT screen."));
    ASSERT_TRUE(step(s, "N", 18, 22, "Type N for NEXT screen or P for PREVIOUS screen."));
    ASSERT_TRUE(step(s, "N", 1, 8, "     Exercise 15.  "));
    // The second argument is the number of wrong answers: 1 here gives the 9 correct and 1 missed
    // checked below.
    ASSERT_TRUE(step(s, "N" + answer_keys(exercise_15_record, 1), 1, 24,
                     "       Type Z for a summary of your work on Exercise 15."));
    EXPECT_TRUE(has_text(s, 1, 23, "       Very good work!  You got 9 correct and only missed 1.",
                         black, blue));
    ASSERT_TRUE(step(s, "Z", 23, 24, next_page));
    EXPECT_TRUE(has_text(s, 40, 5, " 1.  x", black, blue));

    ASSERT_TRUE(step(s, "N", 1, 8, "     Exercise 16.  "));
    ASSERT_TRUE(step(s, "N" + answer_keys(exercise_16_record), 1, 24,
                     "       Type Z for a summary of your work on Exercise 16."));
    EXPECT_TRUE(has_text(s, 1, 23, "       That is excellent work.  You got all 15 correct."));
    // Lower-case z, and n further down, check that the prompts take either case.
    ASSERT_TRUE(step(s, "z", 23, 24, next_page));
    EXPECT_TRUE(has_text(s, 1, 7, "          3.  outside my window", 15, blue));

    // Row 25 here, while the summary being left has the same prompt on row 24. The wait therefore
    // cannot be met by the old screen.
    ASSERT_TRUE(step(s, "N", 23, 25, next_page));
    EXPECT_EQ(s.cursor_row(), 25);
    // The adjacent literals join into "nPAAPA": n answers the page's prompt, and the five letters
    // after it are typed ahead for what follows. The next step does the same with C.
    ASSERT_TRUE(step(s, "n" "PAAPA", 29, 22, "     Type C to CONTINUE.     "));
    ASSERT_TRUE(step(s, "C" "PAPPA", 30, 24, "I for Index.  "));
    EXPECT_TRUE(has_text(s, 30, 24, "I for Index.  ", green, blue));

    std::string last = s.text();
    // N, Enter and space in turn; after the output has gone quiet the screen must be exactly the
    // one saved.
    s.send("N\r ");
    s.settle();
    EXPECT_EQ(s.text(), last) << "only I leaves Exercise 17";
    ASSERT_TRUE(step(s, "I", 28, 4, contents));

    s.send("J");
    std::optional<int> status = s.wait_exit();
    // Must be an ASSERT: reading an empty optional on the next lines would be undefined. The value
    // is a raw wait status, so 0 means both a normal end and exit code 0.
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << e2e::describe_status(*status);
}

// K, L and M through their prompts, then Extra Exercise 16 again at each
// boundary score of the fifteen-item ladder.
TEST(PrepositionChainInTerminal, ExtraExercisesAndLadderBoundaries)
{
    Session s = start_preposition();
    ASSERT_TRUE(s.wait_for_text(28, 4, contents, title_and_pause_ms)) << s.text();

    ASSERT_TRUE(step(s, "K", 1, 8, "     Extra Exercise 16.  "));
    // The prompt is spread over rows 18, 20 and 22. Waiting for its last part, and for the quiet
    // that follows, lets the two checks below read a finished screen.
    ASSERT_TRUE(step(s, "N" + answer_keys(extra_exercise_16_record) + "Z", 58, 22, "or I for INDEX. "));
    EXPECT_TRUE(has_text(s, 58, 18, "When you are ready, ", green, blue));
    EXPECT_TRUE(has_text(s, 58, 20, "type N for NEXT screen ", green, blue));
    ASSERT_TRUE(step(s, "N", 1, 8, "     Extra Exercise 17.  "));
    ASSERT_TRUE(step(s, "N" + answer_keys(extra_exercise_17_record) + "Z", 21, 23, "or I for INDEX. "));
    EXPECT_TRUE(has_text(s, 21, 22, "When you are ready, type N for NEXT screen ", green, blue));
    ASSERT_TRUE(step(s, "N", 1, 8, "     Extra Exercise 18.  "));
    ASSERT_TRUE(step(s, "N" + answer_keys(extra_exercise_18_record) + "Z", 21, 24,
                     "When you are ready, type I for INDEX."));
    EXPECT_TRUE(has_text(s, 40, 19, "15.  like his father", black, blue));
    std::string last = s.text();
    s.send("N");
    s.settle();
    EXPECT_EQ(s.text(), last) << "only I leaves Extra Exercise 18";
    ASSERT_TRUE(step(s, "i", 28, 4, contents));

    // Each round starts and ends at the contents, so the scores do not depend on one another. The
    // trace puts the score into any failure message.
    for (const auto& c : extra_16_ladder) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        ASSERT_TRUE(step(s, "K", 1, 8, "     Extra Exercise 16.  "));
        // Turns a score into a number of misses out of fifteen: a score of 14 asks for 1 wrong
        // answer, a score of 15 for none.
        ASSERT_TRUE(step(s, "N" + answer_keys(extra_exercise_16_record, 15 - c.score), 1, 25,
                         "       Type Z for a summary of your work on Extra Exercise 16."));
        // row_text gives the full width of the screen, so the padded comparison also catches
        // leftovers to the right of the message.
        EXPECT_EQ(s.row_text(22), padded(c.row_22));
        EXPECT_EQ(s.row_text(23), padded(c.row_23));
        EXPECT_TRUE(has_text(s, 1, 22, c.row_22, black, blue));
        ASSERT_TRUE(step(s, "Z", 58, 22, "or I for INDEX. "));
        ASSERT_TRUE(step(s, "I", 28, 4, contents));
    }
}

// A parent that ignores SIGCHLD: the print child's end is still waited for,
// so a print that went through is not reported as failed.
TEST(PrintInTerminal, ChildSignalIgnoredByTheParent)
{
    const char* jobs_dir = std::getenv("PRINT_JOBS_DIR");
    if (!jobs_dir)
        GTEST_SKIP() << "no print queue";
    // An ignored signal stays ignored across exec, so the program really starts this way. With
    // SIGCHLD ignored the kernel discards a child's status, and waitpid fails with ECHILD once the
    // child has ended.
    Session s = start_preposition({SIGCHLD});
    ASSERT_TRUE(s.wait_for_text(28, 4, contents, title_and_pause_ms)) << s.text();
    // The same path as in the first test, typed ahead: A from the contents, N at three prompts,
    // the exercise's keys, then Z.
    ASSERT_TRUE(step(s, "ANNN" + exercise_14_keys() + "Z", 11, 23, "To return to INDEX, type I.  "));
    std::string view = s.text();
    // Remembers where the output stood before P, so the search below covers just what printing
    // caused.
    std::size_t mark = s.output().size();
    s.send("P");
    ASSERT_EQ(print_jobs(jobs_dir, 1).size(), 1u) << "no print job arrived";
    // A longer quiet than the default 150 ms, to give a late failure message time to appear.
    s.settle(500);
    // Searches the raw output, which still holds a message that was drawn and then painted over.
    // The screen comparison below would miss that.
    EXPECT_EQ(s.output().find("Printer not ready", mark), std::string::npos);
    EXPECT_EQ(s.text(), view);
}

}  // namespace
