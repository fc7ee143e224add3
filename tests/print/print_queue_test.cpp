// Printing the sentences of a fill-in exercise through a real print
// scheduler. Run by with_print_queue.sh, which starts a private scheduler
// with one default queue whose jobs land as files in $PRINT_JOBS_DIR.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <cups/cups.h>

#include "printing/printer.h"
#include "exercise/exercise.h"
#include "fill_in_fixture.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;
using test::fill_in::listing;
using test::fill_in::sentences;

using enum ConsoleColour;

constexpr TextRun directions[] = {{Role::text, "Fill in the blanks.\n"}};

constexpr FillInExercise exercise = {
    .title = "     Exercise 9.  ",
    .directions = directions,
    .continue_line = "          If you understand what to do, type N for NEXT screen.  ",
    .sentences = sentences,
};

// Up to the sentence view: the words, one of them empty, then Z.
const std::string to_the_view = test::fill_in::word_keys() + "Z";

constexpr std::string_view notice = "Printer not ready - nothing was printed.";

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path jobs_dir() { return env("PRINT_JOBS_DIR"); }

std::set<std::string> job_files()
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(jobs_dir())) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("job-"))
            names.insert(name);
    }
    return names;
}

// The jobs that land after `before`; waits until `count` of them are there
// or a generous while has passed.
std::vector<std::string> new_jobs(const std::set<std::string>& before, std::size_t count)
{
    std::vector<std::string> found;
    for (int tries = 0; tries < 300; ++tries) {
        found.clear();
        for (const std::string& name : job_files())
            if (!before.contains(name))
                found.push_back(name);
        if (found.size() >= count)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return found;
}

std::string contents(const std::string& job)
{
    std::ifstream in(jobs_dir() / job, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void queue_command(const std::string& tool)
{
    std::string command = tool + " \"$PRINT_QUEUE\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Sends the process's standard output and error output to a file while it
// lives, so a test can see whether anything reached the terminal.
class OutputCapture {
public:
    OutputCapture()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        std::FILE* file = std::tmpfile();
        fd_ = dup(fileno(file));
        std::fclose(file);
        saved_out_ = dup(STDOUT_FILENO);
        saved_err_ = dup(STDERR_FILENO);
        dup2(fd_, STDOUT_FILENO);
        dup2(fd_, STDERR_FILENO);
    }
    // Restores the outputs and returns what was written meanwhile.
    std::string finish()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(saved_out_, STDOUT_FILENO);
        dup2(saved_err_, STDERR_FILENO);
        close(saved_out_);
        close(saved_err_);
        std::string text;
        char buffer[512];
        lseek(fd_, 0, SEEK_SET);
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        close(fd_);
        return text;
    }

private:
    int fd_, saved_out_, saved_err_;
};

// Names another scheduler in CUPS_SERVER for one test, and makes libcups
// read the environment again, as a freshly started program would.
class OtherScheduler {
public:
    explicit OtherScheduler(const std::string& server) : saved_(env("CUPS_SERVER"))
    {
        setenv("CUPS_SERVER", server.c_str(), 1);
        cupsSetServer(nullptr);
    }
    ~OtherScheduler()
    {
        setenv("CUPS_SERVER", saved_.c_str(), 1);
        cupsSetServer(nullptr);
    }

private:
    std::string saved_;
};

struct Outcome {
    std::vector<Screen> screens;  // element p: the screen before key p was read
    int ending_key = 0;
    bool ended = false;  // keys ran out before the run returned
    std::string output;  // what reached standard output and error output
};

// The scripted back end with the real print path in place of the recording one.
struct PrintingBackend : ScriptedBackend {
    bool print(const Screen&, const char* data, std::size_t size) override
    {
        return print_to_default_queue(data, size);
    }
};

// Runs the exercise on it.
Outcome run(std::string_view view_keys)
{
    std::string keys = to_the_view + std::string(view_keys);
    PrintingBackend backend;
    backend.type(keys);
    Console con(backend);
    con.set_background(ConsoleColour::blue);

    Outcome o;
    test::ScreenLog log(backend);
    OutputCapture capture;
    test::run_until_end([&] { o.ending_key = run_fill_in_exercise(con, exercise); }, &o.ended);
    o.output = capture.finish();
    o.screens = log.screens;
    return o;
}

// The view screen right after the first key of the view was read.
const Screen& after_first_view_key(const Outcome& o) { return o.screens[to_the_view.size() + 1]; }

bool notice_shown(const Screen& s) { return test::text_at(s, 11, 25, static_cast<int>(notice.size())) == notice; }

class PrintQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(env("CUPS_SERVER").empty()) << "run me through with_print_queue.sh";
        ASSERT_FALSE(jobs_dir().empty());
        before_ = job_files();
    }
    std::set<std::string> before_;
};

