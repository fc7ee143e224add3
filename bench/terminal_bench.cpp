// Runs each built program in a pseudo-terminal through a walk of all its
// screens, one key at a time, and prints: start to the title fully drawn
// (median of several starts), key to the next screen fully drawn, the bytes
// written for every screen change set against what ncurses' own curses layer
// writes for the very same change in the same terminal type, peak resident
// memory and heap allocations after start (counted by the preloaded
// alloc_probe).
//
//   terminal_bench --program PATH --walk interjection|preposition
//                  [--term TYPE] [--probe PATH] [--starts N] [--changes]
//   terminal_bench --program PATH --walk interjection --paste KB
//
// --paste measures only the CPU time of a paste of KB kilobytes at an answer
// prompt.
// --changes lists every change; TERMINAL_BENCH_DUMP=1 also prints the bytes
// each change took from the program and from ncurses.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/curses_peer.h"
#include "bench/grid.h"
#include "bench/proc_status.h"
#include "bench/timing.h"
#include "console/console.h"
#include "scripted/scripted.h"
#include "interjection/exercise_data.h"
#include "interjection/interjection.h"
#include "interjection/review_data.h"
#include "preposition/exercise_data.h"
#include "preposition/preposition.h"
#include "preposition/quiz_data.h"
#include "tests/e2e/pty_harness.h"
#include "tests/preposition_walk.h"

namespace {

// One step of a walk: its keys, each of them one screen change, what the step
// shows, and a text that must stand on the screen after it (empty: none).
struct Step {
    // Sent byte by byte, so "My\r" makes three changes, each measured by itself.
    std::string keys;
    std::string label;
    // Looked for anywhere on the screen, and only after the last key of the step.
    std::string expect;
};

// DEL, a single byte, so a Backspace counts as one key and one change.
constexpr std::string_view backspace = "\x7f";

// A walk is built from steps; answers are typed from the exercise records.
class WalkBuilder {
public:
    void add(std::string keys, std::string label, std::string expect = {})
    {
        steps_.push_back({std::move(keys), std::move(label), std::move(expect)});
    }

    // One step per answer. The first is asked for again after an empty
    // Enter and has a slip taken back with Backspace; the answers at the
    // positions in `wrong` are missed.
    void answers(std::string_view exercise, std::span<const std::string_view> keys,
                 std::initializer_list<int> wrong = {})
    {
        // For a first answer "My" the keys are Enter, M, k, Backspace, y, Enter: six changes. A
        // later answer that is not missed is just its letters and Enter. A missed one is x, k,
        // Backspace, q, z, Enter, which leaves "xqz" as the answer.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const bool missed =
                std::find(wrong.begin(), wrong.end(), static_cast<int>(i)) != wrong.end();
            const std::string_view word = missed ? std::string_view("xqz") : keys[i];
            std::string typed;
            if (i == 0)
                typed.append("\r");
            typed.append(word.substr(0, 1));
            if (i == 0 || missed)
                typed.append("k").append(backspace);
            // substr(1) throws on an empty word, so each answer key needs at least one character.
            typed.append(word.substr(1)).append("\r");
            // Labels count from 1 while `wrong` counts from 0: {4} makes the step "answer 5" the
            // missed one.
            add(std::move(typed), std::string(exercise) + " answer " + std::to_string(i + 1));
        }
    }

    void answers(std::string_view exercise, std::span<const ExerciseItem> items,
                 std::initializer_list<int> wrong = {})
    {
        // Holds views into the records' text; the call below copies what it needs into the steps,
        // so this vector may go when the method returns.
        std::vector<std::string_view> keys;
        for (const ExerciseItem& item : items)
            keys.push_back(item.key);
        answers(exercise, keys, wrong);
    }

    // Moves the steps out, so it is the last call on a builder.
    std::vector<Step> take() { return std::move(steps_); }

private:
    // Kept in sending order. The program moves from screen to screen on these keys, so a step
    // added or dropped in the middle changes what the later keys act on.
    std::vector<Step> steps_;
};

// The search is for the exact text, so the double blanks are part of what must stand on the
// screen.
constexpr std::string_view interjection_prompt = "Type N for NEXT page;  I for INDEX.  ";
constexpr std::string_view interjection_toc = "Type the letter of your choice.";

