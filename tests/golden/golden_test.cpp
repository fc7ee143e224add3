// Whole screens of the programs' walks against the golden files beside this
// file: one file per step of each walk, holding the text, the colours of
// every cell and the cursor. With GOLDEN_UPDATE=1 in the environment the
// files are written from the screens instead (scripts/update_goldens.sh).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "interjection/exercise_data.h"
#include "interjection/interjection.h"
#include "interjection/review_data.h"
#include "main_menu/main_menu.h"
#include "preposition/exercise_data.h"
#include "preposition/preposition.h"
#include "tests/answer_keys.h"
#include "tests/preposition_walk.h"
#include "tests/support.h"

namespace {

namespace fs = std::filesystem;

// One step of a walk: the keys typed since the previous step, and a short
// name for what the screen then shows (the golden file's name); a step
// without a name only leads on to the next one.
struct Step {
    std::string what;
    std::string keys;
};

struct WalkPlan {
    std::string name;
    void (*program)(Console&);
    std::vector<std::string_view> installed;  // programs the main menu finds
    int start_errno = 2;                      // what starting one of them gives
    bool print_ok = true;                     // whether a print queue takes a job
    std::vector<Step> steps;
};

// A screen the program stopped on: at a key wait, a pause, the start of
// another program or a report of its failure, or at its end; `keys_read`
// keys had been read by then.
struct Stop {
    int keys_read;
    Screen screen;
};

// The scripted back end that also keeps the screens no key wait shows: the
// title during its pause, and the screen as another program is started and
// as its failure is reported.
class RecordingBackend : public ScriptedBackend {
public:
    std::vector<Stop> stops;
    RecordingBackend()
    {
        on_wait = [this](const Screen& s) { stops.push_back({keys_read, s}); };
    }
    void pause(int milliseconds) override
    {
        if (presented)
            stops.push_back({keys_read, *presented});
        ScriptedBackend::pause(milliseconds);
    }
    int start_program(const Screen& screen, const char* name, const char* const* argv) override
    {
        stops.push_back({keys_read, screen});
        return ScriptedBackend::start_program(screen, name, argv);
    }
    void report(const Screen& screen, const char* line) override
    {
        stops.push_back({keys_read, screen});
        ScriptedBackend::report(screen, line);
    }
};

// A screen as its golden file holds it: the 25 rows of text between bars,
// then each cell's text colour and background as a hex digit of its palette
// number (ConsoleColour), then the cursor.
std::string golden_screen(const Screen& screen)
{
    constexpr char hex[] = "0123456789abcdef";
    std::string out = "text\n";
    char label[8];
    for (int row = 1; row <= Screen::rows; ++row) {
        std::snprintf(label, sizeof label, "%2d |", row);
        out += label;
        for (int column = 1; column <= Screen::columns; ++column) {
            char c = screen.cell(column, row).ch;
            out += c >= ' ' && c <= '~' ? c : '?';
        }
        out += "|\n";
    }
    for (bool fg : {true, false}) {
        out += fg ? "text colour\n" : "background\n";
        for (int row = 1; row <= Screen::rows; ++row) {
            std::snprintf(label, sizeof label, "%2d  ", row);
            out += label;
            for (int column = 1; column <= Screen::columns; ++column) {
                const Cell& cell = screen.cell(column, row);
                out += hex[(fg ? cell.fg : cell.bg) & 15];
            }
            out += "\n";
        }
    }
    out += "cursor column " + std::to_string(screen.cursor_column()) + " row " +
           std::to_string(screen.cursor_row()) + "\n";
    return out;
}

// `n` with leading zeros to `width` digits.
std::string zero_padded(std::size_t n, std::size_t width)
{
    std::string digits = std::to_string(n);
    return std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits;
}

std::string step_file_name(std::size_t index, std::string_view what)
{
    return zero_padded(index + 1, 3) + "-" + std::string(what) + ".txt";
}

// The screen of each step. A step's screen is the first stop after the
// previous step's with all the step's keys read. Fails when the walk runs
// out of stops or leaves keys unread.
std::vector<Screen> run_walk(const WalkPlan& plan)
{
    std::string keys;
    for (const Step& step : plan.steps)
        keys += step.keys;
    RecordingBackend backend;
    Console con{backend};
    for (std::size_t i = 0; i < plan.installed.size(); ++i)
        backend.available[i] = plan.installed[i];
    backend.start_errno = plan.start_errno;
    backend.print_ok = plan.print_ok;
    backend.type(keys);
    test::run_until_end([&] { plan.program(con); });
    backend.on_wait = nullptr;
    backend.stops.push_back({backend.keys_read, con.screen()});
    EXPECT_EQ(backend.keys_left(), 0u) << plan.name << ": keys left unread";

    std::vector<Screen> screens;
    std::size_t at = 0;
    int read = 0;
    for (const Step& step : plan.steps) {
        read += static_cast<int>(step.keys.size());
        while (at < backend.stops.size() && backend.stops[at].keys_read != read)
            ++at;
        if (at == backend.stops.size()) {
            ADD_FAILURE() << plan.name << ": the program never stopped at step " << step.what;
            break;
        }
        screens.push_back(backend.stops[at++].screen);
    }
    return screens;
}

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines where `expected` and `actual` differ, as "-" and "+" pairs.
std::string line_diff(const std::string& expected, const std::string& actual)
{
    std::istringstream e(expected), a(actual);
    std::string out, le, la;
    for (;;) {
        bool more_e = static_cast<bool>(std::getline(e, le));
        bool more_a = static_cast<bool>(std::getline(a, la));
        if (!more_e && !more_a)
            break;
        if (!more_e)
            le = "(nothing)";
        if (!more_a)
            la = "(nothing)";
        if (le != la)
            out += "- " + le + "\n+ " + la + "\n";
    }
    return out;
}

bool updating()
{
    const char* v = std::getenv("GOLDEN_UPDATE");
    return v && *v && std::string_view(v) != "0";
}

// Compares (or, updating, writes) every step's golden file of `plan`, and
// removes, updating, the files of the walk's folder that no step names.
void check_walk(const WalkPlan& plan)
{
    std::vector<Screen> screens = run_walk(plan);
    fs::path folder = fs::path(GOLDEN_DIR) / plan.name;
    if (updating())
        fs::create_directories(folder);
    std::set<std::string> names;
    std::size_t named = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (plan.steps[i].what.empty())
            continue;
        std::string name = step_file_name(named++, plan.steps[i].what);
        names.insert(name);
        std::string actual = golden_screen(screens[i]);
        fs::path file = folder / name;
        if (updating()) {
            if (!fs::exists(file) || read_file(file) != actual)
                std::ofstream(file, std::ios::binary) << actual;
            continue;
        }
        if (!fs::exists(file)) {
            ADD_FAILURE() << file.string() << " is missing (scripts/update_goldens.sh writes it)";
            continue;
        }
        std::string expected = read_file(file);
        if (expected != actual)
            ADD_FAILURE() << plan.name << "/" << name << " differs from its golden file:\n"
                          << line_diff(expected, actual);
    }
    if (!fs::exists(folder))
        return;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (names.count(name))
            continue;
        if (updating())
            fs::remove(entry.path());
        else
            ADD_FAILURE() << plan.name << "/" << name << " belongs to no step of the walk";
    }
}

