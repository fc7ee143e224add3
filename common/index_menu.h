#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "console/console.h"

// One piece of a closing prompt, written in green at its place.
struct PromptPiece {
    int column;
    int row;
    std::string_view text;
};

// The prompt the loop writes over an entry routine's last screen, in up to
// three pieces, and the letters it then waits for. None (no pieces): the loop
// acts on the key the routine returned, or goes back to the index.
struct ClosingPrompt {
    std::array<PromptPiece, 3> pieces = {};
    int piece_count = 0;
    std::string_view letters = {};
};

// A closing prompt in one piece.
constexpr ClosingPrompt closing_prompt(int column, int row, std::string_view text,
                                       std::string_view letters)
{
    return {{{{column, row, text}}}, 1, letters};
}

// An entry's routine. One that leaves what follows to the loop returns
// nothing; one that ends on the student's own choice on its last screen
// returns the key that ended it, as typed.
class EntryRoutine {
public:
    constexpr EntryRoutine(void (*shows)(Console&)) : shows_(shows) {}
    constexpr EntryRoutine(int (*chooses)(Console&)) : chooses_(chooses) {}

    // Runs the routine: the key that ended it, or 0 where it made no choice.
    int operator()(Console& console) const
    {
        if (chooses_)
            return chooses_(console);
        shows_(console);
        return 0;
    }

private:
    void (*shows_)(Console&) = nullptr;
    int (*chooses_)(Console&) = nullptr;
};

// One entry of a chapter's Table of Contents: its line, its routine and the
// prompt that follows the routine. The entries' letters run A, B, C ... in
// table order, on rows 6, 7, 8 ...; N, typed at the closing prompt or ending
// the routine, runs the entry below at once.
struct IndexEntry {
    std::string_view title;
    EntryRoutine routine;
    ClosingPrompt closing = {};
};

struct IndexMenu {
    std::span<const IndexEntry> entries;
    Role entry_colour;
    Role letter_colour;
};

// A Table of Contents as drawn: the heading, the lines from row 6 with their
// letters at column 22, and the letters it accepts.
class TableOfContents {
public:
    static constexpr std::size_t max_lines = 15;  // rows 6 to 20, above the prompt band

    struct Line {
        char letter;
        std::string_view text;
    };

    TableOfContents(Role entry_colour, Role letter_colour,
                    std::string_view heading = "Table of Contents  ")
        : heading_(heading), entry_colour_(entry_colour), letter_colour_(letter_colour)
    {
    }
    // The lines of a chapter's entries, lettered from A.
    explicit TableOfContents(const IndexMenu& menu);

    // Adds a line below the others; lines beyond max_lines are dropped.
    void add(char letter, std::string_view text);

    std::string_view heading() const { return heading_; }
    Role entry_colour() const { return entry_colour_; }
    Role letter_colour() const { return letter_colour_; }
    std::span<const Line> lines() const { return {lines_.data(), count_}; }
    std::string_view letters() const { return {letters_.data(), count_}; }

private:
    std::string_view heading_;
    Role entry_colour_;
    Role letter_colour_;
    std::array<Line, max_lines> lines_{};
    std::array<char, max_lines> letters_{};
    std::size_t count_ = 0;
};

// Draws the Table of Contents and leaves its prompt on screen.
void draw_table_of_contents(Console& console, const TableOfContents& contents);

// Draws the chapter's Table of Contents, runs the chosen entries and follows
// the chapter chain, until a routine ends the program.
[[noreturn]] void run_index(Console& console, const IndexMenu& menu);
