// A bounded random walk through one built chapter program in a pseudo-terminal.
// Keys are weighted towards the letters the screens accept, answers have
// random length and content, some keys come in typed-ahead bursts, and the
// terminal is resized now and then. Checked throughout: the program never dies
// by a signal, its resident memory does not grow once it has warmed up (the
// first minute, or the first 30% of the keys if that comes sooner), and an
// ending by EXIT (status 0, blank screen) or MAIN MENU (the stand-in main menu
// runs in the same process) is right, after which the program is started
// again. Prints one summary line; exits 1 on the first fault found.
//
//   soak --program PATH --standin PATH --exit-letter L --menu-letter L
//        [--keys N] [--seed N] [--warm-up-seconds N]

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/e2e/pty_harness.h"

namespace {

struct Settings {
    std::string program;
    std::string standin;
    char exit_letter = 0;  // the Table of Contents entry that leaves to DOS
    char menu_letter = 0;  // the entry that starts the main menu
    long keys = 20000;
    unsigned seed = 1;
    int warm_up_seconds = 60;
};

// What one process's memory did, in kB.
struct Memory {
    long rss = 0;
    long anon = 0;
    long peak = 0;
};

bool read_memory(pid_t pid, Memory& m)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    if (!status)
        return false;
    std::string line;
    bool image_ours = true;
    while (std::getline(status, line)) {
        long value = 0;
        if (line.rfind("Name:", 0) == 0 && line.find("KAV") != std::string::npos)
            image_ours = false;  // the main menu stand-in has replaced it
        else if (std::sscanf(line.c_str(), "VmRSS: %ld", &value) == 1)
            m.rss = value;
        else if (std::sscanf(line.c_str(), "RssAnon: %ld", &value) == 1)
            m.anon = value;
        else if (std::sscanf(line.c_str(), "VmHWM: %ld", &value) == 1)
            m.peak = value;
    }
    return image_ours;
}

// The latest keys sent, shown when the walk fails.
std::string recent_keys;

