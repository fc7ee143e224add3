#pragma once

#include <array>
#include <span>
#include <string_view>

#include "console/console.h"

// One piece of a next-page prompt, written in green at its place.
struct PromptPiece {
    int column;
    int row;
    std::string_view text;
};

// What the loop does when an entry's routine returns.
struct FollowUp {
    enum Kind {
        index,       // back to the Table of Contents at once
        prompt,      // write the prompt pieces, wait for `letters`; N goes on, I to the index
        ending_key,  // the routine stored N or I in the ending key; N goes on, I to the index
    };
    Kind kind = index;
    std::array<PromptPiece, 3> pieces = {};
    int piece_count = 0;
    std::string_view letters = "NI";
    char next = 0;  // the entry that N leads to
};

struct IndexEntry {
    char letter;
    int row;
    std::string_view text;
    void (*run)(Console&) = nullptr;               // routines that report nothing
    void (*run_with_key)(Console&, int&) = nullptr;  // routines that report an ending key
    FollowUp after = {};
};

struct IndexMenu {
    std::span<const IndexEntry> entries;
    ConsoleColour entry_colour;
    ConsoleColour letter_colour;
    std::string_view letters;  // the letters the Table of Contents accepts
    std::string_view heading = "Table of Contents  ";
};

// Draws the Table of Contents, runs the chosen entries and follows the
// chapter chain, until a routine ends the program.
[[noreturn]] void run_index(Console& console, const IndexMenu& menu);

// Draws the Table of Contents and leaves its prompt on screen.
void draw_table_of_contents(Console& console, const IndexMenu& menu);
