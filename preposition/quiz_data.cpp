#include "preposition/quiz_data.h"

namespace {

constexpr TextRun directions[] = {
    {Colour::magenta, "     Exercise 17.  "},
    {Colour::white, "As each sentence comes up on the screen, type\n"},
    {Colour::red, "     A "},
    {Colour::white, "if the green word is an adverb or"},
    {Colour::red, " P"},
    {Colour::white, " if the green word is\n"},
    {Colour::white, "     a preposition.\n\n"},
};

constexpr std::string_view correct = "\n         Correct!  \n";
constexpr std::string_view you_are_correct = "\n         You are correct!  \n";

constexpr TextRun wrong_1[] = {
    {Colour::black, "\n         No, \"around\" relates the noun "},
    {Colour::red, "bend "},
    {Colour::black, "to "},
    {Colour::red, "ran"},
    {Colour::black, ".\n"},
};

constexpr TextRun wrong_2[] = {
    {Colour::black, "\n         No, neither \"so\" nor \"much\" could be an object.\n"},
    {Colour::black, "         \"Around\" is an adverb modifying "},
    {Colour::red, "run"},
    {Colour::black, ".\n"},
};

constexpr TextRun wrong_3[] = {
    {Colour::black, "\n         No, there is nothing that could be an object.\n"},
    {Colour::black, "         \"In\" is an adverb modifying "},
    {Colour::red, "do fall"},
    {Colour::black, ".\n"},
};

constexpr TextRun wrong_4[] = {
    {Colour::black, "\n         No, \"in\" relates the noun "},
    {Colour::red, "water "},
    {Colour::black, "to "},
    {Colour::red, "do fall"},
    {Colour::black, ".\n"},
};

constexpr TextRun wrong_5[] = {
    {Colour::black, "\n         No, \"to\" is the preposition.  \"Down\" modifies "},
    {Colour::red, "run"},
    {Colour::black, ".\n"},
};

constexpr TextRun wrong_6[] = {
    {Colour::black, "\n         No, \"down\" relates the noun "},
    {Colour::red, "hill "},
    {Colour::black, "to "},
    {Colour::red, "roll"},
    {Colour::black, ".\n"},
};

constexpr TextRun wrong_7[] = {
    {Colour::black, "\n         No, there is no word that could be an object.\n"},
    {Colour::black, "         \"Before\" is an adverb modifying "},
    {Colour::red, "did do"},
    {Colour::black, ".\n"},
};

constexpr TextRun wrong_8[] = {
    {Colour::black, "\n         No, \"before\" relates the noun "},
    {Colour::red, "Anna Rose Marie\n"},
    {Colour::yellow, "         to "},
    {Colour::red, "bowed"},
    {Colour::black, ".\n"},
};

constexpr TextRun wrong_9[] = {
    {Colour::black, "\n         No, \"through\" relates the noun "},
    {Colour::red, "ice "},
    {Colour::black, "to "},
    {Colour::red, "do fall"},
    {Colour::black, ".\n"},
};

constexpr TextRun wrong_10[] = {
    {Colour::black, "\n         No, there is no word that could be an object. \n"},
    {Colour::black, "         \"Through\" is an adverb modifying "},
    {Colour::red, "might fall"},
    {Colour::black, ".\n\n\n"},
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

constexpr int result_lowest[] = {10, 8, 6};

constexpr Rung results[] = {
    {"     Excellent!  Excellent!  Excellent!\n"},
    {"     Very good job!\n"},
    {"     That's not too bad.\n"},
    {"     You need to study again from page 44.\n"},
};

}  // namespace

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
