/*
 * Holds the directions, sentences and answer keys of Exercises 14, 15 and 16 as compile-time data.
 * The arrays are private to this file; the three records at the end tie each set of directions to
 * its sentences, add prompts, limits and layout, and are reached from outside through the extern
 * declarations in the header. The exercise functions pass a record to the engine, which does the
 * work. Text runs follow each other on the same row until a line break, so a sentence split
 * between colours must carry its own spaces and breaks inside the strings.
 */
#include "preposition/exercise_data.h"

namespace {

// ---------------------------------------------------------------------------
// Exercise 14: type a preposition for each blank
// ---------------------------------------------------------------------------

constexpr TextRun exercise_14_directions[] = {
    {Role::text, "On the next screen you will find sentences\n"},
    {Role::text, "     that contain blanks.  Type an appropriate preposition for\n"},
    {Role::text, "     each blank and then press \"Enter.\"  Do "},
    {Role::highlight, "not "},
    {Role::text, "press \"Enter\"\n"},
    {Role::text, "     until you are satisfied with that preposition.  When you\n"},
    {Role::text, "     press \"Enter,\" the computer will go to the next blank,\n"},
    {Role::text, "     and you will not be able to go back to a previous blank.\n"},
    {Role::title, "     Example,\n"},
    {Role::emphasis, "          We went __________ the river.\n"},
    {Role::title, "     Example preposition,\n"},
    {Role::emphasis, "          into\n"},
    {Role::text, "     Then the computer will type your sentence as follows:\n"},
    {Role::emphasis, "          We went into the river."},
};

// A sentence is cut around its blank, and the outer pieces carry the spaces next to it: with
// "over" typed, the first row reads "The tall man jumped over the fence." No row stores an
// expected word, since several prepositions can fit one blank. This data therefore gives nothing
// to mark an answer against, unlike the keys of Exercises 15 and 16.
constexpr FillInSentence exercise_14_sentences[] = {
    {"The tall man jumped ", "________", " the fence.", 3},
    {"The cat hid ", "________", " the sofa.", 3},
    {"We ate lunch ", "________", " the park.", 2},
    {"The bird flew ", "__________", " the trees.", 3},
    {"My shoes are ", "__________", " the bed.", 3},
    {"She put the letter ", "__________", " the box.", 3},
    {"The dog ran ", "__________", " the yard.", 3},
    {"A lamp stood ", "__________", " the window.", 3},
    {"The teacher went directly ", "___________", " the hall.", 3},
    {"The children waited ", "___________", " the bus stop.", 3},
};

// ---------------------------------------------------------------------------
// Exercise 15: type the prepositional phrase, ten sentences
// ---------------------------------------------------------------------------

constexpr TextRun exercise_15_directions[] = {
    {Role::emphasis, "There will be ten sentences coming up on the\n"},
    {Role::emphasis, "     screen.  From each sentence select the prepositional phrase\n"},
    {Role::emphasis, "     and type the phrase.  You"},
    {Role::highlight, " will"},
    {Role::emphasis, " have to list these"},
    {Role::emphasis, " phrases\n"},
    {Role::emphasis, "     in order.  You can"},
    {Role::highlight, " not"},
    {Role::emphasis, " skip and later go back. "},
    {Role::emphasis, " Remember:\n"},
    {Role::emphasis, "     Type the entire prepositional phrase and then press "},
    {Role::emphasis, "\"Enter.\"\n"},
    {Role::emphasis, "     If the phrase comes at the end of the sentence, do "},
    {Role::highlight, "not "},
    {Role::emphasis, "type\n"},
    {Role::emphasis, "     the period or question mark."},
};

// The number is part of the printed line, padded so that 1 to 9 align with 10, and has to be kept
// in step with the position by hand. A key is the phrase alone, without the full stop, as the
// directions ask. In item 4 it starts at "to", because "over" has no object there and is an
// adverb. Item 5 opens its sentence with the phrase and lists it in two spellings, small and
// capital.
constexpr ExerciseItem exercise_15_items[] = {
    {" 1.  Jump carefully over the fence.\n", "over the fence"},
    {" 2.  After Easter it should get warmer. \n", "After Easter"},
    {" 3.  Our class took a trip to the museum.\n", "to the museum"},
    {" 4.  Go over to your house.\n", "to your house"},
    {" 5.  According to Maria, it will snow tonight.\n", "according to Maria",
     "According to Maria"},
    {" 6.  Study hard for the test.\n", "for the test"},
    {" 7.  The cat sleeps under the porch.\n", "under the porch"},
    {" 8.  The passengers hurried onto the platform.\n", "onto the platform"},
    {" 9.  The children begged for Tootsie Rolls.\n", "for Tootsie Rolls"},
    {"10.  By 1992 the new school was finished.\n", "By 1992"},
};

// ---------------------------------------------------------------------------
// Exercise 16: type the prepositional phrase, fifteen sentences
// ---------------------------------------------------------------------------

constexpr TextRun exercise_16_directions[] = {
    {Role::emphasis, "There will be fifteen sentences coming up on\n"},
    {Role::emphasis, "     the screen.  From each sentence select the prepositional\n"},
    {Role::emphasis, "     phrase and type the phrase.  You"},
    {Role::highlight, " will"},
    {Role::emphasis, " have to list these\n"},
    {Role::emphasis, "     phrases in order.  You can"},
    {Role::highlight, " not"},
    {Role::emphasis, " skip and later go back. \n"},
    {Role::emphasis, "     Remember:  Type the entire prepositional phrase and then \n"},
    {Role::emphasis, "     press \"Enter.\"  If the phrase comes at the end of the \n"},
    {Role::emphasis, "     sentence, do "},
    {Role::highlight, "not "},
    {Role::emphasis, "type the period or question mark."},
};

// The keys leave out words that only look like part of the phrase: "Divide 6 into 24" expects
// "into 24". Item 15 names its members because it sets a capacity of its own, 20, and skips the
// member for a second spelling; its key has 15 characters, so it fits. The other items leave that
// capacity at its default.
constexpr ExerciseItem exercise_16_items[] = {
    {" 1.  We slept in the tent.\n", "in the tent"},
    {" 2.  The deer leaped over the ditch.\n", "over the ditch"},
    {" 3.  A bird is singing outside my window.\n", "outside my window"},
    {" 4.  Park the car in the garage.\n", "in the garage"},
    {" 5.  Divide 6 into 24.\n", "into 24"},
    {" 6.  With that rope tie him.\n", "With that rope"},
    {" 7.  Music played throughout the house.\n", "throughout the house"},
    {" 8.  Our family drove to Maine.\n", "to Maine"},
    {" 9.  We danced in the recreation room.\n", "in the recreation room"},
    {"10.  Study in a quiet place.\n", "in a quiet place"},
    {"11.  Please be quiet in church.\n", "in church"},
    {"12.  Your flowers in the yard look nice.\n", "in the yard"},
    {"13.  Before dinner wash your hands.\n", "Before dinner"},
    {"14.  In this century many people use computers.\n", "In this century"},
    {.line = "15.  The horse stood beside the barn.\n",
     .key = "beside the barn",
     .capacity = 20},
};

}  // namespace