// ---------------------------------------------------------------------------
// The walks
// ---------------------------------------------------------------------------

// Appends one step per typed answer, "<what>-NN", each answer with its Enter.
void add_answers(std::vector<Step>& steps, std::string_view what, const std::string& typed)
{
    std::size_t start = 0;
    std::size_t n = 0;
    while (start < typed.size()) {
        std::size_t end = typed.find('\r', start);
        if (end == std::string::npos)
            end = typed.size() - 1;
        steps.push_back({std::string(what) + "-" + zero_padded(++n, 2),
                         typed.substr(start, end + 1 - start)});
        start = end + 1;
    }
}

// Appends one step per key of `keys`, numbered from `first`.
void add_keys(std::vector<Step>& steps, std::string_view what, std::string_view keys,
              std::size_t first = 1)
{
    std::size_t n = first - 1;
    for (char key : keys)
        steps.push_back({std::string(what) + "-" + zero_padded(++n, 2), std::string(1, key)});
}

// Each footnote from the footnotes' list, and the list again after its R.
void add_footnotes(std::vector<Step>& steps)
{
    for (char letter : std::string_view("BCDEF")) {
        std::string key(1, letter);
        steps.push_back({"footnote-" + key, key});
        steps.push_back({"footnotes-after-" + key, "R"});
    }
}

