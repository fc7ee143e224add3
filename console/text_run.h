#pragma once

#include <string_view>

#include "console/colour_roles.h"

// A piece of text and the role its colour marks, so a screen's colours read
// alongside its words.
struct TextRun {
    Role role;
    std::string_view text;
};
