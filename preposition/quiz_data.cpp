/*
 * Holds a ten-item quiz as constants: directions, sentences with their keys, feedback and result
 * lines. Nothing runs here; the Quiz at the end is what other code reaches, and it points through
 * spans and string views at the arrays above it, which therefore need static storage and must be
 * defined first. An explanation is tied to its sentence only by the item table, so a changed
 * sentence or key needs its explanation changed too.
 */
#include "preposition/quiz_data.h"

namespace {

// The letters named here must agree with `letters` in the quiz and with the `key` of every item.
constexpr TextRun directions[] = {
    {Role::title, "     Exercise 17.  "},
    {Role::emphasis, "As each sentence comes up on the screen, type\n"},
    {Role::highlight, "     A "},
    {Role::emphasis, "if the green word is an adverb or"},
    {Role::highlight, " P"},
    {Role::emphasis, " if the green word is\n"},
    {Role::emphasis, "     a preposition.\n\n"},
};

constexpr std::string_view correct = "\n         Correct!  \n";
// Used by items 1 and 6, which open the two screens, since the break comes after item 5.
constexpr std::string_view you_are_correct = "\n         You are correct!  \n";

constexpr TextRun wrong_1[] = {
    {Role::subdued, "\n         No, \"around\" relates the noun "},
    {Role::highlight, "bend "},
    {Role::subdued, "to "},
    {Role::highlight, "ran"},
    {Role::subdued, ".\n"},
};

constexpr TextRun wrong_2[] = {
    {Role::subdued, "\n         No, neither \"so\" nor \"much\" could be an object.\n"},
    {Role::subdued, "         \"Around\" is an adverb modifying "},
    {Role::highlight, "run"},
    {Role::subdued, ".\n"},
};

constexpr TextRun wrong_3[] = {
    {Role::subdued, "\n         No, there is nothing that could be an object.\n"},
    {Role::subdued, "         \"In\" is an adverb modifying "},
    {Role::highlight, "do fall"},
    {Role::subdued, ".\n"},
};

constexpr TextRun wrong_4[] = {
    {Role::subdued, "\n         No, \"in\" relates the noun "},
    {Role::highlight, "water "},
    {Role::subdued, "to "},
    {Role::highlight, "do fall"},
    {Role::subdued, ".\n"},
};

constexpr TextRun wrong_5[] = {
    {Role::subdued, "\n         No, \"to\" is the preposition.  \"Down\" modifies "},
    {Role::highlight, "run"},
    {Role::subdued, ".\n"},
};

constexpr TextRun wrong_6[] = {
    {Role::subdued, "\n         No, \"down\" relates the noun "},
    {Role::highlight, "hill "},
    {Role::subdued, "to "},
    {Role::highlight, "roll"},
    {Role::subdued, ".\n"},
};

constexpr TextRun wrong_7[] = {
    {Role::subdued, "\n         No, there is no word that could be an object.\n"},
    {Role::subdued, "         \"Before\" is an adverb modifying "},
    {Role::highlight, "did do"},
    {Role::subdued, ".\n"},
};

// The name's run ends the line, so the run after it has to bring the nine-space indent itself.
constexpr TextRun wrong_8[] = {
    {Role::subdued, "\n         No, \"before\" relates the noun "},
    {Role::highlight, "Anna Rose Marie\n"},
    {Role::text, "         to "},
    {Role::highlight, "bowed"},
    {Role::subdued, ".\n"},
};

constexpr TextRun wrong_9[] = {
    {Role::subdued, "\n         No, \"through\" relates the noun "},
    {Role::highlight, "ice "},
    {Role::subdued, "to "},
    {Role::highlight, "do fall"},
    {Role::subdued, ".\n"},
};

// Holds five line breaks in all, as many as item 10's own right message, so what follows starts
// equally far down after either answer.
constexpr TextRun wrong_10[] = {
    {Role::subdued, "\n         No, there is no word that could be an object. \n"},
    {Role::subdued, "         \"Through\" is an adverb modifying "},
    {Role::highlight, "might fall"},
    {Role::subdued, ".\n\n\n"},
};

// Five pairs: each word once as an adverb and once as a preposition.
constexpr QuizItem items[] = {
    {"     1.  Tina ran ", "around ", "the bend of the river.", 'P', you_are_correct, wrong_1},
    {"     2.  Little children run ", "around ", "so much.", 'A', correct, wrong_2},
    {"     3.  Don't fall ", "in. ", "", 'A', correct, wrong_3},
    {"     4.  Don't fall ", "in ", "the water.", 'P', correct, wrong_4},
    {"     5.  Please run ", "down ", "to the store.", 'A', correct, wrong_5},
    {"     6.  Let the ball roll ", "down ", "the hill.", 'P', you_are_correct, wrong_6},
    {"     7.  Did you do this ", "before?", "", 'A', correct, wrong_7},
    {"     8.  The knight bowed ", "before ", "Anna Rose Marie.", 'P', correct, wrong_8},
    {"     9.  Don't fall ", "through ", "the ice.", 'P', correct, wrong_9},
    {"    10.  Now stay off that ice!  You might fall ", "through!", "", 'A',
     "\n         Correct!  \n\n\n\n", wrong_10},
};

// Bounds go from high to low because the first one reached wins: 9 right misses 10 but reaches 8
// and takes the second line, while 5 reaches none and takes the last.
constexpr int result_lowest[] = {10, 8, 6};

// Needs one line more than there are bounds, the extra one being the fallback.
constexpr Rung results[] = {
    {"     Excellent!  Excellent!  Excellent!\n"},
    {"     Very good job!\n"},
    {"     That's not too bad.\n"},
    {"     You need to study again from page 44.\n"},
};

}  // namespace

// The header's extern declaration gives this constant external linkage; without that include,
// constexpr would keep it private to the file. The two %d take the fills in the order listed.
constexpr Quiz exercise_17_quiz = {
    .name = {"preposition", "ex17", "Exercise #17"},
    .directions = directions,
    .letters = "AP",  // adverb, preposition
    .items = items,
    .break_after = 5,
    .continue_prompt = "     Type C to CONTINUE.     ",
    .continued_heading = "                    Exercise 17, continued \n\n",
    .result_lowest = result_lowest,
    .results = results,
    .totals = {"     Your number correct is %d.  Your number wrong is %d.", Fill::score, Fill::missed},
};
