#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/colour.h"
#include "console/screen.h"

// The terminal's capabilities: the terminfo strings the back end uses, in a
// table indexed by name, the parameterised ones also formatted once for
// every value the drawing asks for, and the facts the drawing depends on.

enum class Cap : std::uint8_t {
    cup,   // cursor to (row, column)
    hpa,   // cursor to a column of its row
    vpa,   // cursor to a row in its column
    cuf,   // cursor right n
    cuf1,
    cub,   // cursor left n
    cub1,
    cuu,   // cursor up n
    cuu1,
    cud,   // cursor down n
    cud1,
    cr,
    clear,
    el,    // erase to the end of the row
    ed,    // erase to the end of the screen
    ech,   // erase n cells from the cursor, which stays
    sgr0,
    bold,
    setaf, // colours in ANSI order (setaf, setab)
    setab, // or, failing those, in PC order (setf, setb)
    smcup,
    rmcup,
    smkx,
    rmkx,
    cnorm,
    count
};

// The terminfo name of each capability, in the order of Cap, and whether it
// takes numbers: a string that would format one of them as text is not used.
struct CapName {
    const char* name;
    bool numbers;
};
inline constexpr std::array<CapName, static_cast<std::size_t>(Cap::count)> cap_names = {{
    {"cup", true},    {"hpa", true},    {"vpa", true},    {"cuf", true},   {"cuf1", false},
    {"cub", true},    {"cub1", false},  {"cuu", true},    {"cuu1", false}, {"cud", true},
    {"cud1", false},  {"cr", false},    {"clear", false}, {"el", false},   {"ed", false},
    {"ech", true},    {"sgr0", false},  {"bold", false},  {"setaf", true}, {"setab", true},
    {"smcup", false}, {"rmcup", false}, {"smkx", false},  {"rmkx", false}, {"cnorm", false},
}};

// The parameterised strings kept formatted, and for how many values each.
struct FormattedCap {
    Cap cap;
    int values;  // 0 to values - 1: a column, a row, a distance, a count or a colour
};
inline constexpr std::array<FormattedCap, 9> formatted_caps = {{
    {Cap::hpa, Screen::columns},
    {Cap::cuf, Screen::columns},
    {Cap::cub, Screen::columns},
    {Cap::vpa, Screen::rows},
    {Cap::cud, Screen::rows},
    {Cap::cuu, Screen::rows},
    {Cap::ech, Screen::columns + 1},
    {Cap::setaf, 16},  // colours as the pens number them (see Pen)
    {Cap::setab, 16},
}};

// Where each capability's formatted strings are kept; -1 for those not
// formatted.
inline constexpr std::array<signed char, static_cast<std::size_t>(Cap::count)> formatted_slot = [] {
    std::array<signed char, static_cast<std::size_t>(Cap::count)> slot{};
    slot.fill(-1);
    for (std::size_t k = 0; k < formatted_caps.size(); ++k)
        slot[static_cast<std::size_t>(formatted_caps[k].cap)] = static_cast<signed char>(k);
    return slot;
}();

// How the sixteen colours are sent: as the terminal's own eight or sixteen,
// whose look its theme decides, or as the PC palette's values, the nearest
// of the 256-colour cube and greys, or exact where it takes direct colour.
enum class ColourDepth : std::uint8_t { palette, cube, direct };

