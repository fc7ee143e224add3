/*
 * Holds the texts, answer keys and records of the three extra exercises, all settled at compile
 * time. One helper fills in what the records have in common, and each call at the end supplies the
 * name, texts, sentences, field position and limits that differ. Exercises 17 and 18 share one set
 * of directions, so an edit to that text changes both. The finished records are reached through
 * the header's extern declarations and run by the same engine as Exercises 15 and 16.
 */
#include "preposition/exercise_data.h"

namespace {

// ---------------------------------------------------------------------------
// Extra Exercise 16: type the preposition
// ---------------------------------------------------------------------------

constexpr TextRun extra_16_directions[] = {
    {Role::emphasis, "There will be fifteen sentences coming up on\n"},
    {Role::emphasis, "     the screen.  From each sentence select the preposition "},
    {Role::emphasis, "and type\n"},
    {Role::emphasis, "     the preposition.  You "},
    {Role::highlight, "will "},
    {Role::emphasis, "have to list these prepositions in\n"},
    {Role::emphasis, "     order.  You can "},
    {Role::highlight, "not "},
    {Role::emphasis, "skip and later go back. \n"},
};

// Here the key is the preposition alone, not the phrase. Where it opens the sentence, as in items
// 3, 11, 12 and 14, the item gives the small-letter form first and the capitalised form second.
// Fifteen items are needed, because the shared record uses ladder_ranges_15 and the directions
// promise fifteen sentences.
constexpr ExerciseItem extra_16_items[] = {
    {" 1.  Walk in the tall grass.\n", "in"},
    {" 2.  The plane flew over the city.\n", "over"},
    {" 3.  In the morning we eat breakfast.\n", "in", "In"},
    {" 4.  Go out the door.\n", "out"},
    {" 5.  Put the milk in the refrigerator.\n", "in"},
    {" 6.  The keys are in my pocket.\n", "in"},
    {" 7.  Hand me a glass of water.\n", "of"},
    {" 8.  Tony jumped into the lake.\n", "into"},
    {" 9.  Linda lives in a small town.\n", "in"},
    {"10.  The train went through the tunnel.\n", "through"},
    {"11.  In winter the pond freezes.\n", "in", "In"},
    {"12.  Outside the gate a dog was barking.\n", "outside", "Outside"},
    {"13.  Drive across the desert.\n", "across"},
    {"14.  Before lunch we played soccer.\n", "before", "Before"},
    {"15.  The ball rolled under the couch.\n", "under"},
};

// ---------------------------------------------------------------------------
// Extra Exercises 17 and 18: type the prepositional phrase
// ---------------------------------------------------------------------------

constexpr TextRun extra_17_18_directions[] = {
    {Role::emphasis, "There will be fifteen sentences coming up on the\n"},
    {Role::emphasis, "     screen.  From each sentence select the prepositional "},
    {Role::emphasis, "phrase and type\n"},
    {Role::emphasis, "     the prepositional phrase.  You "},
    {Role::highlight, "will "},
    {Role::emphasis, "have to list these prepositional\n"},
    {Role::emphasis, "     phrases in order.  You can "},
    {Role::highlight, "not "},
    {Role::emphasis, "skip and later go back.\n\n"},
    {Role::emphasis, "     Remember--type the entire prepositional phrase and then "},
    {Role::emphasis, "press \"Enter.\"\n"},
    {Role::emphasis, "     If the phrase comes at the end of the sentence, do "},
    {Role::highlight, "not "},
    {Role::emphasis, "type the period."},
};

// Each key runs from the preposition to the end of its object, modifiers included: "Beyond the
// maple tree", not "Beyond the tree". In item 4 the key is "to the closet", since "over" is an
// adverb there. The longest key, "throughout the morning", has 22 characters and must stay within
// the record's capacity of 25.
constexpr ExerciseItem extra_17_items[] = {
    {" 1.  He got aboard the ship.\n", "aboard the ship"},
    {" 2.  Fish swam underneath the water.\n", "underneath the water"},
    {" 3.  Beneath his window grew a rosebush.\n", "Beneath his window"},
    {" 4.  Skip over to the closet and get it.\n", "to the closet"},
    {" 5.  During the play nobody talked.\n", "During the play"},
    {" 6.  We will play against their team.\n", "against their team"},
    {" 7.  It rained throughout the morning.\n", "throughout the morning"},
    {" 8.  He ate all except three.\n", "except three"},
    {" 9.  Beyond the maple tree is a pond.\n", "Beyond the maple tree"},
    {"10.  She fell from the horse.\n", "from the horse"},
    {"11.  They walked down the road.\n", "down the road"},
    {"12.  Anna set the table before dinner.\n", "before dinner"},
    {"13.  She sings like her mother.\n", "like her mother"},
    {"14.  The cup fell off the counter.\n", "off the counter"},
    {"15.  My uncle is between jobs.\n", "between jobs"},
};

// The six items whose phrase opens the sentence, 4, 8 and 12 to 15, give both a small-letter and a
// capitalised key. Item 12 also contains "over" and "to see", but neither has a noun or pronoun as
// its object, so "toward evening" is the one phrase to find. In item 15 the comma after "father"
// is left out of the key.
constexpr ExerciseItem extra_18_items[] = {
    {" 1.  I looked everywhere for the key.\n", "for the key"},
    {" 2.  He did it despite the warning.\n", "despite the warning"},
    {" 3.  We walked along the river bank.\n", "along the river bank"},
    {" 4.  From this line the runners will start.\n", "from this line", "From this line"},
    {" 5.  The squirrel hid behind the limb.\n", "behind the limb"},
    {" 6.  The children played in the yard.\n", "in the yard"},
    {" 7.  You are among friends.\n", "among friends"},
    {" 8.  Across the road lives my aunt.\n", "across the road", "Across the road"},
    {" 9.  I found the courage within myself.\n", "within myself"},
    {"10.  Please sit beside me.\n", "beside me"},
    {"11.  She held the bone above the dog's head.\n", "above the dog's head"},
    {"12.  Toward evening we will come over to see you.\n", "toward evening",
     "Toward evening"},
    {"13.  At that time nobody owned a car.\n", "at that time", "At that time"},
    {"14.  Down the river flowed the raft.\n", "down the river", "Down the river"},
    {"15.  Like his father, he loves baseball.\n", "like his father", "Like his father"},
};

// What the three extra exercises share: fifteen items, the black fields, the
// prepositions list, the high ladder and the plain summary.
constexpr Exercise extra_exercise(ExerciseName name, std::string_view title,
                                  std::span<const TextRun> directions,
                                  std::span<const ExerciseItem> items, int field_column,
                                  int field_width, int capacity, std::string_view summary_prompt)
{
    // Directions, items and strings arrive as views, so whatever is passed must live as long as
    // the program. The callers pass namespace-scope arrays and string literals, and because their
    // records are constexpr the compiler rejects a view of anything temporary. The ranges and the
    // prompt row are fixed here, so an exercise with another number of sentences can't use this
    // helper unchanged.
    return {
        .name = name,
        .title = title,
        .directions = directions,
        .continue_line = prepositions_continue_line,
        .side_trips = prepositions_list_trip,
        .items = items,
        .capacity = capacity,
        .ranges = ladder_ranges_15,
        .go_back = go_back_to_page_44,
        .ladder_rows = ladder_rows_high,
        .summary_prompt = summary_prompt,
        .summary_prompt_row = 25,
        .layout = {
            .title_colour = Role::subdued,
            .field = {.column = field_column,
                      .width = field_width,
                      .text = Role::answer,
                      .background = Role::shadow},
            .summary_layout = SummaryLayout::plain,
            .student_column = 40,
        },
    };
}

}  // namespace