std::string repeated(std::string_view word, int times)
{
    std::string typed;
    for (int i = 0; i < times; ++i)
        typed += std::string(word) + "\r";
    return typed;
}

using test::answer_keys;

// Page 55 to Review Exercise D with N at every prompt, then EXIT.
WalkPlan interjection_chain()
{
    std::vector<Step> s = {
        {"title", ""},
        {"contents", ""},
        {"page-55", "a"},
        {"exercise-21-directions", "N"},
        {"exercise-21-first-item", "N"},
    };
    add_answers(s, "exercise-21-answer", answer_keys(exercise_21_record.items, 2));
    s.push_back({"exercise-21-summary", "Z"});
    s.push_back({"exercise-22-directions", "n"});
    s.push_back({"exercise-22-first-sentence", "N"});
    add_answers(s, "exercise-22-word", repeated("Gosh", 9) + "\r");
    s.push_back({"exercise-22-sentences", "z"});
    s.push_back({"page-58-first-screen", "N"});
    s.push_back({"page-58-second-screen", "n"});
    s.push_back({"review-c-directions", "N"});
    s.push_back({"review-c-first-item", "N"});
    add_answers(s, "review-c-answer", answer_keys(review_c_record.items, 8));
    s.push_back({"review-c-summary", "Z"});
    s.push_back({"review-d-directions", "N"});
    s.push_back({"review-d-first-item", "n"});
    add_answers(s, "review-d-answer", answer_keys(review_d_record.items, 7));
    s.push_back({"review-d-summary", "z"});
    s.push_back({"review-d-n-ignored", "N"});
    s.push_back({"contents-again", "i"});
    s.push_back({"exit", "I"});
    return {"interjection-chain", interjection_program, {}, 2, true, s};
}

// The extra exercises J to L, the footnotes, then MAIN MENU when KAV.EXE is
// missing.
WalkPlan interjection_extras()
{
    std::vector<Step> s = {{"extra-22-directions", "J"}};
    s.push_back({"extra-22-first-item", "N"});
    add_answers(s, "extra-22-answer", answer_keys(extra_exercise_22_record.items));
    s.push_back({"extra-22-summary", "Z"});
    s.push_back({"extra-23-directions", "N"});
    s.push_back({"extra-23-first-item", "N"});
    add_answers(s, "extra-23-answer", answer_keys(extra_exercise_23_record.items, 3));
    s.push_back({"extra-23-summary", "Z"});
    s.push_back({"extra-24-directions", "n"});
    s.push_back({"extra-24-first-item", "N"});
    add_answers(s, "extra-24-answer", answer_keys(extra_exercise_24_record.items, 9));
    s.push_back({"extra-24-summary", "Z"});
    s.push_back({"contents", "I"});
    s.push_back({"footnotes", "G"});
    add_footnotes(s);
    s.push_back({"contents-again", "R"});
    s.push_back({"main-menu-loading", "H"});
    s.push_back({"main-menu-missing", ""});
    s.push_back({"blank-after-main-menu-missing", ""});
    return {"interjection-extras", interjection_program, {}, 2, true, s};
}