// Every entry of the Table of Contents but the main menu, every screen of
// every exercise (with typed answers, an empty Enter and Backspace), the
// list screens from the review exercises' directions, every footnote, then
// EXIT.
std::vector<Step> interjection_walk()
{
    // The first key acts on the Table of Contents, which follows the title without a key.
    WalkBuilder w;
    const std::string prompt(interjection_prompt), toc(interjection_toc);
    w.add("A", "page 55", prompt);
    w.add("N", "Exercise 21 directions", "Exercise 21.");
    // With no text to look for, a wrong turn here is noticed at a later step that has one, or when
    // the screens are compared with the model's.
    w.add("N", "Exercise 21 answer screen");
    w.answers("Exercise 21", exercise_21_record.items, {4});
    w.add("Z", "Exercise 21 summary", prompt);
    w.add("N", "Exercise 22 directions", "Exercise 22.");
    w.add("N", "Exercise 22 sentences");
    // The first word is typed G, o, x, Backspace, s, h, Enter, seven keys in place of five, and
    // still ends as "Gosh".
    for (int i = 1; i <= 10; ++i)
        w.add(i == 1 ? "Gox" + std::string(backspace) + "sh\r" : "Gosh\r",
              "Exercise 22 word " + std::to_string(i));
    w.add("Z", "Exercise 22 sentence view", "To return to INDEX, type I.");
    w.add("N", "page 58, first screen", "Type N for NEXT screen.");
    w.add("N", "page 58, second screen", "or P for PREVIOUS screen.");
    w.add("P", "page 58, back to the first", "Type N for NEXT screen.");
    w.add("N", "page 58, second screen again");
    w.add("N", "Review Exercise C directions", "Review Exercise C.");
    w.add("A", "pronouns list");
    w.add("N", "pronouns list, second screen");
    w.add("R", "Review C directions again", "Review Exercise C.");
    w.add("B", "linking verbs list");
    w.add("N", "linking verbs list, second screen");
    w.add("R", "Review C directions again", "Review Exercise C.");
    w.add("C", "helping verbs list");
    w.add("x", "helping verbs list, other key");
    w.add("R", "Review C directions again", "Review Exercise C.");
    w.add("D", "prepositions list");
    w.add("R", "Review C directions again", "Review Exercise C.");
    w.add("E", "conjunctions lists");
    w.add("N", "coordinating conjunctions");
    w.add("P", "conjunctions lists again");
    w.add("N", "coordinating conjunctions again");
    w.add("N", "correlative conjunctions");
    w.add("P", "coordinating conjunctions again");
    w.add("N", "correlative conjunctions again");
    w.add("R", "Review C directions again", "Review Exercise C.");
    w.add("N", "Review C answer screen");
    // Positions from 0: the third, tenth and sixteenth answers are missed.
    w.answers("Review C", review_c_record.items, {2, 9, 15});
    w.add("Z", "Review C summary", "Type N for NEXT Page or I for INDEX.");
    w.add("N", "Review Exercise D directions", "Review Exercise D.");
    w.add("E", "conjunctions lists from Review D");
    w.add("N", "coordinating conjunctions");
    w.add("N", "correlative conjunctions");
    w.add("R", "Review D directions again", "Review Exercise D.");
    w.add("n", "Review D answer screen");
    w.answers("Review D", review_d_record.items, {0, 7});
    w.add("z", "Review D summary", "Type I for INDEX.");
    // The same text is expected as in the step before, so leaving the summary on this key would
    // stop the run.
    w.add("N", "Review D summary, N ignored");
    w.add("i", "Table of Contents", toc);
    w.add("G", "footnotes menu", "The following is a list of footnotes.");
    // Each footnote is left by R to the menu again, so the next letter is read there; that makes
    // two steps for each letter.
    for (char letter : std::string_view("BCDEF")) {
        w.add(std::string(1, letter), std::string("footnote ") + letter, "RETURN");
        w.add("R", "footnotes menu", "The following is a list of footnotes.");
    }
    w.add("R", "Table of Contents", toc);
    w.add("J", "Extra Exercise 22 directions", "Extra Exercise 22.");
    w.add("N", "Extra Exercise 22 answer screen");
    w.answers("Extra 22", extra_exercise_22_record.items, {3});
    w.add("Z", "Extra Exercise 22 summary", prompt);
    w.add("N", "Extra Exercise 23 directions", "Extra Exercise 23.");
    w.add("N", "Extra Exercise 23 answer screen");
    w.answers("Extra 23", extra_exercise_23_record.items, {1, 2});
    w.add("Z", "Extra Exercise 23 summary", prompt);
    w.add("n", "Extra Exercise 24 directions", "Extra Exercise 24.");
    w.add("N", "Extra Exercise 24 answer screen");
    w.answers("Extra 24", extra_exercise_24_record.items, {5});
    w.add("Z", "Extra Exercise 24 summary", "Type I for Index.");
    w.add("I", "Table of Contents", toc);
    // Exercise 22 again, this time from the index: the cost of a change depends on the screen
    // before it, so this way in is measured too.
    w.add("C", "Exercise 22 from the index", "Exercise 22.");
    w.add("N", "Exercise 22 sentences");
    for (int i = 1; i <= 10; ++i)
        w.add("Oh\r", "Exercise 22 word " + std::to_string(i));
    w.add("Z", "Exercise 22 sentence view", "To return to INDEX, type I.");
    w.add("I", "Table of Contents", toc);
    w.add("D", "page 58 from the index", "Type N for NEXT screen.");
    w.add("N", "page 58, second screen");
    w.add("I", "Table of Contents", toc);
    w.add("F", "Review D from the index", "Review Exercise D.");
    w.add("A", "pronouns list from Review D");
    w.add("N", "pronouns list, second screen");
    w.add("R", "Review D directions again", "Review Exercise D.");
    w.add("N", "Review D answer screen");
    w.answers("Review D", review_d_record.items, {1, 4, 9, 12, 13, 16, 18});
    w.add("Z", "Review D summary", "Type I for INDEX.");
    w.add("I", "Table of Contents", toc);
    // The exit key must be the last step. main sends the last step apart from the others and then
    // waits for the program to end.
    w.add("I", "exit");
    return w.take();
}

