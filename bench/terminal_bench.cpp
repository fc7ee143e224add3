// Runs each built program in a pseudo-terminal through a fixed walk and prints
// a table: start to the title fully drawn (median of several starts), key to
// the next screen fully drawn, bytes written per screen against a lower bound
// for that screen change, peak resident memory and heap allocations after
// start (counted by the preloaded alloc_probe).
//
//   terminal_bench --program PATH --walk interjection|preposition
//                  --probe PATH [--starts N]

#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/pty_harness.h"

namespace {

double now_ms()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// One step of a walk: the keys, and what the step shows.
struct Step {
    std::string_view keys;
    std::string_view label;
};

// Ends on the Table of Contents with EXIT.
const std::vector<Step> interjection_walk = {
    {"B", "Exercise 21 directions"}, {"N", "answer screen"},   {"My\r", "answer 1"},
    {"Well\r", "answer 2"},          {"Wow\r", "answer 3"},    {"So\r", "answer 4"},
    {"alas\r", "answer 5"},          {"Ouch\r", "answer 6"},   {"Oh\r", "answer 7"},
    {"Oops\r", "answer 8"},          {"Wonderful\r", "answer 9"}, {"Fiddle\r", "score"},
    {"Z", "summary"},                {"I", "Table of Contents"}, {"G", "footnotes"},
    {"B", "footnote B"},             {"R", "footnotes"},        {"R", "Table of Contents"},
    {"I", "exit"},
};

const std::vector<Step> preposition_walk = {
    {"D", "Exercise 15 directions"}, {"N", "answer screen"}, {"in\r", "answer 1"},
    {"on\r", "answer 2"},            {"of\r", "answer 3"},   {"with\r", "answer 4"},
    {"at\r", "answer 5"},            {"by\r", "answer 6"},   {"for\r", "answer 7"},
    {"to\r", "answer 8"},            {"from\r", "answer 9"}, {"under\r", "score"},
    {"Z", "summary"},
    {"I", "Table of Contents"},      {"H", "footnotes"},     {"C", "footnote C"},
    {"R", "footnotes"},              {"R", "Table of Contents"}, {"J", "exit"},
};

// What the terminal shows, cell by cell.
struct Cells {
    std::string text;  // 80 x 25 characters
    std::vector<int> fg, bg;
    int cursor_column = 1, cursor_row = 1;
};

Cells snapshot(const e2e::Session& s)
{
    Cells c;
    for (int row = 1; row <= 25; ++row) {
        std::string line = s.text_at(1, row, 80);
        line.resize(80, ' ');
        c.text += line;
        for (int column = 1; column <= 80; ++column) {
            c.fg.push_back(s.fg(column, row));
            c.bg.push_back(s.bg(column, row));
        }
    }
    c.cursor_column = s.cursor_column();
    c.cursor_row = s.cursor_row();
    return c;
}

int digits(int n) { return n >= 10 ? 2 : 1; }

// The fewest bytes any terminal stream could take from `before` to `after`:
// one byte per changed cell; per run of changed cells on a row one cursor
// move (the shorter of "ESC [ col G" and "ESC [ row ; col H", nothing when the
// previous run ended right there); per change of colours along the way one
// colour change ("ESC [ 3x m" for one of the two, "ESC [ 3x ; 4y m" for both);
// and a last cursor move when the cursor does not end where writing left it.
long lower_bound(const Cells& before, const Cells& after)
{
    long bytes = 0;
    int at_column = before.cursor_column, at_row = before.cursor_row;
    int fg = -3, bg = -3;  // unknown at first: the first changed cell sets both
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            const int i = (row - 1) * 80 + (column - 1);
            if (before.text[i] == after.text[i] && before.fg[i] == after.fg[i] &&
                before.bg[i] == after.bg[i])
                continue;
            if (at_row != row || at_column != column)
                bytes += at_row == row ? 3 + digits(column) : 4 + digits(row) + digits(column);
            const bool fg_changes = after.fg[i] != fg, bg_changes = after.bg[i] != bg;
            if (fg_changes && bg_changes)
                bytes += 8;
            else if (fg_changes || bg_changes)
                bytes += 5;
            fg = after.fg[i];
            bg = after.bg[i];
            ++bytes;
            at_column = column + 1;
            at_row = row;
        }
    if (at_row != after.cursor_row || at_column != after.cursor_column)
        bytes += at_row == after.cursor_row ? 3 + digits(after.cursor_column)
                                            : 4 + digits(after.cursor_row) +
                                                  digits(after.cursor_column);
    return bytes;
}

// Reads output until none has come for `quiet_ms`; the time the last byte came.
double drain(e2e::Session& s, double since, int quiet_ms = 120)
{
    double last = since;
    while (s.pump(quiet_ms))
        last = now_ms();
    return last;
}

long memory_field(pid_t pid, const char* field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
}

// Resident kB per mapped file (and "[anonymous]" for the rest), largest first.
std::vector<std::pair<long, std::string>> resident_by_file(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::vector<std::pair<long, std::string>> sums;
    std::string line, current = "[anonymous]";
    auto add = [&sums](const std::string& name, long kb) {
        for (auto& [total, n] : sums)
            if (n == name) {
                total += kb;
                return;
            }
        sums.emplace_back(kb, name);
    };
    while (std::getline(in, line)) {
        long kb = 0;
        if (std::sscanf(line.c_str(), "Rss: %ld", &kb) == 1) {
            add(current, kb);
        } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
                   line.find('-') < line.find(' ')) {
            // A mapping's header: address range, modes, offset, device, inode, path.
            const auto slash = line.find('/');
            current = slash == std::string::npos ? "[anonymous]" : line.substr(line.rfind('/') + 1);
        }
    }
    std::sort(sums.rbegin(), sums.rend());
    return sums;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