// The last three numbers are field column, field width and capacity. Single words need little
// room: the longest keys, "through" and "outside", have 7 characters against a capacity of 12, and
// the field covers columns 50 to 62.
constexpr Exercise extra_exercise_16_record = extra_exercise(
    {"preposition", "extra16", "Extra Exercise #16"}, "     Extra Exercise 16.  ", extra_16_directions, extra_16_items, 50, 13, 12,
    "       Type Z for a summary of your work on Extra Exercise 16.");

// Whole phrases need the wider field, columns 50 to 77, and a capacity of 25.
constexpr Exercise extra_exercise_17_record = extra_exercise(
    {"preposition", "extra17", "Extra Exercise #17"}, "     Extra Exercise 17.  ", extra_17_18_directions, extra_17_items, 50, 28, 25,
    "       Type Z for a summary of your work on Extra Exercise 17.");

// The field starts two columns further right than in the other two, because item 12 is 49
// characters long and would run right up to a field at column 50 if printed from column 1. With 28
// columns it ends at 79, so it can't move much further on an 80-column screen.
constexpr Exercise extra_exercise_18_record = extra_exercise(
    {"preposition", "extra18", "Extra Exercise #18"}, "     Extra Exercise 18.  ", extra_17_18_directions, extra_18_items, 52, 28, 25,
    "       Type Z for a summary of your work on Extra Exercise 18.");