constexpr std::string_view preposition_toc = "Type the letter of your choice.";

std::vector<Step> preposition_walk()
{
    using test::preposition_walk::exercise_14_words;
    using test::preposition_walk::next_page;
    // Built like the interjection walk: one chain of keys from the Table of Contents to the exit,
    // which again must come last.
    WalkBuilder w;
    const std::string prompt(next_page), toc(preposition_toc);
    w.add("A", "page 44", "Type N for NEXT screen.");
    w.add("N", "page 44, the list", prompt);
    w.add("N", "Exercise 14 directions", "Exercise 14.");
    w.add("N", "Exercise 14 sentences");
    for (std::size_t i = 0; i < std::size(exercise_14_words); ++i) {
        std::string word(exercise_14_words[i]);
        // The slip goes in after the second letter, so the first word needs at least two;
        // substr(2) would throw on a shorter one. A word "with" would be typed w, i, x, Backspace,
        // t, h.
        if (i == 0)
            word = word.substr(0, 2) + "x" + std::string(backspace) + word.substr(2);
        w.add(word + "\r", "Exercise 14 word " + std::to_string(i + 1));
    }
    w.add("Z", "Exercise 14 sentence view", "To return to INDEX, type I.");
    w.add("N", "page 46", "Type N for NEXT screen.");
    w.add("N", "page 46, second screen", "or P for PREVIOUS screen.");
    w.add("P", "page 46, back to the first", "Type N for NEXT screen.");
    w.add("N", "page 46, second screen again");
    w.add("N", "Exercise 15 directions", "Exercise 15.");
    w.add("R", "prepositions list", "Type R to RETURN.");
    w.add("R", "Exercise 15 directions again", "Exercise 15.");
    w.add("N", "Exercise 15 answer screen");
    w.answers("Exercise 15", exercise_15_record.items, {6});
    w.add("Z", "Exercise 15 summary", prompt);
    w.add("N", "Exercise 16 directions", "Exercise 16.");
    w.add("N", "Exercise 16 answer screen");
    w.answers("Exercise 16", exercise_16_record.items, {2, 11});
    w.add("Z", "Exercise 16 summary", prompt);
    w.add("N", "page 49", prompt);
    w.add("N", "Exercise 17 quiz");
    for (std::size_t i = 0; i < exercise_17_quiz.items.size(); ++i) {
        // The quiz changes screens before the item whose index equals break_after, so that many
        // items stand ahead of the C key. With a value of 5, C would come between items 5 and 6.
        if (i == static_cast<std::size_t>(exercise_17_quiz.break_after))
            w.add("C", "Exercise 17 second screen");
        const char key = exercise_17_quiz.items[i].key;
        // Counted from 0, so the fourth and eighth items are answered wrongly.
        const bool miss = i == 3 || i == 7;
        // A miss takes the other letter: P where A is right, and A otherwise.
        w.add(std::string(1, miss ? (key == 'A' ? 'P' : 'A') : key),
              "Exercise 17 item " + std::to_string(i + 1));
    }
    w.add("N", "Exercise 17 totals, N ignored", "I for Index.");
    w.add("I", "Table of Contents", toc);
    w.add("H", "footnotes menu", "The following is a list of footnotes.");
    for (char letter : std::string_view("BCDEF")) {
        w.add(std::string(1, letter), std::string("footnote ") + letter, "RETURN");
        w.add("R", "footnotes menu", "The following is a list of footnotes.");
    }
    w.add("R", "Table of Contents", toc);
    w.add("K", "Extra Exercise 16 directions", "Extra Exercise 16.");
    w.add("R", "prepositions list", "Type R to RETURN.");
    w.add("R", "Extra Exercise 16 directions again", "Extra Exercise 16.");
    w.add("N", "Extra Exercise 16 answer screen");
    w.answers("Extra 16", extra_exercise_16_record.items, {4});
    w.add("Z", "Extra Exercise 16 summary", "or I for INDEX.");
    w.add("n", "Extra Exercise 17 directions", "Extra Exercise 17.");
    w.add("N", "Extra Exercise 17 answer screen");
    w.answers("Extra 17", extra_exercise_17_record.items, {0, 8, 9});
    w.add("Z", "Extra Exercise 17 summary", "or I for INDEX.");
    w.add("N", "Extra Exercise 18 directions", "Extra Exercise 18.");
    w.add("N", "Extra Exercise 18 answer screen");
    w.answers("Extra 18", extra_exercise_18_record.items, {2, 3, 5, 6, 10, 13});
    w.add("Z", "Extra Exercise 18 summary", "When you are ready, type I for INDEX.");
    w.add("i", "Table of Contents", toc);
    w.add("C", "page 46 from the index", "Type N for NEXT screen.");
    w.add("N", "page 46, second screen");
    w.add("N", "Exercise 15 directions", "Exercise 15.");
    w.add("N", "Exercise 15 answer screen");
    // The second pass misses the first four answers, where the pass above missed only the seventh,
    // so the exercise is drawn with a different mix of results.
    w.answers("Exercise 15", exercise_15_record.items, {0, 1, 2, 3});
    w.add("Z", "Exercise 15 summary", prompt);
    w.add("I", "Table of Contents", toc);
    w.add("F", "page 49 from the index", prompt);
    w.add("I", "Table of Contents", toc);
    w.add("J", "exit");
    return w.take();
}

