#pragma once

#include <string_view>

#include "console/console.h"

// True when `key` is `letter` (given in upper case) in either case. Any
// other character matches only itself.
constexpr bool is_letter(int key, char letter)
{
    return key == letter || (letter >= 'A' && letter <= 'Z' && key == letter - 'A' + 'a');
}

// Reads keys until one of `letters` (upper case) arrives in either case and
// returns it as typed. Other keys are ignored without a trace.
int wait_for_letter(Console& console, std::string_view letters);

// A key prompt in green: moves to (column, row), writes `text` and waits for
// one of `letters`. The background stays as the screen left it.
int prompt_for_letter(Console& console, int column, int row, std::string_view text,
                      std::string_view letters);
