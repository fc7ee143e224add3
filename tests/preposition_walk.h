#pragma once

// What the preposition chapter's walks type and expect, shared by the
// in-process run of the program and its run in a terminal.

#include <string>
#include <string_view>

namespace test::preposition_walk {

// The prompt of the chapter's loop between routines.
inline constexpr std::string_view next_page = "Type N for NEXT page;  I for Index.  ";

// Exercise 14's words; sentence 4 is left empty.
inline constexpr std::string_view exercise_14_words[] = {
    "over", "behind", "in", "", "under", "into", "across", "near", "down", "at"};

inline std::string exercise_14_keys()
{
    std::string keys;
    for (std::string_view word : exercise_14_words)
        keys += std::string(word) + "\r";
    return keys;
}

// What the printer receives for those words: ten lines, the last without a
// line end, then three empty lines, a line of one blank and a last blank.
inline constexpr std::string_view exercise_14_listing =
    "     1.  The tall man jumped over the fence.\n"
    "     2.  The cat hid behind the sofa.\n"
    "     3.  We ate lunch in the park.\n"
    "     4.  The bird flew  the trees.\n"
    "     5.  My shoes are under the bed.\n"
    "     6.  She put the letter into the box.\n"
    "     7.  The dog ran across the yard.\n"
    "     8.  A lamp stood near the window.\n"
    "     9.  The teacher went directly down the hall.\n"
    "    10.  The children waited at the bus stop."
    "\n\n\n\n \n ";

// Extra Exercise 16's fifteen-item ladder at its boundary scores: what rows
// 22 and 23 hold.
struct LadderRung {
    int score;
    std::string_view row_22, row_23;
};

inline constexpr LadderRung extra_16_ladder[] = {
    {14, "       Very good work!  You got 14 correct and only missed 1.", ""},
    {13, "       That is good work.  You got 13 correct and missed 2.", ""},
    {12, "       That is good work.  You got 12 correct and missed 3.", ""},
    {11, "       You did well.  You got 11 correct.", ""},
    {10, "       You are getting some of these.  You missed 5,", "       but you got 10 correct."},
    {9, "       You are getting some of these.  You missed 6,", "       but you got 9 correct."},
    {8, "       You got 8 correct.  However, you missed 7.",
     "       You should go back to page forty-four and study prepositions again."},
};

}  // namespace test::preposition_walk