// Reads output until none has come for `quiet_ms` after the first byte, or
// none came at all within `first_ms`; the time the last byte came.
double drain(e2e::Session& s, double since, int first_ms = 300, int quiet_ms = 25)
{
    // The result is the time of the last output, not of the return. Output at 1.5 and 2.0 ms after
    // the key gives 2.0, although the call goes on for another 25 ms of silence. With no output at
    // all the caller gets `since` back, which makes a latency of 0.
    double last = since;
    if (!s.pump(first_ms))
        return last;
    last = now_ms_fine();
    while (s.pump(quiet_ms))
        last = now_ms_fine();
    return last;
}

// Resident kB per mapped file (and "[anonymous]" for the rest), largest first.
std::vector<std::pair<long, std::string>> resident_by_file(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::vector<std::pair<long, std::string>> sums;
    std::string line, current = "[anonymous]";
    auto add = [&sums](const std::string& name, long kb) {
        // A file is often mapped in several pieces, and their sizes are summed under one name. A
        // linear search does for so short a list.
        for (auto& [total, n] : sums)
            if (n == name) {
                total += kb;
                return;
            }
        sums.emplace_back(kb, name);
    };
    // A size line belongs to the last header read, so `current` carries the name from one to the
    // other. Some field names, such as "AnonHugePages", also begin with a hex digit; the dash
    // ahead of the first space is what marks a header.
    while (std::getline(in, line)) {
        long kb = 0;
        if (std::sscanf(line.c_str(), "Rss: %ld", &kb) == 1) {
            add(current, kb);
        } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
                   line.find('-') < line.find(' ')) {
            // A mapping's header: address range, modes, offset, device, inode, path.
            const auto slash = line.find('/');
            // Only the part after the last slash is kept: a path ending in "/lib/libc.so.6" is
            // listed as "libc.so.6". Names without a slash, such as "[heap]" and "[stack]", are
            // counted with the anonymous memory.
            current = slash == std::string::npos ? "[anonymous]" : line.substr(line.rfind('/') + 1);
        }
    }
    // Sorting through reverse iterators leaves the largest size first.
    std::sort(sums.rbegin(), sums.rend());
    return sums;
}

