// The terminal session of the built programs in a pseudo-terminal: Alt with a
// letter, every signal that ends the program, stop and continue under a job
// control shell, a start in the background, hang-ups in every wait, output
// that the terminal does not take, a print to a scheduler that hardly
// answers, Enter as CR LF and keys whose bytes come apart, a terminal's
// string replies, resize signals of an unchanged size, inherited modes
// and signal masks, terminal descriptions whose strings take text, and the
// exit on a terminal without colours.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/clock.h"
#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace {

using e2e::has_text;
using e2e::modes_restored;
using e2e::Options;
using e2e::screen_given_back;
using e2e::Session;

constexpr int title_and_pause_ms = 15000;
constexpr const char* next_page_prompt = "Type N for NEXT page;  I for INDEX.  ";

Options interjection()
{
    Options o;
    o.program = INTERJECTION_PATH;
    return o;
}

bool wait_for_title(Session& s) { return s.wait_for_text(5, 4, "***************"); }

bool wait_for_contents(Session& s) { return s.wait_for_text(28, 4, "Table of Contents", title_and_pause_ms); }

std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process state letter of /proc/<pid>/stat: R, S, T (stopped) ...
char process_state(pid_t pid)
{
    std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    std::size_t paren = stat.rfind(')');
    return paren == std::string::npos || paren + 2 >= stat.size() ? '?' : stat[paren + 2];
}