// A constexpr object at namespace scope is normally private to its file. This one is visible to
// the linker only because the header declares it extern first, so the include above must stay. The
// record has no answer ranges, ladder or go-back page, as there are no keys to score.
constexpr FillInExercise exercise_14_record{
    .name = {"preposition", "ex14", "Exercise #14"},
    .title = "     Exercise 14.  ",
    .directions = exercise_14_directions,
    .continue_line = "     If you understand what to do, type N for NEXT screen.  ",
    .continue_column = 5,
    .sentences = exercise_14_sentences,
    .capacity = 20,
};

// The ranges must belong to the number of items: ten sentences go with ladder_ranges_10, and the
// directions also say ten, so adding a sentence means changing all three. The answer field covers
// columns 50 to 74, as wide as the capacity of 25. The longest key, "according to Maria", takes 18
// characters.
constexpr Exercise exercise_15_record{
    .name = {"preposition", "ex15", "Exercise #15"},
    .title = "     Exercise 15.  ",
    .directions = exercise_15_directions,
    .continue_line = prepositions_continue_line,
    .side_trips = prepositions_list_trip,
    .items = exercise_15_items,
    .capacity = 25,
    .ranges = ladder_ranges_10,
    .go_back = go_back_to_page_44,
    .ladder_rows = ladder_rows_standard,
    .summary_prompt = "       Type Z for a summary of your work on Exercise 15.",
    .summary_prompt_row = 24,
    .layout = {
        .title_colour = Role::title,
        .field = {.column = 50, .width = 25, .text = Role::answer, .background = Role::shadow},
        .summary_layout = SummaryLayout::plain,
        .student_column = 40,
    },
};

// Differs from Exercise 15 in having fifteen items, the matching ladder_ranges_15 and a field of
// 28 columns, 50 to 77, which still ends inside an 80-column row. The longest key, "in the
// recreation room", has 22 characters, so the capacity of 25 leaves room for it; a longer key
// needs this checked again.
constexpr Exercise exercise_16_record{
    .name = {"preposition", "ex16", "Exercise #16"},
    .title = "     Exercise 16.  ",
    .directions = exercise_16_directions,
    .continue_line = prepositions_continue_line,
    .side_trips = prepositions_list_trip,
    .items = exercise_16_items,
    .capacity = 25,
    .ranges = ladder_ranges_15,
    .go_back = go_back_to_page_44,
    .ladder_rows = ladder_rows_standard,
    .summary_prompt = "       Type Z for a summary of your work on Exercise 16.",
    .summary_prompt_row = 24,
    .layout = {
        .title_colour = Role::title,
        .field = {.column = 50, .width = 28, .text = Role::answer, .background = Role::shadow},
        .summary_layout = SummaryLayout::plain,
        .student_column = 40,
    },
};