// Page 44 to Exercise 17 with N at every prompt, Exercise 14 printed, then
// EXIT.
WalkPlan preposition_chain()
{
    using test::preposition_walk::exercise_14_words;
    std::vector<Step> s = {
        {"title", ""},
        {"contents", ""},
        {"page-44-first-screen", "A"},
        {"page-44-list", "N"},
        {"exercise-14-directions", "N"},
        {"exercise-14-first-sentence", "N"},
    };
    std::string words;
    for (std::string_view word : exercise_14_words)
        words += std::string(word) + "\r";
    add_answers(s, "exercise-14-word", words);
    s.push_back({"exercise-14-sentences", "Z"});
    s.push_back({"exercise-14-printed", "P"});
    s.push_back({"page-46-first-screen", "N"});
    s.push_back({"page-46-second-screen", "N"});
    s.push_back({"exercise-15-directions", "N"});
    s.push_back({"exercise-15-prepositions-list", "R"});
    s.push_back({"exercise-15-directions-again", "R"});
    s.push_back({"exercise-15-first-item", "N"});
    add_answers(s, "exercise-15-answer", answer_keys(exercise_15_record, 1));
    s.push_back({"exercise-15-summary", "Z"});
    s.push_back({"exercise-16-directions", "N"});
    s.push_back({"exercise-16-first-item", "N"});
    add_answers(s, "exercise-16-answer", answer_keys(exercise_16_record, 4));
    s.push_back({"exercise-16-summary", "Z"});
    s.push_back({"page-49", "N"});
    s.push_back({"exercise-17-directions", "N"});
    add_keys(s, "exercise-17-answer", "PAAPA");
    s.push_back({"exercise-17-second-screen", "c"});
    add_keys(s, "exercise-17-answer", "PAPPA", 6);
    s.push_back({"contents-again", "I"});
    s.push_back({"exit", "J"});
    return {"preposition-chain", preposition_program, {}, 2, true, s};
}

// The extra exercises K to M, the footnotes, then MAIN MENU when KAV.EXE is
// missing.
WalkPlan preposition_extras()
{
    std::vector<Step> s = {{"extra-16-directions", "K"}, {"extra-16-first-item", "N"}};
    add_answers(s, "extra-16-answer", answer_keys(extra_exercise_16_record, 2));
    s.push_back({"extra-16-summary", "Z"});
    s.push_back({"extra-17-directions", "n"});
    s.push_back({"extra-17-first-item", "N"});
    add_answers(s, "extra-17-answer", answer_keys(extra_exercise_17_record, 7));
    s.push_back({"extra-17-summary", "Z"});
    s.push_back({"extra-18-directions", "N"});
    s.push_back({"extra-18-first-item", "N"});
    add_answers(s, "extra-18-answer", answer_keys(extra_exercise_18_record));
    s.push_back({"extra-18-summary", "Z"});
    s.push_back({"contents", "i"});
    s.push_back({"footnotes", "H"});
    add_footnotes(s);
    s.push_back({"contents-again", "R"});
    s.push_back({"main-menu-loading", "I"});
    s.push_back({"main-menu-missing", ""});
    s.push_back({"blank-after-main-menu-missing", ""});
    return {"preposition-extras", preposition_program, {}, 2, true, s};
}

// Each word list Review Exercise C's directions offer, every screen of it,
// and the directions again after it.
WalkPlan interjection_lists()
{
    return {"interjection-lists",
            interjection_program,
            {},
            2,
            true,
            {{"review-c-directions", "E"},
             {"pronouns-1", "A"},
             {"pronouns-2", "N"},
             {"directions-after-pronouns", "R"},
             {"linking-verbs-1", "B"},
             {"linking-verbs-2", "N"},
             {"directions-after-linking-verbs", "R"},
             {"helping-verbs", "C"},
             {"directions-after-helping-verbs", "R"},
             {"prepositions", "D"},
             {"directions-after-prepositions", "R"},
             {"conjunctions-1", "E"},
             {"conjunctions-2", "N"},
             {"conjunctions-3", "N"},
             {"directions-after-conjunctions", "R"}}};
}

// Typing an answer: an empty Enter, a wrong letter taken back with
// Backspace, then a key the summary prompt ignores.
WalkPlan interjection_typing()
{
    std::string word(exercise_21_record.items[0].key);
    std::vector<Step> s = {
        {"exercise-21-first-item", "BN"},
        {"empty-enter", "\r"},
        {"first-letter", word.substr(0, 1)},
        {"wrong-letter", "q"},
        {"backspace", "\x7f"},
        {"first-answer", word.substr(1) + "\r"},
        {"", answer_keys(std::span(exercise_21_record.items).subspan(1))},
        {"ignored-key", "x"},
        {"summary", "Z"},
    };
    return {"interjection-typing", interjection_program, {}, 2, true, s};
}

