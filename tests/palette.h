#pragma once

// Colours in the tests: a test file names them from the one palette,
// console/colour.h (`using enum ConsoleColour;`), and compares them with
// the palette numbers a screen's cells and a terminal read back hold.

#include <ostream>

#include "console/colour.h"

constexpr bool operator==(int number, ConsoleColour colour)
{
    return number == colour_number(colour);
}

inline void PrintTo(ConsoleColour colour, std::ostream* out) { *out << colour_number(colour); }

namespace test {

// The colour a check asks for; left out, any colour.
struct ColourCheck {
    int number = -1;
    constexpr ColourCheck() = default;
    constexpr ColourCheck(ConsoleColour colour) : number(colour_number(colour)) {}
    constexpr ColourCheck(int palette_number) : number(palette_number) {}
    constexpr bool any() const { return number < 0; }
};

}  // namespace test