// The attributes the terminal writes with: colour numbers in the terminal's
// ANSI order (8 to 15 bright), or as its colour strings take them where it
// has setf and setb only; -1 for the terminal's default.
struct Pen {
    short fg = -1;
    short bg = -1;
    bool bold = false;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Capabilities {
    // Null where the terminal has none.
    std::array<const char*, static_cast<std::size_t>(Cap::count)> strings{};
    const char* operator[](Cap cap) const { return strings[static_cast<std::size_t>(cap)]; }
    const char*& operator[](Cap cap) { return strings[static_cast<std::size_t>(cap)]; }

    // The string of `cap` (one of formatted_caps) for `value`; null where the
    // terminal has none, or it is longer than any kept.
    const char* formatted(Cap cap, int value) const
    {
        const int k = formatted_slot[static_cast<std::size_t>(cap)];
        if (k < 0 || value < 0 || value >= formatted_caps[static_cast<std::size_t>(k)].values)
            return nullptr;
        const std::array<char, formatted_size>& text =
            formatted_text[static_cast<std::size_t>(k)][static_cast<std::size_t>(value)];
        return text[0] == '\0' ? nullptr : text.data();
    }

    bool bce = false;                // erasing fills with the current background
    bool ansi_colours = true;        // setaf and setab rather than setf and setb
    bool last_cell_scrolls = false;  // writing the bottom right cell scrolls
    // Where writing the last column leaves the cursor: at the start of the
    // next row (automatic margins), or at the margin of the same row until
    // the next character (margins that wait); without margins, not known.
    bool wraps = false;
    bool wrap_waits = false;
    // The output modes send a line feed as carriage return and line feed: it
    // costs two bytes and also goes to the first column. The terminal's move
    // down may be that line feed.
    bool line_feed_returns = false;
    bool feeds_return = false;
    int colours = 0;  // how many the terminal has
    bool colour = false;
    bool sixteen = false;  // bright text as colours 8 to 15 rather than bold
    ColourDepth depth = ColourDepth::palette;
    std::size_t cup_shortest = 0;  // the length of the absolute move to the top left

    // The pen for each pair of colours of a cell (text 0 to 15, background 0
    // to 7).
    std::array<std::array<Pen, 8>, 16> pens{};
    const Pen& pen_of(const Cell& cell) const { return pens[cell.fg & 15][cell.bg & 7]; }

    // Each formatted string, empty where there is none; a direct colour
    // ("ESC [38;2;255;255;255m") is the longest.
    static constexpr std::size_t formatted_size = 24;
    std::array<std::array<std::array<char, formatted_size>, Screen::columns + 1>, formatted_caps.size()>
        formatted_text{};
};

// A terminfo string of the terminal loaded, or null where it has none.
const char* terminal_capability(const char* name);
// A parameterised terminfo string that takes numbers only, or null where the
// terminal has none or it would format a parameter as text.
const char* numeric_terminal_capability(const char* name);

// The capabilities of the terminal terminfo has loaded, with the output modes
// of `output_fd`; `colour_term` is COLORTERM (null when unset).
Capabilities load_capabilities(int output_fd, const char* colour_term);

// The index of the xterm 256-colour cube or grey ramp nearest to `rgb`
// (16 to 255: the first sixteen are the theme's).
constexpr int nearest_256_colour(Rgb rgb)
{
    // The cube's six levels on each axis, then the greys 8, 18, ... 238.
    constexpr int levels[6] = {0, 0x5f, 0x87, 0xaf, 0xd7, 0xff};
    auto distance = [&rgb](int r, int g, int b) {
        return (r - rgb.r) * (r - rgb.r) + (g - rgb.g) * (g - rgb.g) + (b - rgb.b) * (b - rgb.b);
    };
    int best = 16, best_distance = distance(0, 0, 0);
    for (int i = 0; i < 216; ++i) {
        const int d = distance(levels[i / 36], levels[i / 6 % 6], levels[i % 6]);
        if (d < best_distance) {
            best = 16 + i;
            best_distance = d;
        }
    }
    for (int i = 0; i < 24; ++i) {
        const int grey = 8 + 10 * i;
        if (distance(grey, grey, grey) < best_distance) {
            best = 232 + i;
            best_distance = distance(grey, grey, grey);
        }
    }
    return best;
}

// Works out what follows from the strings and flags already set: the
// formatted strings, the shortest absolute move, colour and the pens.
void prepare_capabilities(Capabilities& caps);