// Clock ticks of CPU time the process has used (user and system).
long cpu_ticks(pid_t pid)
{
    std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    std::size_t paren = stat.rfind(')');
    if (paren == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(paren + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

bool wait_for_state(pid_t pid, char state, int timeout_ms = 5000)
{
    for (long long end = now_ms() + timeout_ms; now_ms() < end;) {
        if (process_state(pid) == state)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A test name for a signal: "USR1", "RTMIN+1".
std::string signal_name(const ::testing::TestParamInfo<int>& info)
{
    if (info.param >= SIGRTMIN)
        return "RTMIN_" + std::to_string(info.param - SIGRTMIN);
    const char* name = sigabbrev_np(info.param);
    return name ? name : std::to_string(info.param);
}

// ---- Alt with a letter ----

TEST(AltKeys, AltWithAnAcceptedLetterDoesNothingAndThePlainKeyStillWorks)
{
    Session s(interjection());
    ASSERT_TRUE(wait_for_contents(s));
    std::string contents = s.text();
    // H starts the main menu, I leaves: with Alt held, neither.
    for (const char* key : {"\x1bh", "\x1bH", "\x1bi", "\x1bI", "\x1b" "a"})
        s.send(key);
    s.settle(300);
    ASSERT_TRUE(s.running());
    EXPECT_EQ(s.text(), contents);

    s.send("a");
    ASSERT_TRUE(s.wait_for_text(23, 24, next_page_prompt)) << s.text();
    std::string page = s.text();
    for (const char* key : {"\x1bn", "\x1bN", "\x1bi"})
        s.send(key);
    s.settle(300);
    EXPECT_EQ(s.text(), page);
    s.send("n");
    EXPECT_TRUE(s.wait_for_text(10, 8, "Exercise 21.")) << s.text();
}

// Alt with Backspace as the terminals send it (ESC DEL, ESC BS, xterm's
// eight-bit meta) erases nothing of an answer; Backspace itself still does.
TEST(AltKeys, AltWithBackspaceErasesNothingAtAnAnswerPrompt)
{
    Session s(interjection());
    ASSERT_TRUE(wait_for_contents(s));
    s.send("A");
    ASSERT_TRUE(s.wait_for_text(23, 24, next_page_prompt)) << s.text();
    s.send("NN");
    s.settle(300);
    s.send("ab");
    s.settle(200);
    const std::string typed = s.text();
    for (const char* key : {"\x1b\x7f", "\x1b\b", "\x88", "\xff"}) {
        s.send(key);
        s.settle(200);
        EXPECT_EQ(s.text(), typed) << testing::PrintToString(key);
    }
    s.send("\x7f");
    s.settle(200);
    EXPECT_NE(s.text(), typed) << "Backspace erased nothing";
}

// ---- Every signal whose default action ends the process ----

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, RestoresTheTerminalThenDiesOfIt)
{
    Session s(interjection());
    ASSERT_TRUE(wait_for_title(s));  // during the title's pause
    std::size_t mark = s.output().size();
    s.signal(GetParam());
    auto status = s.wait_exit(3000);
    ASSERT_TRUE(status.has_value()) << "still running";
    ASSERT_TRUE(WIFSIGNALED(*status)) << e2e::describe_status(*status);
    EXPECT_EQ(WTERMSIG(*status), GetParam());
    EXPECT_TRUE(modes_restored(s));
    EXPECT_TRUE(screen_given_back(s, mark));
    EXPECT_NE(s.output().find("\x1b[?1l", mark), std::string::npos) << "keypad left on";
}

INSTANTIATE_TEST_SUITE_P(All, EndingSignal,
                         ::testing::Values(SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU, SIGXFSZ, SIGTRAP,
                                           SIGSYS, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGRTMIN + 1),
                         signal_name);

TEST(EndingSignal, IgnoredAtStartStaysIgnored)
{
    Options o = interjection();
    o.ignored_signals = {SIGUSR1, SIGPIPE};
    Session s(o);
    ASSERT_TRUE(wait_for_contents(s));
    s.signal(SIGUSR1);
    s.signal(SIGPIPE);
    s.settle(300);
    ASSERT_TRUE(s.running());
    s.send("g");
    EXPECT_TRUE(s.wait_for_text_anywhere("The following is a list of footnotes.")) << s.text();
}

// ---- Stop and continue under a job control shell ----

// The process ids of `pid`'s children.
std::vector<pid_t> children(pid_t pid)
{
    std::string p = std::to_string(pid);
    std::istringstream in(read_file("/proc/" + p + "/task/" + p + "/children"));
    std::vector<pid_t> found;
    for (pid_t child; in >> child;)
        found.push_back(child);
    return found;
}

// An interactive shell with job control, prompting "$ ".
Options job_control_shell()
{
    Options o;
    o.program = "/bin/bash";
    o.args = {"--norc", "--noprofile", "--noediting", "-i"};
    o.env = {{"PS1", "$ "}, {"HISTFILE", "/dev/null"}};
    return o;
}

class JobControl : public ::testing::TestWithParam<int> {};

TEST_P(JobControl, StopGivesTheTerminalBackAndFgTakesItAgainAndRepaints)
{
    const int sig = GetParam();
    Session s(job_control_shell());
    ASSERT_TRUE(s.wait_for_text(1, 1, "$ ")) << s.text();
    s.send(std::string(INTERJECTION_PATH) + "\r");
    ASSERT_TRUE(wait_for_contents(s));
    std::vector<pid_t> kids = children(s.pid());
    ASSERT_EQ(kids.size(), 1u);
    const pid_t program = kids[0];
    const std::string contents = s.text();

    std::size_t mark = s.output().size();
    kill(program, sig);
    ASSERT_TRUE(wait_for_state(program, 'T'));
    ASSERT_TRUE(s.wait_for_text_anywhere("Stopped")) << s.text();
    EXPECT_TRUE(modes_restored(s));
    if (sig != SIGSTOP) {  // caught: the terminal was given back before the stop
        EXPECT_TRUE(screen_given_back(s, mark));
    } else {
        // Continued in the background: it waits, stopped, for the foreground
        // and leaves the shell's screen alone.
        kill(program, SIGCONT);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        s.settle();
        EXPECT_EQ(process_state(program), 'T');
        EXPECT_NE(s.text(), contents);
        EXPECT_TRUE(modes_restored(s));
    }

    s.send("fg\r");
    ASSERT_TRUE(s.wait_until([&] { return s.text() == contents; }, 5000)) << s.text();
    EXPECT_EQ(s.cursor_column(), 56);
    EXPECT_EQ(s.cursor_row(), 22);
    termios modes = s.modes();
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw modes not taken again";
    s.send("g");
    EXPECT_TRUE(s.wait_for_text_anywhere("The following is a list of footnotes.")) << s.text();
    kill(program, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Stops, JobControl, ::testing::Values(SIGTSTP, SIGTTIN, SIGTTOU, SIGSTOP),
                         signal_name);

TEST(JobControl, CtrlZIsAnOrdinaryKey)
{
    Session s(interjection());
    ASSERT_TRUE(wait_for_contents(s));
    std::string contents = s.text();
    s.send("\x1a");
    s.settle(300);
    EXPECT_NE(process_state(s.pid()), 'T');
    EXPECT_EQ(s.text(), contents);
}

// Started in the background (`&`, or `bg` after a stop), with background
// output allowed or stopped (stty -tostop, tostop): nothing reaches the
// shell's screen, the program waits stopped using no CPU, and one `fg`
// shows its screen.
struct Background {
    const char* name;
    bool tostop;
    bool by_bg;  // started in the foreground, stopped, then `bg`
};

void PrintTo(const Background& b, std::ostream* out) { *out << b.name; }

class StartedInBackground : public ::testing::TestWithParam<Background> {};

// Kills the process when the test ends, however it ends: a job of the shell
// outlives the shell's terminal.
struct KillAtEnd {
    pid_t pid = -1;
    ~KillAtEnd()
    {
        if (pid > 0)
            kill(pid, SIGKILL);
    }
};

TEST_P(StartedInBackground, DrawsNothingAndWaitsStoppedUntilOneFg)
{
    const Background& b = GetParam();
    Session s(job_control_shell());
    ASSERT_TRUE(s.wait_for_text(1, 1, "$ ")) << s.text();
    std::string stty = b.tostop ? "stty tostop; " : "stty -tostop; ";
    std::size_t mark = s.output().size();
    pid_t program = -1;
    KillAtEnd guard;
    // The shell's child once it runs the program (not stty, nor the shell
    // forked to start it).
    auto started = [&] {
        for (pid_t child : children(s.pid())) {
            std::error_code error;
            auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(child) + "/exe", error);
            if (!error && std::filesystem::equivalent(exe, INTERJECTION_PATH, error))
                program = guard.pid = child;
        }
        return program > 0;
    };
    if (b.by_bg) {
        s.send(stty + INTERJECTION_PATH + "\r");
        ASSERT_TRUE(wait_for_title(s));
        ASSERT_TRUE(started());
        kill(program, SIGTSTP);
        ASSERT_TRUE(wait_for_state(program, 'T'));
        ASSERT_TRUE(s.wait_for_text_anywhere("Stopped")) << s.text();
        mark = s.output().size();
        s.send("bg\r");
    } else {
        s.send(stty + INTERJECTION_PATH + " &\r");
        ASSERT_TRUE(s.wait_until(started, 5000));
    }
    // Continued by bg, it may run a moment before it stops again.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(wait_for_state(program, 'T')) << "state " << process_state(program);
    s.settle(300);
    long ticks = cpu_ticks(program);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(process_state(program), 'T');
    EXPECT_LE(cpu_ticks(program) - ticks, 1) << "CPU used while waiting";
    EXPECT_EQ(s.output().find('\x1b', mark), std::string::npos)
        << "wrote to the shell's screen: " << ::testing::PrintToString(s.output().substr(mark));
    EXPECT_TRUE(modes_restored(s));

    mark = s.output().size();
    s.send("fg\r");
    ASSERT_TRUE(s.wait_until([&] { return s.output().find("\x1b[?1049h", mark) != std::string::npos; }, 3000))
        << "no screen after fg";
    ASSERT_TRUE(wait_for_title(s)) << s.text();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NE(process_state(program), 'T') << "stopped again after fg";
    EXPECT_EQ(s.modes().c_lflag & (ICANON | ECHO), 0u) << "raw modes not taken";
}

INSTANTIATE_TEST_SUITE_P(Jobs, StartedInBackground,
                         ::testing::Values(Background{"ampersand_tostop", true, false},
                                           Background{"ampersand_no_tostop", false, false},
                                           Background{"bg_tostop", true, true},
                                           Background{"bg_no_tostop", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A closed terminal in every wait ----

struct ClosedIn {
    const char* name;
    int columns;
    bool at_title;  // during the title's pause rather than at a prompt
};

void PrintTo(const ClosedIn& c, std::ostream* out) { *out << c.name; }

class HangUp : public ::testing::TestWithParam<ClosedIn> {};

TEST_P(HangUp, EndsWithStatusOneAndOneLine)
{
    // Hang-ups ignored, as under nohup: only the terminal itself tells.
    e2e::TempDir dir;
    Options o = interjection();
    o.columns = GetParam().columns;
    o.ignored_signals = {SIGHUP};
    o.stderr_path = dir.path() + "/stderr";
    Session s(o);
    if (GetParam().at_title) {
        ASSERT_TRUE(wait_for_title(s));
    } else {
        ASSERT_TRUE(s.wait_for_text_anywhere("80 columns")) << s.text();
    }
    s.hang_up();
    auto status = s.wait_exit(3000);
    ASSERT_TRUE(status.has_value()) << "still running after its terminal closed";
    EXPECT_EQ(e2e::describe_status(*status), "exit 1");
    std::string errors = read_file(o.stderr_path);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("no more input"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(Waits, HangUp,
                         ::testing::Values(ClosedIn{"too_small_notice", 70, false},
                                           ClosedIn{"title_pause", 80, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Output the terminal does not take ----

TEST(BlockedOutput, TerminationSignalStillEndsTheProgram)
{
    Session s(interjection());
    ASSERT_TRUE(wait_for_contents(s));
    // Every resize repaints the whole grid; nothing is read from here on, so
    // the terminal's buffer fills and the program's writes block.
    for (int i = 0; i < 400; ++i) {
        s.resize(i % 2 ? 81 : 80, 25);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(s.running());
    EXPECT_EQ(process_state(s.pid()), 'S');
    s.signal(SIGTERM);
    bool ended = false;
    for (long long end = now_ms() + 3000; now_ms() < end && !ended;) {
        ended = !s.running();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(ended) << "the blocked output held SIGTERM back";
    auto status = s.wait_exit(1000);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << e2e::describe_status(*status);
    EXPECT_TRUE(modes_restored(s));
}

// ---- Resize signals ----

// A resize signal whose size is unchanged (some terminals send one on focus)
// writes nothing; a real change of size still repaints.
TEST(Resize, SignalWithTheSizeUnchangedWritesNothing)
{
    Session s(interjection());
    ASSERT_TRUE(wait_for_contents(s));
    s.settle(200);
    const std::size_t before = s.output().size();
    for (int i = 0; i < 3; ++i)
        s.signal(SIGWINCH);
    s.settle(300);
    EXPECT_EQ(s.output().size(), before) << s.output().substr(before);
    s.resize(90, 30);
    s.settle(300);
    EXPECT_GT(s.output().size(), before + 1000) << "a change of size did not repaint";
    EXPECT_TRUE(has_text(s, 28, 4, "Table of Contents", 0, 4));
}

// ---- A print to a scheduler that answers one byte every 2 s ----

// Listens on 127.0.0.1; on every connection it sends the start of a reply one
// byte at a time, every 2 s, and notes when the other side closed.
class SlowScheduler {
public:
    SlowScheduler()
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 4) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~SlowScheduler()
    {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::string server() const { return "127.0.0.1:" + std::to_string(port_); }
    bool connected() const { return connected_; }
    // When the client closed the connection (ms, this file's clock); 0 while open.
    long long closed_at() const { return closed_at_; }

private:
    void serve()
    {
        int connection = -1;
        while (!stop_ && connection < 0) {
            pollfd fd {listener_, POLLIN, 0};
            if (poll(&fd, 1, 50) > 0)
                connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        }
        if (connection < 0)
            return;
        connected_ = true;
        static constexpr std::string_view reply = "HTTP/1.1 200 OK\r\nX-Slow: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
        std::size_t sent = 0;
        long long next = now_ms() + 2000;
        char buffer[4096];
        while (!stop_) {
            pollfd fd {connection, POLLIN, 0};
            if (poll(&fd, 1, 50) > 0 && recv(connection, buffer, sizeof buffer, 0) <= 0) {
                closed_at_ = now_ms();
                break;
            }
            if (now_ms() >= next && sent < reply.size()) {
                send(connection, reply.data() + sent++, 1, MSG_NOSIGNAL);
                next += 2000;
            }
        }
        close(connection);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> connected_ = false;
    std::atomic<long long> closed_at_ = 0;
};

// Exercise 22's sentence view, where P prints.
void to_the_sentence_view(Session& s)
{
    ASSERT_TRUE(wait_for_contents(s));
    s.send("c");
    ASSERT_TRUE(s.wait_for_text(6, 3, "Exercise 22.")) << s.text();
    std::string words = "N";
    for (int i = 0; i < 10; ++i)
        words += "Oh\r";
    s.send(words + "Z");
    ASSERT_TRUE(s.wait_for_text(11, 23, "To return to INDEX, type I.  ")) << s.text();
}

TEST(SlowPrint, NoticeWithinAboutSixSecondsAndKeysTypedMeanwhileStayPending)
{
    SlowScheduler scheduler;
    Options o = interjection();
    o.env = {{"CUPS_SERVER", scheduler.server()}};
    Session s(o);
    to_the_sentence_view(s);
    std::size_t mark = s.output().size();
    long long start = now_ms();
    s.send("P");
    ASSERT_TRUE(s.wait_until([&] { return scheduler.connected(); }, 3000));
    s.send("i");  // typed during the print: answers the view once it is over
    ASSERT_TRUE(s.wait_for_text(28, 4, "Table of Contents", 15000)) << s.text();
    long long took = now_ms() - start;
    EXPECT_LT(took, 8000) << "the print held the screen for " << took << " ms";
    EXPECT_GT(took, 4000) << "given up on sooner than expected";
    EXPECT_NE(s.output().find("Printer not ready - nothing was printed.", mark), std::string::npos);
    EXPECT_TRUE(s.wait_until([&] { return scheduler.closed_at() != 0; }, 2000))
        << "the print child still holds its connection";
}

class SignalDuringPrint : public ::testing::TestWithParam<int> {};

TEST_P(SignalDuringPrint, EndsTheChildAndTheProgramAtOnce)
{
    SlowScheduler scheduler;
    Options o = interjection();
    o.env = {{"CUPS_SERVER", scheduler.server()}};
    Session s(o);
    to_the_sentence_view(s);
    s.send("P");
    ASSERT_TRUE(s.wait_until([&] { return scheduler.connected(); }, 3000));
    long long start = now_ms();
    s.signal(GetParam());
    auto status = s.wait_exit(2000);
    ASSERT_TRUE(status.has_value()) << "the print held the signal back";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam()) << e2e::describe_status(*status);
    EXPECT_TRUE(modes_restored(s));
    EXPECT_TRUE(s.wait_until([&] { return scheduler.closed_at() != 0; }, 1000));
    EXPECT_LT(scheduler.closed_at() - start, 1500) << "the print child was left running";
}

INSTANTIATE_TEST_SUITE_P(FromOutside, SignalDuringPrint, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         signal_name);

TEST(SlowPrint, HangUpEndsTheChildAndTheProgram)
{
    SlowScheduler scheduler;
    e2e::TempDir dir;
    Options o = interjection();
    o.env = {{"CUPS_SERVER", scheduler.server()}};
    o.ignored_signals = {SIGHUP};
    o.stderr_path = dir.path() + "/stderr";
    Session s(o);
    to_the_sentence_view(s);
    s.send("P");
    ASSERT_TRUE(s.wait_until([&] { return scheduler.connected(); }, 3000));
    s.hang_up();
    auto status = s.wait_exit(2000);
    ASSERT_TRUE(status.has_value()) << "the print outlived its terminal";
    EXPECT_EQ(e2e::describe_status(*status), "exit 1");
    EXPECT_NE(read_file(o.stderr_path).find("no more input"), std::string::npos);
    EXPECT_TRUE(s.wait_until([&] { return scheduler.closed_at() != 0; }, 1000));
}

// ---- Keys as lines and remote logins send them ----

// Exercise 22's ten blanks each answered "Oh" and ended by `enter`, then
// its sentence view; the sessions are started at once, so their titles'
// pauses run side by side.
std::vector<std::string> sentence_views(const std::vector<std::string>& enters)
{
    std::vector<std::unique_ptr<Session>> sessions;
    for (std::size_t i = 0; i < enters.size(); ++i) {
        sessions.push_back(std::make_unique<Session>(interjection()));
        sessions.back()->send("c");
    }
    std::vector<std::string> views;
    for (std::size_t i = 0; i < enters.size(); ++i) {
        Session& s = *sessions[i];
        if (!s.wait_for_text(6, 3, "Exercise 22.", title_and_pause_ms)) {
            views.push_back("no Exercise 22\n" + s.text());
            continue;
        }
        std::string keys = "N";
        for (int blank = 0; blank < 10; ++blank)
            keys += "Oh" + enters[i];
        s.send(keys + "Z");
        s.wait_for_text(11, 23, "To return to INDEX, type I.  ");
        views.push_back(s.text());
    }
    return views;
}

TEST(EnterKey, CarriageReturnWithLineFeedOrNulIsOneEnter)
{
    using namespace std::string_literals;
    std::vector<std::string> views = sentence_views({"\r", "\r\n", "\r\0"s});
    ASSERT_NE(views[0].find("To return to INDEX, type I."), std::string::npos) << views[0];
    EXPECT_EQ(views[1], views[0]) << "CR LF";
    EXPECT_EQ(views[2], views[0]) << "CR NUL";
}

// The bytes of a key split by a pause, as a remote login delivers them.
struct SplitKey {
    const char* what;
    std::string_view first;
    std::string_view rest;
};

TEST(SplitKeys, SequencePausedAfterItsIntroducerIsStillSwallowed)
{
    constexpr SplitKey cases[] = {
        {"left arrow after ESC [", "\x1b[", "D"},
        {"left arrow, application mode, after ESC O", "\x1bO", "D"},
        {"ctrl-left within its parameters", "\x1b[1;5", "D"},
        {"F5 within its parameters", "\x1b[1", "5~"},
        // The Escape key is given after 25 ms, and does nothing here; the
        // sequence is still whole.
        {"up arrow split after its ESC", "\x1b", "[A"},
        {"up arrow, application mode, split after its ESC", "\x1b", "OA"},
    };
    Session s(interjection());
    ASSERT_TRUE(wait_for_contents(s));
    const std::string contents = s.text();
    for (const SplitKey& c : cases) {
        s.send(c.first);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        s.send(c.rest);
        s.settle(200);
        EXPECT_EQ(s.text(), contents) << c.what;
    }
    // A lone Escape still counts as a key after the short delay: the letter
    // that follows it is a key of its own.
    s.send("\x1b");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    s.send("a");
    EXPECT_TRUE(s.wait_for_text(23, 24, next_page_prompt)) << s.text();
}

// The string replies a terminal sends to queries arrive as input: none of
// their letters open an entry (an "a" opens page 55), with either
// terminator, 7- or 8-bit introducers, and an 8-bit CSI arrow.
TEST(TerminalReplies, SwallowedWholeAtTheTableOfContents)
{
    const char* replies[] = {
        "\x1b]11;rgb:aaaa/aaaa/aaaa\x07",          // OSC colour, BEL
        "\x1b]4;1;rgb:aa/00/00\x1b\\",             // OSC colour, ST
        "\x1bP1+r636f6c6f7273=323536\x1b\\",      // DCS capability reply
        "\x1b_Ga=q;OK\x1b\\\x1b^a\x1b\\\x1bXa\x1b\\",  // APC, PM, SOS
        "\x9d" "11;rgb:aaaa/aaaa/aaaa\x9c",        // 8-bit OSC and ST
        "\x9b" "A\x9b" "1;5D",                     // 8-bit CSI keys
    };
    Session s(interjection());
    ASSERT_TRUE(wait_for_contents(s));
    const std::string contents = s.text();
    for (const char* reply : replies) {
        s.send(reply);
        s.settle(200);
        EXPECT_EQ(s.text(), contents) << testing::PrintToString(reply);
    }
    s.send("a");
    EXPECT_TRUE(s.wait_for_text(23, 24, next_page_prompt)) << s.text();
}

// A stray introducer holds the keys back for a second at most, however
// bytes keep coming: a letter after that second is a key again.
TEST(TerminalReplies, UnendedStringIsGivenUpAfterASecond)
{
    Session s(interjection());
    ASSERT_TRUE(wait_for_contents(s));
    const std::string contents = s.text();
    s.send("\x1b]");
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        s.send("b");
    }
    s.settle(200);
    EXPECT_EQ(s.text(), contents);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    s.send("a");
    EXPECT_TRUE(s.wait_for_text(23, 24, next_page_prompt)) << s.text();
}

// ---- Modes and masks left behind by whoever started it ----

struct InheritedMode {
    const char* name;
    tcflag_t iflag_on, oflag_on, oflag_off;
};

void PrintTo(const InheritedMode& m, std::ostream* out) { *out << m.name; }

class InheritedModes : public ::testing::TestWithParam<InheritedMode> {};

// The Table of Contents as a sane terminal shows it: text and cursor.
const std::pair<std::string, std::pair<int, int>>& sane_contents()
{
    static const auto shown = [] {
        Session s(interjection());
        EXPECT_TRUE(wait_for_contents(s));
        return std::pair{s.text(), std::pair{s.cursor_column(), s.cursor_row()}};
    }();
    return shown;
}

TEST_P(InheritedModes, ScreenAndKeysAsOnASaneTerminalAndModesGivenBack)
{
    const InheritedMode& m = GetParam();
    const auto& [text, cursor] = sane_contents();
    Options o = interjection();
    o.modes = [&](termios& t) {
        t.c_iflag |= m.iflag_on;
        t.c_oflag = (t.c_oflag | m.oflag_on) & ~m.oflag_off;
    };
    Session s(o);
    ASSERT_TRUE(wait_for_contents(s)) << s.text();
    EXPECT_EQ(s.text(), text);
    EXPECT_EQ(std::pair(s.cursor_column(), s.cursor_row()), cursor);
    termios running = s.modes();
    EXPECT_EQ(running.c_iflag & (ISTRIP | IUCLC | INLCR | IGNCR | ICRNL | IXON), 0u) << std::hex << running.c_iflag;
    EXPECT_EQ(running.c_oflag & (OCRNL | ONOCR | OLCUC), 0u) << std::hex << running.c_oflag;

    // A key with the high bit set is no letter; stripped, it would open C.
    s.send("\xc3\x84");
    s.settle(300);
    EXPECT_EQ(s.text(), text);
    s.send("i");
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(e2e::describe_status(*status), "exit 0");
    termios after = s.modes(), before = s.initial_modes();
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, InheritedModes,
    ::testing::Values(InheritedMode{"istrip", ISTRIP, 0, 0}, InheritedMode{"iuclc", IUCLC, 0, 0},
                      InheritedMode{"inlcr_igncr", INLCR | IGNCR, 0, 0}, InheritedMode{"ocrnl", 0, OCRNL, 0},
                      InheritedMode{"onocr", 0, ONOCR, 0}, InheritedMode{"olcuc", 0, OLCUC, 0},
                      InheritedMode{"no_onlcr", 0, 0, ONLCR}, InheritedMode{"no_opost", 0, 0, OPOST}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InheritedMask, BlockedSignalsAreHandledAsEver)
{
    Options o = interjection();
    o.columns = 70;
    o.blocked_signals = {SIGWINCH, SIGTERM, SIGINT, SIGHUP, SIGTSTP, SIGCONT, SIGCHLD, SIGUSR1, SIGSEGV};
    Session s(o);
    ASSERT_TRUE(s.wait_for_text_anywhere("80 columns")) << s.text();
    s.resize(80, 25);
    ASSERT_TRUE(s.wait_until([&] { return s.text().find("80 columns") == std::string::npos; }, 3000))
        << "the resize went unnoticed\n" << s.text();
    s.signal(SIGTERM);
    auto status = s.wait_exit(3000);
    ASSERT_TRUE(status.has_value()) << "SIGTERM did not act";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << e2e::describe_status(*status);
    EXPECT_TRUE(modes_restored(s));
}

// ---- Terminal descriptions whose strings take text parameters ----

struct HostileEntry {
    const char* name;
    const char* strings;  // terminfo capabilities over xterm-256color's
    const char* refusal;  // the line, or null where the program runs
};

void PrintTo(const HostileEntry& e, std::ostream* out) { *out << e.name; }

class HostileTerminfo : public ::testing::TestWithParam<HostileEntry> {};

// Compiled by tic into a private folder, named by TERMINFO.
TEST_P(HostileTerminfo, RefusedInOneLineOrRunsWithoutThatString)
{
    const HostileEntry& e = GetParam();
    const auto& [text, cursor] = sane_contents();
    e2e::TempDir dir;
    const std::string name = std::string("tutorial-hostile-") + e.name;
    std::ofstream(dir.path() + "/entry.src")
        << name << "|a terminal whose strings take text,\n\t" << e.strings << ", use=xterm-256color,\n";
    std::string tic = "tic -x -o " + dir.path() + "/db " + dir.path() + "/entry.src 2>/dev/null";
    ASSERT_EQ(std::system(tic.c_str()), 0) << tic;

    Options o = interjection();
    o.term = name;
    o.env = {{"TERMINFO", dir.path() + "/db"}};
    Session s(o);
    if (e.refusal) {
        auto status = s.wait_exit(3000);
        ASSERT_TRUE(status.has_value()) << "not refused at once";
        EXPECT_EQ(e2e::describe_status(*status), "exit 2");
        const std::string& out = s.output();
        EXPECT_NE(out.find(e.refusal), std::string::npos) << out;
        EXPECT_EQ(out.find('\x1b'), std::string::npos) << "drew on the terminal: " << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        return;
    }
    ASSERT_TRUE(wait_for_contents(s)) << s.text();
    EXPECT_EQ(s.text(), text);
    EXPECT_TRUE(has_text(s, 28, 6, "Page 55   - Interjections defined     ", 15, 4));
    s.send("i");
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(e2e::describe_status(*status), "exit 0");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, HostileTerminfo,
    ::testing::Values(
        HostileEntry{"cup", "cup=\\E[%p1%s;%p2%sH", "\"cup\""},
        HostileEntry{"cup_length", "cup=\\E[%p1%l%d;%p2%dH", "\"cup\""},
        HostileEntry{"setaf", "setaf=\\E[3%p1%sm", "\"setaf\""},
        HostileEntry{"setab", "setab=\\E[4%p1%:-3sm", "\"setab\""},
        HostileEntry{"rep", "rep=%p1%s\\E[%p2%{1}%-%db", nullptr},
        HostileEntry{"moves", "hpa=\\E[%p1%sG, vpa=\\E[%p1%sd, cuf=\\E[%p1%sC, cub=\\E[%p1%sD, "
                              "cud=\\E[%p1%sB, cuu=\\E[%p1%sA, ech=\\E[%p1%sX", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The exit on a terminal without colours ----

TEST(PlainExit, LeavesTheScreenClearWithTheCursorAtTheTopLeft)
{
    Options o = interjection();
    o.term = "vt100";
    Session s(o);
    ASSERT_TRUE(wait_for_contents(s));
    s.send("i");
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(e2e::describe_status(*status), "exit 0");
    EXPECT_EQ(s.cursor_column(), 1);
    EXPECT_EQ(s.cursor_row(), 1);
    EXPECT_EQ(s.text().find_first_not_of(" \n"), std::string::npos) << s.text();
    EXPECT_TRUE(modes_restored(s));
}

}  // namespace