std::string escaped(std::string_view bytes)
{
    std::string out;
    char hex[8];
    for (unsigned char c : bytes) {
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

[[noreturn]] void fail(const std::string& why, const e2e::Session* session = nullptr)
{
    std::fprintf(stderr, "soak: FAILED: %s\nlatest keys: %s\n", why.c_str(),
                 escaped(recent_keys).c_str());
    if (session)
        std::fprintf(stderr, "last screen:\n%s", session->text().c_str());
    std::exit(1);
}

class Walk {
public:
    explicit Walk(const Settings& s) : s_(s), random_(s.seed) {}

    void run()
    {
        const auto started = clock::now();
        dir_program_ = dir_.copy_in(s_.program, name_of(s_.program));
        dir_.copy_in(s_.standin, "KAV.EXE");
        record_ = dir_.path() + "/kav_record";
        while (sent_ < s_.keys)
            run_one_process();
        if (exits_ == 0 || starts_ < 2)
            fail("the walk never left by EXIT and started the program again");
        const double seconds =
            std::chrono::duration<double>(clock::now() - started).count();
        std::printf("soak %s: %ld keys sent, %zu screens seen, %d starts (%d exit, %d main "
                    "menu), %d resizes, peak memory %ld kB, growth after warm-up %ld kB, %.0f s\n",
                    name_of(s_.program).c_str(), sent_, screens_.size(), starts_, exits_,
                    menus_, resizes_, peak_kb_, worst_growth_kb_, seconds);
    }

private:
    using clock = std::chrono::steady_clock;

    static std::string name_of(const std::string& path)
    {
        const auto slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }

    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    // A letter some screen accepts, in either case; never one that ends the
    // program from the Table of Contents, so that ending stays deliberate.
    char letter()
    {
        static constexpr std::string_view letters = "ABCDEFGHIJKLMNNNNNPRRZZC";
        char c = 0;
        do
            c = letters[pick(static_cast<int>(letters.size()))];
        while (ends_from_contents(c));
        return chance(0.3) ? static_cast<char>(c - 'A' + 'a') : c;
    }

    bool ends_from_contents(char c) const
    {
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        return upper == s_.exit_letter || upper == s_.menu_letter || upper == 'I';
    }

    // A typed answer: random printable text of random length with the odd
    // Backspace, then Enter. Should it land on the Table of Contents, none of
    // its letters ends the program.
    std::string answer()
    {
        std::string a;
        const int length = chance(0.1) ? 0 : pick(chance(0.1) ? 60 : 14);
        while (static_cast<int>(a.size()) < length) {
            const char c = chance(0.05) ? '\x7f' : static_cast<char>(' ' + pick(95));
            if (!ends_from_contents(c))
                a += c;
        }
        return a + '\r';
    }

    // Keys no screen accepts: controls, escape sequences, bytes above 127.
    std::string junk()
    {
        static constexpr std::string_view keys[] = {
            "\x1b", "\x1b[A", "\x1b[B", "\x1bOP", "\x1b[15~", "\x03", "\x1a", "\x1c",
            "\t",   " ",      "\r",     "\x08",  "\x7f",    "\xc3\xa9", "\xff", {"\0", 1}};
        return std::string(keys[pick(static_cast<int>(std::size(keys)))]);
    }

    std::string some_keys()
    {
        const int kind = pick(100);
        if (kind < 65)
            return std::string(1, letter());
        if (kind < 85)
            return answer();
        return junk();
    }

    bool on_table_of_contents(const e2e::Session& session) const
    {
        return session.text().find("Type the letter of your choice.") != std::string::npos;
    }

    void note_screen(const e2e::Session& session)
    {
        screens_.insert(std::hash<std::string>{}(session.text()));
    }

    // Sends keys and counts them.
    void send(e2e::Session& session, const std::string& keys)
    {
        session.send(keys);
        sent_ += static_cast<long>(keys.size());
        recent_keys += keys;
        recent_keys += '|';
        if (recent_keys.size() > 300)
            recent_keys.erase(0, recent_keys.size() - 300);
    }

    // Bytes typed but not yet read by the program, seen from the program's
    // side of the terminal; -1 when that cannot be seen.
    static int unread_keys(int terminal)
    {
        int n = 0;
        return terminal >= 0 && ioctl(terminal, FIONREAD, &n) == 0 ? n : -1;
    }

    // Takes the program's output until it has read every key sent and gone
    // quiet: it is waiting for the next key (or has ended). A program that
    // leaves keys unread for long, outside the title's pause, hangs.
    void wait_for_program(e2e::Session& session, int terminal)
    {
        const auto started = clock::now();
        for (;;) {
            session.settle(10, 3000);
            if (!session.running() || unread_keys(terminal) <= 0)
                return;
            if (clock::now() - started > std::chrono::seconds(15))
                fail("keys left unread for 15 s", &session);
        }
    }

    // An occasional resize: larger, or for a moment too small, then back.
    bool maybe_resize(e2e::Session& session)
    {
        if (!chance(0.01))
            return false;
        ++resizes_;
        if (chance(0.3)) {
            session.resize(60 + pick(20), 15 + pick(10));
            session.settle(30, 1000);
        }
        session.resize(80 + pick(max_columns - 80 + 1), 25 + pick(max_rows - 25 + 1));
        return true;
    }

    // Freed blocks that the address sanitizer holds back would read as
    // growth: keep its quarantine small for the program.
    static std::string asan_options()
    {
        const char* given = std::getenv("ASAN_OPTIONS");
        std::string options = given ? given : "";
        if (!options.empty())
            options += ':';
        return options + "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
    }

    static constexpr int max_columns = 120;
    static constexpr int max_rows = 40;

    // Checks an ending the walk did not choose, or the one it chose.
    void check_ending(e2e::Session& session, int status, char expected)
    {
        if (WIFSIGNALED(status))
            fail("died by " + e2e::describe_status(status), &session);
        const bool menu_ran = access(record_.c_str(), F_OK) == 0;
        if (menu_ran) {
            std::ifstream in(record_);
            std::stringstream text;
            text << in.rdbuf();
            if (text.str().find("pid=" + std::to_string(session.pid()) + "\n") ==
                std::string::npos)
                fail("the main menu did not run in place of the program: " + text.str());
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 7)
                fail("main menu ended with " + e2e::describe_status(status));
            if (expected != 0 && expected != s_.menu_letter)
                fail("the main menu started where the exit was chosen", &session);
            std::remove(record_.c_str());
            ++menus_;
        } else {
            // A sanitizer build also ends with a non-zero status when its
            // leak check finds memory lost.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                fail("ended with " + e2e::describe_status(status), &session);
            if (expected != 0 && expected != s_.exit_letter)
                fail("the program left to DOS where the main menu was chosen", &session);
            // Keys sent after an ending the walk did not choose show on the
            // screen, so only a chosen exit has a screen to check.
            for (int row = 1; expected != 0 && row <= 25; ++row)
                if (session.row_text(row).find_first_not_of(' ') != std::string::npos)
                    fail("the exit left text on row " + std::to_string(row), &session);
            if (expected != 0 && (session.bg(1, 1) != 1 || session.bg(80, 25) != 1))
                fail("the exit screen is not blue", &session);
            ++exits_;
        }
    }

    // One process from start to its ending (or to the last key).
    void run_one_process()
    {
        e2e::Options options;
        options.program = dir_program_;
        options.env = {{"KAV_RECORD", record_}, {"ASAN_OPTIONS", asan_options()}};
        e2e::Session session(options);
        // The program's end of the terminal, to see which keys it has read;
        // opened once the program draws, so it is the program's and not ours.
        if (!session.wait_until([&] { return !session.output().empty(); }, 10000))
            fail("the program drew nothing", &session);
        const std::string own_terminal = "/proc/" + std::to_string(session.pid()) + "/fd/0";
        const int terminal = open(own_terminal.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        if (terminal < 0)
            fail("cannot open " + own_terminal);
        const auto started = clock::now();
        // The largest size first, so the buffers the terminal library keeps
        // for it count as warm-up, not growth.
        session.resize(max_columns, max_rows);
        session.settle(20, 1000);
        session.resize(80, 25);
        const long sent_at_start = sent_;
        long warm_anon = 0;
        const long end_at = next_ending_at();

        while (sent_ < s_.keys) {
            wait_for_program(session, terminal);
            if (!session.running()) {
                const auto status = session.wait_exit(5000);
                if (!status)
                    fail("the program stopped answering but did not end", &session);
                check_ending(session, *status, 0);
                break;
            }
            note_screen(session);
            Memory m;
            if (read_memory(session.pid(), m)) {
                peak_kb_ = std::max(peak_kb_, m.peak);
                if (trace_ && sent_ / 1000 != traced_) {
                    traced_ = sent_ / 1000;
                    std::fprintf(stderr, "soak: %ld keys, %.0f s, rss %ld kB, anon %ld kB\n",
                                 sent_,
                                 std::chrono::duration<double>(clock::now() - started).count(),
                                 m.rss, m.anon);
                }
                // The largest figure while warming up against the largest
                // after: the allocator's own ups and downs are not growth.
                const bool warm_now =
                    clock::now() - started >= std::chrono::seconds(s_.warm_up_seconds) ||
                    sent_ - sent_at_start >= s_.keys * 3 / 10;
                if (!warm_now) {
                    warm_anon = std::max(warm_anon, m.anon);
                } else {
                    worst_growth_kb_ = std::max(worst_growth_kb_, m.anon - warm_anon);
                    if (m.anon > warm_anon + growth_allowed_kb)
                        fail("resident memory grew from " + std::to_string(warm_anon) + " kB to " +
                             std::to_string(m.anon) + " kB after warming up");
                }
            }

            if (on_table_of_contents(session) && (sent_ >= end_at || chance(0.003))) {
                // The long first run leaves by EXIT, so the leak check at
                // exit (sanitizer builds) looks at it; later ones either way.
                const char choice =
                    starts_ == 0 || chance(0.5) ? s_.exit_letter : s_.menu_letter;
                send(session, std::string(1, choice));
                const auto status = session.wait_exit(5000);
                if (!status)
                    fail(std::string("no ending after ") + choice + " on the Table of Contents",
                         &session);
                check_ending(session, *status, choice);
                break;
            }

            if (maybe_resize(session))
                continue;
            if (chance(0.15)) {
                // Typed ahead: several keys before the program has drawn.
                std::string burst;
                for (int n = 2 + pick(20); n > 0; --n)
                    burst += some_keys();
                send(session, burst);
            } else if (chance(0.1) && !on_table_of_contents(session)) {
                send(session, chance(0.5) ? "I" : "i");  // back to the Table of Contents
            } else {
                send(session, some_keys());
            }
        }
        if (terminal >= 0)
            close(terminal);
        if (session.running()) {
            session.signal(SIGTERM);
            session.wait_exit(5000);
        }
        ++starts_;
    }

    // Where the walk next chooses to end the program: one long run first,
    // then a few shorter ones.
    long next_ending_at()
    {
        const long first = s_.keys * 6 / 10;
        if (sent_ < first)
            return first;
        return sent_ + s_.keys / 10;
    }

    // Pages touched for the first time (the sanitizer's shadow of code paths
    // not yet taken) add a few hundred kB; a block lost per screen adds more.
    static constexpr long growth_allowed_kb = 1024;

    const bool trace_ = std::getenv("SOAK_TRACE") != nullptr;
    long traced_ = -1;

    const Settings& s_;
    std::mt19937 random_;
    e2e::TempDir dir_;
    std::string dir_program_;
    std::string record_;
    long sent_ = 0;
    std::set<std::size_t> screens_;
    int starts_ = 0;
    int exits_ = 0;
    int menus_ = 0;
    int resizes_ = 0;
    long peak_kb_ = 0;
    long worst_growth_kb_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--program")
            s.program = value;
        else if (option == "--standin")
            s.standin = value;
        else if (option == "--exit-letter")
            s.exit_letter = value[0];
        else if (option == "--menu-letter")
            s.menu_letter = value[0];
        else if (option == "--keys")
            s.keys = std::atol(value);
        else if (option == "--seed")
            s.seed = static_cast<unsigned>(std::atol(value));
        else if (option == "--warm-up-seconds")
            s.warm_up_seconds = std::atoi(value);
        else {
            std::fprintf(stderr, "soak: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (s.program.empty() || s.standin.empty() || !s.exit_letter || !s.menu_letter || s.keys <= 0) {
        std::fprintf(stderr, "usage: soak --program PATH --standin PATH --exit-letter L "
                             "--menu-letter L [--keys N] [--seed N] [--warm-up-seconds N]\n");
        return 2;
    }
    Walk(s).run();
    return 0;
}
