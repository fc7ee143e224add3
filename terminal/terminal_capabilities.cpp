// Loading the terminal's capabilities from terminfo into their table, and
// formatting the parameterised strings the drawing weighs once, when the
// terminal is taken over, rather than on every move tried.
#include "terminal/terminal_capabilities.h"

#include <termios.h>

#include <cstdio>
#include <cstring>

#include <term.h>
// terminfo's capability macros would hide the screen's own names.
#undef columns
#undef lines

namespace {

// PC palette order (blue 1, red 4, brown 6) to the terminal's ANSI order;
// the same table turns ANSI order back into the PC's.
constexpr short ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// COLORTERM's words for a terminal that takes 24-bit colours.
bool says_direct_colour(const char* colour_term)
{
    return colour_term != nullptr &&
           (std::strcmp(colour_term, "truecolor") == 0 || std::strcmp(colour_term, "24bit") == 0);
}

// The string that sets colour `slot` (a pen's number, ANSI order, 8 to 15
// bright) as the PC palette's value, as text (`text`) or background colour.
void format_palette_colour(const Capabilities& caps, int slot, bool text,
                           std::array<char, Capabilities::formatted_size>& out)
{
    const Rgb rgb = pc_palette[ansi_of_pc[slot & 7] + (slot & 8)];
    out[0] = '\0';
    if (caps.depth == ColourDepth::direct) {
        std::snprintf(out.data(), out.size(), "\x1b[%d;2;%d;%d;%dm", text ? 38 : 48, rgb.r, rgb.g, rgb.b);
        return;
    }
    const char* s = tiparm(caps[text ? Cap::setaf : Cap::setab], nearest_256_colour(rgb));
    if (s != nullptr && std::strlen(s) < out.size())
        std::memcpy(out.data(), s, std::strlen(s) + 1);
}

// The attributes a cell is written with. Bright text colours are colours 8
// to 15 where the terminal has 16, bold where it has 8.
Pen pen_for(const Capabilities& caps, int cell_fg, int cell_bg)
{
    bool bright = cell_fg >= 8;
    if (!caps.colour)
        return {-1, -1, bright};
    const bool ansi = caps.ansi_colours;
    short fg = ansi ? ansi_of_pc[cell_fg & 7] : static_cast<short>(cell_fg & 7);
    short bg = ansi ? ansi_of_pc[cell_bg & 7] : static_cast<short>(cell_bg & 7);
    if (bright && caps.sixteen)
        return {static_cast<short>(fg + 8), bg, false};
    return {fg, bg, bright};
}

// Whether a parameterised string formats something as text (%s, or %l for
// a length): the formatter would take the number it is given for a pointer.
// Walks the % codes: %% and the character constants %'c' are no codes,
// %p1 and the like name a parameter or a variable, %{n} is a number, and
// the rest are operators or printf-like formats with their flags (after a
// colon, also - and +), width and precision.
bool formats_text(const char* s)
{
    const std::size_t n = std::strlen(s);
    std::size_t i = 0;
    while (i < n) {
        if (s[i++] != '%' || i == n)
            continue;
        char c = s[i];
        if (c == '\'') {
            i += 3;
        } else if (c == '{') {
            while (i < n && s[i] != '}')
                ++i;
            ++i;
        } else if (c == 'p' || c == 'P' || c == 'g') {
            i += 2;
        } else {
            std::size_t j = i;
            if (s[j] == ':')
                for (++j; j < n && (s[j] == '-' || s[j] == '+' || s[j] == '#' || s[j] == ' ');)
                    ++j;
            while (j < n && (s[j] == '#' || s[j] == ' '))
                ++j;
            while (j < n && ((s[j] >= '0' && s[j] <= '9') || s[j] == '.'))
                ++j;
            if (j < n && (s[j] == 's' || s[j] == 'l'))
                return true;
            i = j + 1;
        }
    }
    return false;
}

}  // namespace

const char* terminal_capability(const char* name)
{
    const char* s = tigetstr(name);
    return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

const char* numeric_terminal_capability(const char* name)
{
    const char* s = terminal_capability(name);
    return s != nullptr && formats_text(s) ? nullptr : s;
}

Capabilities load_capabilities(int output_fd, const char* colour_term)
{
    Capabilities caps;
    for (std::size_t i = 0; i < cap_names.size(); ++i)
        caps.strings[i] = cap_names[i].numbers ? numeric_terminal_capability(cap_names[i].name)
                                               : terminal_capability(cap_names[i].name);
    caps.ansi_colours = caps[Cap::setaf] && caps[Cap::setab];
    if (!caps.ansi_colours) {
        caps[Cap::setaf] = numeric_terminal_capability("setf");
        caps[Cap::setab] = numeric_terminal_capability("setb");
    }
    caps.bce = tigetflag("bce") > 0;
    caps.wraps = tigetflag("am") > 0;
    caps.wrap_waits = tigetflag("xenl") > 0;
    caps.last_cell_scrolls = caps.wraps && !caps.wrap_waits;
    // Only the output flags are read here; the modes are the session's.
    struct termios modes {};
    caps.line_feed_returns = tcgetattr(output_fd, &modes) == 0 && (modes.c_oflag & OPOST) != 0 &&
                             (modes.c_oflag & ONLCR) != 0;
    caps.colours = tigetnum("colors");
    // The palette's own values where the terminal takes them; the sixteen
    // ANSI colours elsewhere, as before.
    if (tigetflag("RGB") > 0 || tigetflag("Tc") > 0 || says_direct_colour(colour_term))
        caps.depth = ColourDepth::direct;
    else if (caps.colours >= 256)
        caps.depth = ColourDepth::cube;
    prepare_capabilities(caps);
    return caps;
}

void prepare_capabilities(Capabilities& caps)
{
    caps.feeds_return =
        caps.line_feed_returns && caps[Cap::cud1] && std::strcmp(caps[Cap::cud1], "\n") == 0;

    caps.colour = caps.colours >= 8 && caps[Cap::setaf] && caps[Cap::setab];
    if (!caps.colour || !caps.ansi_colours)
        caps.depth = ColourDepth::palette;
    caps.sixteen = caps.colour && caps.ansi_colours &&
                   (caps.colours >= 16 || caps.depth != ColourDepth::palette);

    for (std::size_t k = 0; k < formatted_caps.size(); ++k) {
        const Cap cap = formatted_caps[k].cap;
        const char* capability = caps[cap];
        const bool palette_colour =
            (cap == Cap::setaf || cap == Cap::setab) && caps.depth != ColourDepth::palette;
        for (int i = 0; i < formatted_caps[k].values; ++i) {
            std::array<char, Capabilities::formatted_size>& text =
                caps.formatted_text[k][static_cast<std::size_t>(i)];
            if (palette_colour) {
                format_palette_colour(caps, i, cap == Cap::setaf, text);
                continue;
            }
            const char* s = capability ? tiparm(capability, i) : nullptr;
            text[0] = '\0';
            if (s != nullptr && std::strlen(s) < text.size())
                std::memcpy(text.data(), s, std::strlen(s) + 1);
        }
    }
    // terminfo keeps a copy of each parameterised string the first time it
    // is used: use the cursor move now, so drawing allocates nothing later.
    caps.cup_shortest = caps[Cap::cup] ? std::strlen(tiparm(caps[Cap::cup], 0, 0)) : 0;
    for (int fg = 0; fg < 16; ++fg)
        for (int bg = 0; bg < 8; ++bg)
            caps.pens[static_cast<std::size_t>(fg)][static_cast<std::size_t>(bg)] = pen_for(caps, fg, bg);
}
