#pragma once

#include <string_view>

#include "console/colour.h"
#include "console/colour_roles.h"

// A piece of text and the colour it is written in, so a screen's colours read
// alongside its words.
struct TextRun {
    constexpr TextRun() = default;
    constexpr TextRun(Role role, std::string_view text) : colour(colour_of(role)), text(text) {}
    constexpr TextRun(ConsoleColour colour, std::string_view text) : colour(colour), text(text) {}

    ConsoleColour colour{};
    std::string_view text;
};