// Each rung of a feedback ladder, at the score that reaches it, on an
// exercise of each length; the Table of Contents between them is left out.
void add_ladder(std::vector<Step>& steps, std::string_view what, std::string_view entry,
                const Exercise& record, std::string_view back, std::initializer_list<int> scores)
{
    int items = static_cast<int>(std::span(record.items).size());
    for (int score : scores) {
        steps.push_back({std::string(what) + "-score-" + zero_padded(static_cast<std::size_t>(score), 2),
                         std::string(entry) + "N" + answer_keys(record, items - score)});
        steps.push_back({"", "Z" + std::string(back)});
    }
}

WalkPlan interjection_ladders()
{
    std::vector<Step> s;
    add_ladder(s, "exercise-21", "B", exercise_21_record, "I", {10, 9, 8, 7, 6, 5});
    add_ladder(s, "review-c", "E", review_c_record, "I", {20, 18, 16, 14, 12, 11});
    add_ladder(s, "review-d", "F", review_d_record, "I", {20, 13});
    add_ladder(s, "extra-24", "L", extra_exercise_24_record, "nI", {12, 11});
    return {"interjection-ladders", interjection_program, {}, 2, true, s};
}

WalkPlan preposition_ladders()
{
    std::vector<Step> s;
    add_ladder(s, "extra-16", "K", extra_exercise_16_record, "I", {15, 14, 13, 12, 11, 10, 9, 8});
    add_ladder(s, "exercise-15", "D", exercise_15_record, "I", {10, 5});
    return {"preposition-ladders", preposition_program, {}, 2, true, s};
}

// Exercise 14's listing refused by the print queue: the notice until the
// next key, which the sentence view then ignores.
WalkPlan preposition_print_refused()
{
    return {"preposition-print-refused",
            preposition_program,
            {},
            2,
            false,
            {{"exercise-14-sentences", "BN" + test::preposition_walk::exercise_14_keys() + "Z"},
             {"print-refused", "P"},
             {"notice-gone-after-a-key", "x"},
             {"contents", "I"}}};
}

// The main menu started by a person with both chapters installed, then the
// preposition started.
WalkPlan main_menu()
{
    return {"main-menu",
            [](Console& con) { main_menu_program(con); },
            {"preposition", "interjection"},
            0,
            true,
            {{"title", ""}, {"menu", ""}, {"preposition-loading", "C"}}};
}

// The menu started by a chapter with only the interjection beside it: a
// failed start, the menu again, then EXIT.
WalkPlan main_menu_after_chapter()
{
    return {"main-menu-after-chapter",
            [](Console& con) { main_menu_program_after_chapter(con); },
            {"interjection"},
            2,
            true,
            {{"menu", ""},
             {"interjection-loading", "e"},
             {"interjection-start-failed", ""},
             {"interjection-not-started", ""},
             {"menu-again", "M"},
             {"exit", "x"}}};
}

using WalkFactory = WalkPlan (*)();
constexpr WalkFactory walks[] = {
    interjection_chain,  interjection_extras,       interjection_lists,
    interjection_typing, interjection_ladders,      preposition_chain,
    preposition_extras,  preposition_ladders,       preposition_print_refused,
    main_menu,           main_menu_after_chapter,
};

void PrintTo(WalkFactory walk, std::ostream* out) { *out << walk().name; }

class Golden : public ::testing::TestWithParam<WalkFactory> {};

TEST_P(Golden, EveryStepOfTheWalkMatchesItsGoldenScreen) { check_walk(GetParam()()); }

INSTANTIATE_TEST_SUITE_P(Walks, Golden, ::testing::ValuesIn(walks), [](const auto& info) {
    std::string name = info.param().name;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
});

// A folder of golden files that no walk names is left over from one that
// is gone (scripts/update_goldens.sh removes it).
TEST(GoldenFolders, EachBelongsToAWalk)
{
    std::set<std::string> names;
    for (WalkFactory walk : walks)
        names.insert(walk().name);
    for (const fs::directory_entry& entry : fs::directory_iterator(GOLDEN_DIR)) {
        if (entry.is_directory()) {
            EXPECT_TRUE(names.count(entry.path().filename().string()))
                << entry.path().string() << " belongs to no walk";
        }
    }
}

}  // namespace
