#pragma once

#include <string_view>

#include "console/colour.h"

// A piece of text and the colour it is written in, so a screen's colours read
// alongside its words.
struct TextRun {
    ConsoleColour colour;
    std::string_view text;
};
