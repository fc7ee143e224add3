#pragma once

// A cell's colour as libvterm reads it back, as a PC palette number: the
// sixteen ANSI colours in their order (bold text counted as bright, as an
// 8-colour terminal shows it), and colours of the 256-colour cube or direct
// colours as the palette colour whose value they are within the cube's step
// of. -1 is the terminal's default colour, -2 any other.

#include <vterm.h>

#include <cstdint>
#include <cstdlib>

#include "console/colour.h"

namespace e2e {

// The value xterm gives a colour of its 256-colour cube or grey ramp (16 to
// 255). libvterm's own cube has other levels, so it is not asked.
inline Rgb rgb_of_256(int index)
{
    constexpr std::uint8_t levels[6] = {0, 0x5f, 0x87, 0xaf, 0xd7, 0xff};
    if (index >= 232) {
        const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return {grey, grey, grey};
    }
    const int i = index - 16;
    return {levels[i / 36], levels[i / 6 % 6], levels[i % 6]};
}

// The palette colour `rgb` stands for, within the cube's step (the cube's
// levels are 40 apart, so the nearest is at most 20 away on each axis).
inline int pc_colour_near(Rgb rgb)
{
    for (int pc = 0; pc < 16; ++pc) {
        const Rgb want = pc_palette[pc];
        if (std::abs(want.r - rgb.r) <= 20 && std::abs(want.g - rgb.g) <= 20 &&
            std::abs(want.b - rgb.b) <= 20)
            return pc;
    }
    return -2;
}

inline int pc_colour(VTermColor colour, bool is_fg, bool bold)
{
    // Terminal (ANSI) colour order to the PC palette's.
    constexpr int pc_of_ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (is_fg ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
        return -1;
    if (VTERM_COLOR_IS_RGB(&colour))
        return pc_colour_near({colour.rgb.red, colour.rgb.green, colour.rgb.blue});
    int index = colour.indexed.idx;
    if (index >= 16)
        return pc_colour_near(rgb_of_256(index));
    if (is_fg && bold && index < 8)
        index += 8;
    return pc_of_ansi[index & 7] + (index & 8);
}

}  // namespace e2e
