// What the terminal back end draws, read back through the emulator: a walk
// through the interjection program's screens, each exactly as the screen
// model has it, on terminals that erase in the current background (bce) and
// on terminals that do not, with 8, 16, 256 and direct colours: each colour
// sent as the terminal offers it (the palette's own values where it has 256
// or direct colours). The emulator itself always erases in the current
// background, so for the terminals without bce the bytes are checked too: no
// erase may be sent while a background colour is set. No terminal is sent a
// repeat of the last character (rep), which some that claim it ignore.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "scripted/scripted.h"
#include "interjection/exercise_data.h"
#include "interjection/interjection.h"
#include "tests/e2e/pty_harness.h"

namespace {

constexpr std::string_view backspace = "\x7f";

// Whole-screen changes of every kind (pages, directions, answer screens,
// summary, menus, footnotes, list screens paged forward and back) and small
// ones (typed answers with Backspace, an empty Enter, an ignored key).
std::string walk_keys()
{
    std::string keys = "ANN";
    bool first = true;
    for (const ExerciseItem& item : exercise_21_record.items) {
        std::string word(item.key);
        if (first)
            keys += "\r" + word.substr(0, 1) + "q" + std::string(backspace) + word.substr(1) + "\r";
        else
            keys += word + "\r";
        first = false;
    }
    keys += "xZ";         // an ignored key, then the summary
    keys += "IGBRCRR";    // footnotes menu, two footnotes, back to the index
    keys += "EAN" "R";    // Review Exercise C's directions, the pronouns lists
    keys += "ENPNNR";     // the conjunctions lists, forward and back
    keys += "NIDNPNI";    // page 58's two screens, back to the index
    return keys;
}

// The screen model at each key wait of the same walk, in-process.
std::vector<Screen> model_screens(const std::string& keys)
{
    std::vector<Screen> screens;
    ScriptedBackend backend;
    backend.type(keys);
    backend.on_wait = [&](const Screen& screen) { screens.push_back(screen); };
    Console console(backend);
    try {
        interjection_program(console);
    } catch (const ProgramEnded&) {
    }
    return screens;
}

// Whether a colour was sent as `kind`, and for direct colours with exactly
// the palette's value of `colour` (the emulator has read the others back as
// that colour already, the cube's within its step).
bool sent_as(const e2e::SentColour& sent, e2e::SentColour::Kind kind, int colour)
{
    return sent.kind == kind && (kind != e2e::SentColour::direct || sent.value == pc_palette[colour]);
}

// Where the terminal differs from `want` (every cell's character, text
// colour and background, and the cursor), or a colour was not sent as
// `kind`; empty when it does not.
std::string difference(const e2e::Session& s, const Screen& want, e2e::SentColour::Kind kind)
{
    char line[160];
    for (int row = 1; row <= Screen::rows; ++row)
        for (int column = 1; column <= Screen::columns; ++column) {
            const Cell& cell = want.cell(column, row);
            const char shown = s.text_at(column, row, 1)[0];
            if (shown != cell.ch || s.fg(column, row) != cell.fg || s.bg(column, row) != cell.bg) {
                std::snprintf(line, sizeof line,
                              "(%d, %d) shows '%c' %d on %d, the screen has '%c' %d on %d", column,
                              row, shown, s.fg(column, row), s.bg(column, row), cell.ch, cell.fg,
                              cell.bg);
                return line;
            }
            if (!sent_as(s.sent_bg(column, row), kind, cell.bg) ||
                (cell.ch != ' ' && !sent_as(s.sent_fg(column, row), kind, cell.fg))) {
                std::snprintf(line, sizeof line, "(%d, %d): colours not sent as %d", column, row, kind);
                return line;
            }
        }
    if (s.cursor_column() != want.cursor_column() || s.cursor_row() != want.cursor_row()) {
        std::snprintf(line, sizeof line, "cursor at (%d, %d), the screen has it at (%d, %d)",
                      s.cursor_column(), s.cursor_row(), want.cursor_column(), want.cursor_row());
        return line;
    }
    return {};
}

// The first erase (of characters, to the end of a row or of the screen, or
// the whole screen) sent while a background colour was set, with what came
// before it; empty when there is none.
std::string erase_in_colour(std::string_view bytes)
{
    bool coloured = false;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != '\x1b' || bytes[i + 1] != '[')
            continue;
        std::size_t end = i + 2;
        while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';'))
            ++end;
        if (end == bytes.size())
            break;
        const std::string_view parameters = bytes.substr(i + 2, end - i - 2);
        const char final = bytes[end];
        if (final == 'm') {
            // Each parameter in turn: 0 (or none) resets, 40-47 and 100-107
            // set a background, 48 an indexed or direct one, 49 the default;
            // 38 and 48 are followed by 5 and an index or 2 and three values.
            std::vector<int> n;
            for (std::size_t at = 0;;) {
                const std::size_t next = parameters.find(';', at);
                const std::string_view p = parameters.substr(at, next - at);
                n.push_back(p.empty() ? 0 : std::stoi(std::string(p)));
                if (next == std::string_view::npos)
                    break;
                at = next + 1;
            }
            for (std::size_t k = 0; k < n.size(); ++k) {
                if (n[k] == 0 || n[k] == 49)
                    coloured = false;
                else if ((n[k] >= 40 && n[k] <= 48) || (n[k] >= 100 && n[k] <= 107))
                    coloured = true;
                if ((n[k] == 38 || n[k] == 48) && k + 1 < n.size())
                    k += n[k + 1] == 5 ? 2 : n[k + 1] == 2 ? 4 : 1;
            }
        } else if (coloured && (final == 'K' || final == 'J' || final == 'X')) {
            const std::size_t from = i > 40 ? i - 40 : 0;
            return "\"" + std::string(bytes.substr(from, end + 1 - from)) + "\"";
        }
        i = end;
    }
    return {};
}

