/*
 * Shows a menu of five footnotes and, for the letter typed, the note itself. What differs from
 * note to note sits in one constant table that both screens read: the menu takes each entry's row,
 * line and letter from it, the note screen its text and return prompt. show_footnotes loops until
 * R is typed, and draws its menu afresh on each pass because show_footnote has cleared it away.
 */
#include <array>
#include <span>
#include <string_view>

#include "common/chapter_shell.h"
#include "console/prompts.h"

namespace {

// Holds only views of string literals and constant arrays, so an entry owns nothing and the whole
// table can be a compile-time constant.
struct Footnote {
    char letter;
    int menu_row;
    std::string_view menu_line;
    std::span<const std::string_view> text;
    std::string_view return_prompt;
};

constexpr std::string_view enter_text[] = {
    "            NOTE:  Some computers call the big key for\n",
    "                   moving to the beginning of the next\n",
    "                   line a \"Carriage Return,\" and some\n",
    "                   just call it \"Enter.\"  It will be \n",
    "                   called \"Enter\" throughout this \n",
    "                   English tutorial.",
};

// The longest note: eleven lines from row 6 reach row 16, clear of the return prompt on row 22.
constexpr std::string_view checking_text[] = {
    "                      NOTE:  When you hit the space bar, the\n",
    "                             result only looks like a blank\n",
    "                             space to you, but the computer\n",
    "                             reads it the same as it reads a\n",
    "                             letter or number.  So if you start\n",
    "                             to type a second word where you\n",
    "                             should only have one word, be sure\n",
    "                             to erase the space as well as the\n",
    "                             extra letters, or the computer will\n",
    "                             consider your answer to be wrong \n",
    "                             just because of the space. ",
};

// A doubled newline makes a blank row without a string of its own: these nine strings run from row
// 6 to row 15, with row 11 empty.
constexpr std::string_view printing_text[] = {
    "            NOTE:  There might be times when you want to\n",
    "                   have a copy of what is on the screen.\n",
    "                   For example, you might want to show\n",
    "                   your results to your teacher or to your\n",
    "                   parents.\n\n",
    "                   You can print the screen any time by \n",
    "                   holding down the \"Shift\" key and\n",
    "                   pressing the key that says \"PrtSc\"\n",
    "                   for \"Print Screen.\"",
};

constexpr std::string_view one_drive_text[] = {
    "           NOTE:  If you only have one disk drive, the Main Menu\n",
    "                  will not work for loading adverbs, prepositions,\n",
    "                  conjunctions, and interjections.\n\n",
    "                  If you only have one disk drive, put Disk #2\n",
    "                  in your disk drive and type the name of the\n",
    "                  part of speech at the A>. ",
};

constexpr std::string_view lists_text[] = {
    "            NOTE:  Sometimes before an exercise you are\n",
    "                   given the opportunity to review lists.\n",
    "                   You have to do this reviewing before \n",
    "                   you go to the next screen and start \n",
    "                   the exercise.  \n\n",
    "                   If you are going to need the lists during\n",
    "                   an exercise, you can print the screen as\n",
    "                   explained in another footnote.",
};

// Rows must be consecutive and in table order. The menu lines are written in one run from the
// first entry's row, each ending in a newline, while the letters are placed by menu_row; a gap
// would part a letter from its line. After F on row 14 the cursor is on row 15, where the RETURN
// line and its R belong.
constexpr Footnote footnotes[] = {
    {'B', 10, "                             - Terms \"Enter\" or \"Carriage Return\"\n", enter_text,
     "                   Type R to RETURN.      "},
    {'C', 11, "                             - Computer checking of exercises\n", checking_text,
     "                             Type R to RETURN.      "},
    {'D', 12, "                             - Printing what is on the screen\n", printing_text,
     "                   Type R to RETURN.      "},
    {'E', 13, "                             - Using only one disk drive     \n", one_drive_text,
     "                  Type R to RETURN.      "},
    {'F', 14, "                             - Reviewing lists               \n", lists_text,
     "                   Type R to RETURN.      "},
};

constexpr std::string_view return_line = "                             - RETURN to Index";
constexpr int return_row = 15;
constexpr int letter_column = 27;

}  // namespace

// The letter is compared exactly, so it must be a capital. One that is not in the table returns at
// once, with nothing drawn and no key awaited.
void show_footnote(Console& con, char letter)
{
    for (const Footnote& note : footnotes) {
        if (note.letter != letter)
            continue;
        con.set_background(Role::band);
        con.set_text_colour(Role::footnote);
        con.clear_screen();
        con.move_to(1, 6);
        // The strings bring their own indentation and newlines, so the single move to row 6 places
        // the whole note.
        for (std::string_view line : note.text)
            con.put_string(line);
        con.set_text_colour(Role::note);
        con.move_to(1, 22);
        con.put_string(note.return_prompt);
        wait_for_letter(con, "R");
        return;
    }
}

void show_footnotes(Console& con)
{
    for (;;) {
        con.set_background(Role::band);
        con.set_text_colour(Role::footnote);
        con.clear_screen();
        con.move_to(1, 6);
        con.put_string("          The following is a list of footnotes.  Type the letter\n");
        con.put_string("          of the one you want to read:\n\n");
        con.move_to(1, footnotes[0].menu_row);
        for (const Footnote& note : footnotes)
            con.put_string(note.menu_line);
        con.put_string(return_line);

        // The letters go on last: the menu lines start at column 1 and their leading blanks would
        // wipe out anything already at column 27.
        con.set_text_colour(Role::text);
        for (const Footnote& note : footnotes) {
            con.move_to(letter_column, note.menu_row);
            // A single char has no terminating null, so the view is given its length of 1.
            con.put_string(std::string_view(&note.letter, 1));
        }
        con.move_to(letter_column, return_row);
        con.put_string("R");

        int key = wait_for_letter(con, "BCDEFR");
        if (is_letter(key, 'R'))
            return;
        // Clearing bit 0x20 turns a small letter into its capital, as show_footnote needs: 'd'
        // (0x64) becomes 'D' (0x44), and 'D' stays as it is.
        show_footnote(con, static_cast<char>(key & ~0x20));
    }
}