e2e::Options options_for(const std::string& program)
{
    e2e::Options o;
    o.program = program;
    return o;
}

// Start to the title's last line drawn.
double time_to_title(const std::string& program)
{
    const double t0 = now_ms();
    e2e::Session s(options_for(program));
    double drawn = -1;
    s.wait_until(
        [&] {
            if (s.text().find("(C) 1988, Vorandel Morev.") == std::string::npos)
                return false;
            drawn = now_ms();
            return true;
        },
        10000);
    s.signal(SIGTERM);
    s.wait_exit(5000);
    return drawn < 0 ? -1 : drawn - t0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string program, walk_name, probe;
    int starts = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--program")
            program = argv[i + 1];
        else if (option == "--walk")
            walk_name = argv[i + 1];
        else if (option == "--probe")
            probe = argv[i + 1];
        else if (option == "--starts")
            starts = std::atoi(argv[i + 1]);
    }
    const std::vector<Step>* walk = walk_name == "interjection"  ? &interjection_walk
                                    : walk_name == "preposition" ? &preposition_walk
                                                                 : nullptr;
    if (program.empty() || !walk) {
        std::fprintf(stderr, "usage: terminal_bench --program PATH --walk interjection|"
                             "preposition [--probe PATH] [--starts N]\n");
        return 2;
    }

    std::vector<double> title_ms;
    for (int i = 0; i < starts; ++i)
        title_ms.push_back(time_to_title(program));

    e2e::Options o = options_for(program);
    const std::string report = "/tmp/terminal_bench_alloc_" + std::to_string(getpid());
    if (!probe.empty())
        o.env = {{"LD_PRELOAD", probe}, {"ALLOC_REPORT", report}};
    e2e::Session s(o);
    if (!s.wait_for_text_anywhere("Type the letter of your choice.", 15000)) {
        std::fprintf(stderr, "terminal_bench: no Table of Contents\n%s", s.text().c_str());
        return 1;
    }
    drain(s, now_ms());

    std::printf("%s: start to title %.2f ms (median of %d)\n", walk_name.c_str(),
                median(title_ms), starts);
    std::printf("%-24s %9s %8s %8s %6s\n", "step", "key->ms", "bytes", "bound", "ratio");
    long total_bytes = 0, total_bound = 0;
    std::vector<double> latencies;
    long peak_kb = 0, anon_kb = 0, file_kb = 0;
    std::vector<std::pair<long, std::string>> by_file;
    for (const Step& step : *walk) {
        if (&step == &walk->back())
            by_file = resident_by_file(s.pid());
        const Cells before = snapshot(s);
        const std::size_t bytes_before = s.output().size();
        peak_kb = std::max(peak_kb, memory_field(s.pid(), "VmHWM"));
        anon_kb = std::max(anon_kb, memory_field(s.pid(), "RssAnon"));
        file_kb = std::max(file_kb, memory_field(s.pid(), "RssFile"));
        const double t0 = now_ms();
        s.send(step.keys);
        const double last = drain(s, t0);
        const long bytes = static_cast<long>(s.output().size() - bytes_before);
        const long bound = lower_bound(before, snapshot(s));
        if (std::getenv("TERMINAL_BENCH_DUMP"))
            std::fprintf(stderr, "%s: %s\n", std::string(step.label).c_str(),
                         s.output().substr(bytes_before).c_str());
        total_bytes += bytes;
        total_bound += bound;
        if (bytes > 0)
            latencies.push_back(last - t0);
        std::printf("%-24.24s %9.2f %8ld %8ld %6.2f\n", std::string(step.label).c_str(),
                    bytes > 0 ? last - t0 : 0.0, bytes, bound,
                    bound > 0 ? static_cast<double>(bytes) / bound : 0.0);
    }
    const auto status = s.wait_exit(5000);

    std::printf("%s: whole walk %ld bytes, lower bound %ld, ratio %.2f; key to screen median "
                "%.2f ms, worst %.2f ms\n",
                walk_name.c_str(), total_bytes, total_bound,
                total_bound > 0 ? static_cast<double>(total_bytes) / total_bound : 0.0,
                median(latencies), latencies.empty() ? 0.0 : *std::max_element(latencies.begin(), latencies.end()));
    std::printf("%s: peak resident %ld kB (anonymous %ld kB, file-backed %ld kB)\n",
                walk_name.c_str(), peak_kb, anon_kb, file_kb);
    std::printf("%s: resident by file:", walk_name.c_str());
    for (std::size_t i = 0; i < by_file.size() && i < 8; ++i)
        std::printf(" %s %ld kB%s", by_file[i].second.c_str(), by_file[i].first,
                    i + 1 < by_file.size() && i < 7 ? "," : "\n");
    std::ifstream alloc(report);
    std::string counts;
    if (std::getline(alloc, counts))
        std::printf("%s: heap allocations after start: %s\n", walk_name.c_str(), counts.c_str());
    std::remove(report.c_str());
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        std::fprintf(stderr, "terminal_bench: the walk did not end by EXIT (%s)\n%s",
                     status ? e2e::describe_status(*status).c_str() : "still running",
                     s.text().c_str());
        return 1;
    }
    return 0;
}