struct Terminal {
    const char* term;
    bool erases_in_colour;  // bce
    e2e::SentColour::Kind colours;
    const char* colour_term = nullptr;  // COLORTERM, where set
};

// The first repeat of the last character (ESC [ n b) in `bytes`, with what
// came before it; empty when there is none.
std::string repeat_sent(std::string_view bytes)
{
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != '\x1b' || bytes[i + 1] != '[')
            continue;
        std::size_t end = i + 2;
        while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
            ++end;
        if (end < bytes.size() && bytes[end] == 'b') {
            const std::size_t from = i > 40 ? i - 40 : 0;
            return "\"" + std::string(bytes.substr(from, end + 1 - from)) + "\"";
        }
    }
    return {};
}

void PrintTo(const Terminal& terminal, std::ostream* out)
{
    *out << terminal.term << (terminal.colour_term ? " COLORTERM=" : "")
         << (terminal.colour_term ? terminal.colour_term : "");
}

class Drawing : public ::testing::TestWithParam<Terminal> {};

TEST_P(Drawing, EveryScreenOfTheWalkAsTheScreenModelHasIt)
{
    const std::string keys = walk_keys();
    const std::vector<Screen> model = model_screens(keys);
    ASSERT_EQ(model.size(), keys.size() + 1) << "a key wait at the start and after each key";

    e2e::Options options;
    options.program = INTERJECTION_PATH;
    options.term = GetParam().term;
    if (GetParam().colour_term)
        options.env = {{"COLORTERM", GetParam().colour_term}};
    const e2e::SentColour::Kind kind = GetParam().colours;
    e2e::Session s(options);
    ASSERT_TRUE(s.wait_for_text_anywhere("(C) 1988, Vorandel Morev.", 15000)) << s.text();
    ASSERT_TRUE(s.wait_until([&] { return difference(s, model[0], kind).empty(); }, 15000))
        << "Table of Contents: " << difference(s, model[0], kind) << "\n" << s.text();
    for (std::size_t k = 0; k < keys.size(); ++k) {
        s.send(std::string_view(&keys[k], 1));
        const Screen& want = model[k + 1];
        ASSERT_TRUE(s.wait_until([&] { return difference(s, want, kind).empty(); }, 5000))
            << "after key " << k + 1 << " ('" << keys[k] << "'): " << difference(s, want, kind)
            << "\n" << s.text();
    }
    if (!GetParam().erases_in_colour) {
        EXPECT_EQ(erase_in_colour(s.output()), "");
    }
    EXPECT_EQ(repeat_sent(s.output()), "");
}