TEST_F(PrintQueue, EachPHandsOverOneJobWithTheListingByteForByte)
{
    Outcome o = run("PPN");
    EXPECT_FALSE(o.ended);
    EXPECT_EQ(o.ending_key, 'N');
    EXPECT_EQ(o.output, "");
    EXPECT_FALSE(notice_shown(after_first_view_key(o)));

    std::vector<std::string> jobs = new_jobs(before_, 2);
    ASSERT_EQ(jobs.size(), 2u);
    for (const std::string& job : jobs)
        EXPECT_EQ(contents(job), listing) << job;
}

TEST_F(PrintQueue, RejectingQueueShowsTheNoticeAndTheKeysGoOn)
{
    queue_command("cupsreject");
    Outcome o = run("PxPi");
    queue_command("cupsaccept");

    EXPECT_FALSE(o.ended);
    EXPECT_EQ(o.ending_key, 'i');
    EXPECT_EQ(o.output, "");
    const Screen& view = o.screens[to_the_view.size()];
    const Screen& failed = after_first_view_key(o);
    EXPECT_TRUE(test::has_text(failed, 11, 25, notice, green, red));
    EXPECT_EQ(failed.text().substr(0, 81 * 24), view.text().substr(0, 81 * 24));
    EXPECT_EQ(failed.cursor_column(), view.cursor_column());
    EXPECT_EQ(failed.cursor_row(), view.cursor_row());
    EXPECT_EQ(o.screens[to_the_view.size() + 2].text(), view.text());  // cleared by x
    EXPECT_TRUE(notice_shown(o.screens[to_the_view.size() + 3]));       // the second P

    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(job_files(), before_);
}

TEST_F(PrintQueue, StoppedQueueHoldsTheJobWithoutANotice)
{
    queue_command("cupsdisable");
    Outcome o = run("PN");
    EXPECT_FALSE(notice_shown(after_first_view_key(o)));
    EXPECT_EQ(o.output, "");
    queue_command("cupsenable");

    std::vector<std::string> jobs = new_jobs(before_, 1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(contents(jobs[0]), listing);
}

TEST_F(PrintQueue, UnknownDefaultDestinationShowsTheNotice)
{
    std::string saved = env("LPDEST");
    setenv("LPDEST", "no-such-queue", 1);
    Outcome o = run("PN");
    unsetenv("LPDEST");

    EXPECT_TRUE(notice_shown(after_first_view_key(o)));
    EXPECT_EQ(o.ending_key, 'N');
    EXPECT_EQ(o.output, "");
    EXPECT_EQ(job_files(), before_);
}

TEST_F(PrintQueue, NoSchedulerShowsTheNotice)
{
    OtherScheduler none((jobs_dir() / "nobody-listens.sock").string());
    Outcome o = run("PxN");
    EXPECT_FALSE(o.ended);
    EXPECT_EQ(o.ending_key, 'N');
    EXPECT_EQ(o.output, "");
    EXPECT_TRUE(notice_shown(after_first_view_key(o)));
    EXPECT_FALSE(notice_shown(o.screens[to_the_view.size() + 2]));
}

// A scheduler that takes the connection but never answers: the print gives
// up after its time-out instead of freezing the screen.
TEST_F(PrintQueue, SilentSchedulerIsGivenUpOn)
{
    fs::path path = jobs_dir() / "silent.sock";
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);

    OtherScheduler silent(path.string());
    Outcome o = run("PN");
    close(listener);
    fs::remove(path);

    EXPECT_FALSE(o.ended);
    EXPECT_EQ(o.ending_key, 'N');
    EXPECT_EQ(o.output, "");
    EXPECT_TRUE(notice_shown(after_first_view_key(o)));
}

}  // namespace