double median(std::vector<double> v)
{
    // Sorts its own copy, so the caller's order stays. An even count takes the upper of the two
    // middle values: 1, 2, 3, 4 gives 3. No values give 0.
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

e2e::Options options_for(const std::string& program, const std::string& term)
{
    e2e::Options o;
    o.program = program;
    o.term = term;
    return o;
}

constexpr std::string_view title_legend = "(C) 1988, Vorandel Morev.";

// Start to the title's last line drawn.
double time_to_title(const std::string& program, const std::string& term)
{
    // Taken before the session is made, so that starting the process is part of the figure.
    const double t0 = now_ms_fine();
    e2e::Session s(options_for(program, term));
    double drawn = -1;
    // The result of the wait is not needed: `drawn` stays -1 unless the legend was found, and is
    // set inside the condition, at the moment it is.
    s.wait_until(
        [&] {
            if (s.text().find(title_legend) == std::string::npos)
                return false;
            drawn = now_ms_fine();
            return true;
        },
        10000);
    // Ends this run before the caller begins the next one, so that the starts do not compete for
    // the processor.
    s.signal(SIGTERM);
    s.wait_exit(5000);
    return drawn < 0 ? -1 : drawn - t0;
}

// The CPU time the process has used, user and system (or only system), in
// seconds.
double cpu_seconds(pid_t pid, bool system_only = false)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in brackets: state is the
    // third field, utime and stime the 14th and 15th.
    const std::size_t close = stat.rfind(')');
    // No bracket means the file could not be read, as when the process is gone.
    if (close == std::string::npos)
        return -1;
    // The command name may itself hold blanks and brackets, hence the search for the last one.
    // Skipping two characters passes the bracket and the blank, so "42 (a b) S 1" goes on from
    // "S", the third field.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long ticks = 0;
    // `i` is the field's number in the file: 14 is user time and 15 system time, and only the
    // latter is added for system_only.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 15 || (i == 14 && !system_only))
            ticks += std::atol(field.c_str());
    // Clock ticks set the resolution: at 100 a second, 25 ticks are 0.25 s and nothing finer than
    // 0.01 s can be seen.
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// `kilobytes` of letters pasted at Exercise 21's answer prompt, then Enter:
// the CPU time the program spends on them (all but the first few are
// refused: the answer is full).
int measure_paste(const std::string& program, const std::string& term, long kilobytes)
{
    e2e::Session s(options_for(program, term));
    // The Table of Contents comes up without a key; each key after that waits for its screen, so
    // that none is sent too early.
    if (!s.wait_for_text_anywhere("Type the letter of your choice.", 15000))
        return 1;
    s.send("A");
    s.wait_for_text_anywhere("Type N for NEXT page");
    s.send("N");
    s.wait_for_text_anywhere("Exercise 21.");
    s.send("N");
    s.settle(300);
    std::string paste(static_cast<std::size_t>(kilobytes) * 1024, 'a');
    // Runs through a to z over and over: byte 25 is z and byte 26 is a again.
    for (std::size_t i = 0; i < paste.size(); ++i)
        paste[i] = static_cast<char>('a' + i % 26);
    // Read just before the paste; taking these from the later readings leaves out what the start
    // and the first screens cost.
    const double cpu0 = cpu_seconds(s.pid()), system0 = cpu_seconds(s.pid(), true);
    const double t0 = now_ms_fine();
    s.send(paste);
    s.send("\r");
    s.settle(500, 60000);
    // Takes off the half second passed to settle as its quiet time, which is spent after the last
    // output.
    const double wall = (now_ms_fine() - t0) / 1000 - 0.5;
    // The process must still be there for this, so it comes before the signal below.
    const double cpu = cpu_seconds(s.pid()) - cpu0, system = cpu_seconds(s.pid(), true) - system0;
    std::printf("paste of %ld kB at an answer prompt, TERM=%s: %.2f s of CPU (%.2f s in the "
                "system; %.2f us a byte), %.2f s from first byte to the screen after Enter\n",
                kilobytes, term.c_str(), cpu, system, cpu * 1e6 / static_cast<double>(paste.size()),
                wall);
    // The figures are out by now, so how the program ends does not matter here.
    s.signal(SIGTERM);
    s.wait_exit(5000);
    return 0;
}

bench::Grid snapshot(const e2e::Session& s)
{
    // The same form as the model's grids, with columns and rows from 1, so that looks_the_same and
    // cells_changed can take either. Each row's text is indexed up to its 80th character.
    bench::Grid g;
    for (int row = 1; row <= bench::Grid::rows; ++row) {
        const std::string text = s.row_text(row);
        for (int column = 1; column <= bench::Grid::columns; ++column)
            g.at(column, row) = {text[column - 1], s.fg(column, row), s.bg(column, row)};
    }
    g.cursor_column = s.cursor_column();
    g.cursor_row = s.cursor_row();
    return g;
}

// The screen model at every key wait of the same walk run in-process on the
// scripted back end: the screens both the program and ncurses are to show.
std::vector<bench::Grid> model_screens(std::string_view walk_name, const std::vector<Step>& walk)
{
    std::vector<bench::Grid> screens;
    // All keys go in as one string, the exit key too; the program run below takes them as it asks
    // for them.
    std::string keys;
    for (const Step& step : walk)
        keys += step.keys;
    ScriptedBackend backend;
    backend.type(keys);
    // Set before the program runs, so the first wait is recorded as well. A copy of the screen is
    // kept, as the console goes on drawing on it.
    backend.on_wait = [&](const Screen& screen) { screens.push_back(bench::grid_of(screen)); };
    Console console(backend);
    // The exception is how a program ends on this back end, so it is the normal way out and the
    // screens gathered so far are kept.
    try {
        if (walk_name == "interjection")
            interjection_program(console);
        else
            preposition_program(console);
    } catch (const ProgramEnded&) {
    }
    return screens;
}

// One screen change: the key that caused it (0 for the Table of Contents
// after the title), what it cost and what the terminal showed after it.
struct Change {
    // Index into the walk, or the walk's size for the Table of Contents after the title, so it
    // must be compared with that size before use.
    std::size_t step;
    char key;
    bench::Grid shown;
    long ours = 0;
    // Stays 0 during the walk and is filled in when ncurses draws the same screens afterwards.
    long peer = 0;
    // From sending the key to the last byte of output; 0 when the key drew nothing.
    double ms = 0;
    std::string our_bytes;
    int cells = 0;  // cells of the model's screen that changed
};

// Cells whose character or colours differ.
int cells_changed(const bench::Grid& a, const bench::Grid& b)
{
    // Stricter than looks_the_same: a blank whose text colour alone differs counts here. The
    // cursor does not, so a change that only moves it gives 0.
    int n = 0;
    for (std::size_t i = 0; i < a.cells.size(); ++i)
        n += a.cells[i].ch != b.cells[i].ch || a.cells[i].fg != b.cells[i].fg ||
             a.cells[i].bg != b.cells[i].bg;
    return n;
}

// The kinds of change the totals are given for.
struct Tally {
    explicit Tally(const char* k) : kind(k) {}
    const char* kind;
    int changes = 0;
    long ours = 0, peer = 0;
    std::vector<double> ms;
    std::vector<double> our_bytes, peer_bytes;
    void add(const Change& c)
    {
        // A change that wrote nothing has no time to speak of and is left out of the times, but
        // its 0 bytes still count towards the median size.
        ++changes;
        ours += c.ours;
        peer += c.peer;
        if (c.ours > 0)
            ms.push_back(c.ms);
        our_bytes.push_back(static_cast<double>(c.ours));
        peer_bytes.push_back(static_cast<double>(c.peer));
    }
};

std::string printable(std::string_view bytes)
{
    // Puts control codes in a form that can be read in a log: a clear-screen sequence comes out as
    // \E[2J and a bell as \x07. The unsigned type matters, as bytes from 128 up would otherwise be
    // negative and pass for small control codes.
    std::string out;
    for (unsigned char c : bytes) {
        if (c == 0x1b)
            out += "\\E";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\b')
            out += "\\b";
        else if (c < 32 || c >= 127) {
            // Four characters and the closing zero fit well within the eight.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else
            out += static_cast<char>(c);
    }
    return out;
}

std::string key_name(char key)
{
    if (key == '\r')
        return "Enter";
    if (key == '\x7f')
        return "Backspace";
    // Key 0, the entry for the Table of Contents, gives a string holding one zero byte, which
    // prints as nothing.
    return std::string(1, key);
}

// The program's bytes over those of ncurses: 150 against 100 gives 1.50, and above 1 the program
// wrote more. It is 0 where ncurses wrote nothing.
double ratio(long a, long b) { return b > 0 ? static_cast<double>(a) / b : 0.0; }

}  // namespace

// The program is walked in its terminal first and each change is stored; the model and ncurses are
// run over the same screens only when it has ended, so their work does not disturb the times. Then
// the figures are printed. The status is 2 for wrong usage and 1 for a failed walk or check.
int main(int argc, char** argv)
{
    std::string program, walk_name, probe, term = "xterm-256color";
    int starts = 7;
    long paste_kb = 0;
    bool list_changes = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // The one option without a value, so it is dealt with before the test for a following
        // argument.
        if (option == "--changes") {
            list_changes = true;
            continue;
        }
        if (i + 1 >= argc)
            break;
        if (option == "--program")
            program = argv[++i];
        else if (option == "--walk")
            walk_name = argv[++i];
        else if (option == "--probe")
            probe = argv[++i];
        else if (option == "--starts")
            starts = std::atoi(argv[++i]);
        else if (option == "--term")
            term = argv[++i];
        else if (option == "--paste")
            paste_kb = std::atol(argv[++i]);
    }
    // Pasting needs a session of its own and none of the walk, so it returns before the walk is
    // built.
    if (!program.empty() && walk_name == "interjection" && paste_kb > 0)
        return measure_paste(program, term, paste_kb);
    // A walk name other than these two gives no steps, which the next test turns into the usage
    // text.
    const std::vector<Step> walk = walk_name == "interjection"  ? interjection_walk()
                                   : walk_name == "preposition" ? preposition_walk()
                                                                : std::vector<Step>{};
    if (program.empty() || walk.empty()) {
        std::fprintf(stderr, "usage: terminal_bench --program PATH --walk interjection|"
                             "preposition [--term TYPE] [--probe PATH] [--starts N] [--changes]\n"
                             "       terminal_bench --program PATH --walk interjection --paste KB\n");
        return 2;
    }
    const bool dump = std::getenv("TERMINAL_BENCH_DUMP") != nullptr;
    const char* name = walk_name.c_str();

    std::vector<double> title_ms;
    // Separate short runs without the probe, whose loading would add to the start.
    for (int i = 0; i < starts; ++i)
        title_ms.push_back(time_to_title(program, term));

    e2e::Options o = options_for(program, term);
    // The process number keeps two benchmarks running at once from writing to the same report.
    const std::string report = "/tmp/terminal_bench_alloc_" + std::to_string(getpid());
    if (!probe.empty())
        o.env = {{"LD_PRELOAD", probe}, {"ALLOC_REPORT", report}};
    e2e::Session s(o);
    if (!s.wait_for_text_anywhere(title_legend, 15000)) {
        std::fprintf(stderr, "terminal_bench: no title screen\n%s", s.text().c_str());
        return 1;
    }
    // The title is where the first counted change starts from. ncurses is given this same grid
    // before its own counting begins.
    const bench::Grid title = snapshot(s);
    // Everything the program has written so far; bytes past this position belong to the change
    // that follows.
    std::size_t mark = s.output().size();
    if (!s.wait_for_text_anywhere("Type the letter of your choice.", 15000)) {
        std::fprintf(stderr, "terminal_bench: no Table of Contents\n%s", s.text().c_str());
        return 1;
    }
    std::vector<Change> changes;
    // The change from the title to the Table of Contents came without a key, hence key 0 and a
    // time of 0.
    changes.push_back({walk.size(), 0, snapshot(s), static_cast<long>(s.output().size() - mark),
                       0, 0, s.output().substr(mark)});

    std::vector<double> latencies;
    long peak_kb = 0, anon_kb = 0, file_kb = 0;
    std::vector<std::pair<long, std::string>> by_file;
    // Stops one short of the end: the last step, the exit key, is sent further down.
    for (std::size_t step = 0; step + 1 < walk.size(); ++step) {
        for (char key : walk[step].keys) {
            // Anonymous and file-backed memory can shrink again, so they are sampled before each
            // key and the largest is kept. A failed reading is -1 and cannot replace the starting
            // 0.
            peak_kb = std::max(peak_kb, memory_field(s.pid(), "VmHWM"));
            anon_kb = std::max(anon_kb, memory_field(s.pid(), "RssAnon"));
            file_kb = std::max(file_kb, memory_field(s.pid(), "RssFile"));
            // Mark, clock, key, drain, in this order: the mark must be set before the key goes
            // out, or part of the answer to it would be missed. The drain must end before the next
            // key, or late bytes would be charged to that one.
            mark = s.output().size();
            const double t0 = now_ms_fine();
            s.send(std::string_view(&key, 1));
            const double last = drain(s, t0);
            Change c{step, key, snapshot(s), static_cast<long>(s.output().size() - mark), 0,
                     last - t0, s.output().substr(mark)};
            // Keys that drew nothing would only pull the median down with zeros.
            if (c.ours > 0)
                latencies.push_back(c.ms);
            changes.push_back(std::move(c));
        }
        const std::string& expect = walk[step].expect;
        // A walk that has lost its way stops here, as each later key would act on the wrong
        // screen.
        if (!expect.empty() && s.text().find(expect) == std::string::npos) {
            std::fprintf(stderr, "terminal_bench: after \"%s\" (step %zu) the screen does not show "
                                 "\"%s\"\n%s",
                         walk[step].label.c_str(), step + 1, expect.c_str(), s.text().c_str());
            return 1;
        }
    }
    // The last step is EXIT: the program's farewell is no change of the
    // walk's screens.
    by_file = resident_by_file(s.pid());
    peak_kb = std::max(peak_kb, memory_field(s.pid(), "VmHWM"));
    s.send(walk.back().keys);
    // Kept for the end, so that the figures are still printed when the program ended badly.
    const auto status = s.wait_exit(5000);

    // Every change must show the screen model's screen; ncurses then draws
    // the same screens: the title first (not counted), then each in turn.
    const std::vector<bench::Grid> model = model_screens(walk_name, walk);
    if (model.size() != changes.size()) {
        std::fprintf(stderr, "terminal_bench: %zu screens in-process, %zu in the terminal\n",
                     model.size(), changes.size());
        return 1;
    }
    bench::CursesPeer peer(term);
    // Brings ncurses to the screen the program started from; the bytes this takes are thrown away.
    peer.draw(title);
    int our_mismatches = 0, peer_mismatches = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Change& c = changes[i];
        const char* label = c.step < walk.size() ? walk[c.step].label.c_str() : "Table of Contents";
        // Each mismatch is counted, but only the first three are printed. The count goes up inside
        // the condition, and only when the screens differ.
        if (!bench::looks_the_same(c.shown, model[i]) && ++our_mismatches <= 3)
            std::fprintf(stderr, "terminal_bench: the terminal does not show the screen after "
                                 "\"%s\", key %s\n",
                         label, key_name(c.key).c_str());
        // Measured between model screens, so a mismatch in the terminal does not change how a
        // change is classed. The first has no model screen before it and is set against the title.
        c.cells = cells_changed(i == 0 ? title : model[i - 1], model[i]);
        std::string bytes;
        // ncurses is given the model's screen rather than what the terminal showed. The draws must
        // follow the order of the walk, as each count depends on the draw before.
        c.peer = peer.draw(model[i], &bytes);
        if (!bench::looks_the_same(peer.shown(), model[i]) && ++peer_mismatches <= 3)
            std::fprintf(stderr, "terminal_bench: ncurses does not show the screen after \"%s\", "
                                 "key %s\n",
                         label, key_name(c.key).c_str());
        if (dump)
            std::fprintf(stderr, "[%s] %s\n  ours:    %s\n  ncurses: %s\n", label,
                         key_name(c.key).c_str(), printable(c.our_bytes).c_str(),
                         printable(bytes).c_str());
    }

    std::printf("%s, TERM=%s: start to title %.2f ms (median of %d)\n", name, term.c_str(),
                median(title_ms), starts);
    std::printf("%-36s %5s %8s %8s %8s %6s %6s\n", "step", "keys", "key->ms", "ours", "ncurses",
                "ratio", "worst");
    // Whole-screen changes rewrite at least half the cells; one-cell changes
    // are typed characters and Backspaces.
    Tally all("all"), whole("whole-screen (half the cells or more)"), one("one cell"),
        other("other");
    int worse = 0;
    // Sums the bytes of one step and shows its slowest key. The last column is the worst single
    // change: 10 and 30 bytes against 10 and 20 give a ratio of 1.33 for the step and a worst of
    // 1.50. Changes for which ncurses wrote nothing are left out of the worst.
    auto print_step = [&](const std::string& label, std::span<const Change> group) {
        long ours = 0, theirs = 0;
        double ms = 0, worst = 0;
        for (const Change& c : group) {
            ours += c.ours;
            theirs += c.peer;
            ms = std::max(ms, c.ms);
            if (c.peer > 0)
                worst = std::max(worst, ratio(c.ours, c.peer));
        }
        std::printf("%-36.36s %5zu %8.2f %8ld %8ld %6.2f %6.2f\n", label.c_str(), group.size(), ms,
                    ours, theirs, ratio(ours, theirs), worst);
    };
    // Index of the first change of the step now being gathered.
    std::size_t begin = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Change& c = changes[i];
        // Each change goes into the total and into exactly one of the kinds. With 2000 cells the
        // limit is 1000: from there on it is a whole-screen change, exactly one cell is its own
        // kind, and the rest, also those where only the cursor moved, are "other".
        all.add(c);
        (c.cells >= bench::Grid::columns * bench::Grid::rows / 2 ? whole
         : c.cells == 1                                          ? one
                                                                 : other)
            .add(c);
        // Compares bytes and not the ratio, so a change that ncurses made for nothing counts here
        // if the program wrote anything.
        if (c.ours > c.peer)
            ++worse;
        if (list_changes)
            std::printf("    %-10s %8.2f %8ld %8ld %6.2f %5d cells\n", key_name(c.key).c_str(), c.ms,
                        c.ours, c.peer, ratio(c.ours, c.peer), c.cells);
        // A step's changes lie next to each other, so its line is printed when the next change has
        // another step or there is none. For changes 5 to 7 the span starts at 5 and holds 7 + 1 -
        // 5 = 3, and `begin` moves on to 8.
        if (i + 1 == changes.size() || changes[i + 1].step != c.step) {
            print_step(c.step < walk.size() ? walk[c.step].label : "Table of Contents (after the title)",
                       std::span<const Change>(changes).subspan(begin, i + 1 - begin));
            begin = i + 1;
        }
    }
    std::printf("%s, TERM=%s: whole walk %d changes, %ld bytes, ncurses %ld, ratio %.2f; "
                "changes worse than ncurses: %d\n",
                name, term.c_str(), all.changes, all.ours, all.peer, ratio(all.ours, all.peer),
                worse);
    // The three kinds together make up the total above. Each line gives the sums of both sides and
    // then their medians, since a few large changes can hide the usual size of the small ones.
    for (const Tally* t : {&whole, &other, &one})
        std::printf("%s:   %-38s %4d changes, %7ld / %7ld bytes (%.2f), median %5.0f / %5.0f, "
                    "key to screen median %.2f ms\n",
                    name, t->kind, t->changes, t->ours, t->peer, ratio(t->ours, t->peer),
                    median(t->our_bytes), median(t->peer_bytes), median(t->ms));
    for (const Change& c : changes)
        if (c.ours > c.peer)
            std::printf("    worse: %s, key %s: %ld against %ld\n",
                        c.step < walk.size() ? walk[c.step].label.c_str() : "Table of Contents",
                        key_name(c.key).c_str(), c.ours, c.peer);
    if (our_mismatches > 0 || peer_mismatches > 0)
        std::printf("%s: screens not as the model has them: %d changes in the program's "
                    "terminal, %d in ncurses'\n",
                    name, our_mismatches, peer_mismatches);
    std::printf("%s: key to screen median %.2f ms, worst %.2f ms\n", name, median(latencies),
                latencies.empty() ? 0.0 : *std::max_element(latencies.begin(), latencies.end()));
    std::printf("%s: peak resident %ld kB (anonymous %ld kB, file-backed %ld kB)\n", name, peak_kb,
                anon_kb, file_kb);
    std::printf("%s: resident by file:", name);
    // At most the eight largest; the last one printed ends the line and those before it take a
    // comma.
    for (std::size_t i = 0; i < by_file.size() && i < 8; ++i)
        std::printf(" %s %ld kB%s", by_file[i].second.c_str(), by_file[i].first,
                    i + 1 < by_file.size() && i < 7 ? "," : "\n");
    // The probe writes its report when the program exits, so it can be read only after the wait
    // above. Without the probe there is no report and the line is left out.
    std::ifstream alloc(report);
    std::string counts;
    if (std::getline(alloc, counts))
        std::printf("%s: heap allocations after start: %s\n", name, counts.c_str());
    std::remove(report.c_str());
    // No status means the program was still running after five seconds. An end by a signal or with
    // a status other than 0 also fails the run.
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        std::fprintf(stderr, "terminal_bench: the walk did not end by EXIT (%s)\n%s",
                     status ? e2e::describe_status(*status).c_str() : "still running",
                     s.text().c_str());
        return 1;
    }
    // The repeat of the last character (ESC [ n b), which some terminals
    // that claim it ignore: never sent.
    int repeats = 0;
    const std::string& out = s.output();
    for (std::size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
        // Skips the digits after the bracket and looks at the byte behind them: ESC [ 12 b counts,
        // while ESC [ 12 m and ESC [ 1;2 b do not. The length is tested first, as the output may
        // end within a sequence.
        std::size_t end = i + 2;
        while (end < out.size() && std::isdigit(static_cast<unsigned char>(out[end])))
            ++end;
        repeats += end < out.size() && out[end] == 'b';
    }
    std::printf("%s: repeats of the last character sent: %d\n", name, repeats);
    // Costing more than ncurses is reported but does not fail the run; a wrong screen on either
    // side or a repeat sequence does.
    return our_mismatches > 0 || peer_mismatches > 0 || repeats > 0 ? 1 : 0;
}