INSTANTIATE_TEST_SUITE_P(Terminals, Drawing,
                         ::testing::Values(Terminal{"xterm-256color", true, e2e::SentColour::cube},
                                           Terminal{"xterm-256color", true, e2e::SentColour::direct,
                                                    "truecolor"},
                                           Terminal{"xterm-direct", true, e2e::SentColour::direct},
                                           Terminal{"xterm", true, e2e::SentColour::sixteen},
                                           Terminal{"xterm-16color", true, e2e::SentColour::sixteen},
                                           Terminal{"linux", true, e2e::SentColour::sixteen},
                                           Terminal{"screen", false, e2e::SentColour::sixteen},
                                           Terminal{"tmux-256color", false, e2e::SentColour::cube}),
                         [](const ::testing::TestParamInfo<Terminal>& info) {
                             std::string name = info.param.term;
                             if (info.param.colour_term)
                                 name += std::string("_") + info.param.colour_term;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

// A paste at an answer prompt, long enough to be read in bulk, with answers
// after its Enter: every byte counts as the same key typed would, in order
// (a slip taken back before each answer: a byte lost shows in the score), and
// the summary after it is the model's after the same keys.
TEST(Paste, ReadInBulkAnswersAsTypedKeys)
{
    std::string paste(3000, 'q');
    paste += "\r";
    bool first = true;
    for (const ExerciseItem& item : exercise_21_record.items) {
        if (!first) {
            for (int i = 0; i < 150; ++i)
                paste += "x\x7f";
            paste += std::string(item.key) + "\r";
        }
        first = false;
    }
    paste += "Z";
    const std::vector<Screen> model = model_screens("ANN" + paste);
    e2e::Options options;
    options.program = INTERJECTION_PATH;
    e2e::Session s(options);
    ASSERT_TRUE(s.wait_for_text_anywhere("Type the letter of your choice.", 15000)) << s.text();
    constexpr auto kind = e2e::SentColour::cube;
    s.send("ANN");
    ASSERT_TRUE(s.wait_until([&] { return difference(s, model[3], kind).empty(); }, 5000))
        << difference(s, model[3], kind) << "\n" << s.text();
    s.send(paste);
    EXPECT_TRUE(s.wait_until([&] { return difference(s, model.back(), kind).empty(); }, 10000))
        << difference(s, model.back(), kind) << "\n" << s.text();
}

// The scanner itself, on the sequences the terminal types above use.
TEST(EraseInColour, FindsAnEraseOnlyWhileABackgroundIsSet)
{
    struct Case {
        std::string_view bytes;
        bool found;
    } cases[] = {
        {"\x1b[H\x1b[2J", false},
        {"\x1b[41m\x1b[K", true},
        {"\x1b[1;37;44mtext\x1b[m\x0f\x1b[J", false},
        {"\x1b[32;44m\x1b[5X", true},
        {"\x1b[44m\x1b[39;49m\x1b[K", false},
        {"\x1b[48;5;4m\x1b[K", true},
        {"\x1b[48;2;0;0;170;38;2;0;0;0m\x1b[K", true},
        {"\x1b[38;5;44m\x1b[K", false},
        {"\x1b[44mab\x1b[0m\x1b[1K", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!erase_in_colour(c.bytes).empty(), c.found) << c.bytes.substr(1);
}

}  // namespace
