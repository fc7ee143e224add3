/*
 * Supplies the wording, answer keys and screen settings of the interjection exercises as
 * compile-time constants. Directions, items and sentences sit in arrays private to this source,
 * and the records at the end tie them together for the code that runs an exercise. Most item
 * tables are written out directly, but Extra Exercise 24 starts from a table of split sentences,
 * from which two lambdas build first the coloured runs and then the items. Since each step reads
 * the one before it, the declarations have to keep this order. The records refer to the shared
 * directions, continue line and go-back page, so a change to one of those reaches each exercise
 * that names it.
 */
#include "interjection/exercise_data.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace {


// --- Exercise 21: select the interjection ----------------------------------

constexpr TextRun exercise_21_directions[] = {
    {Role::emphasis, "There will be ten sentences coming up on the\n"},
    {Role::emphasis, "         screen.  From each sentence select the interjection and "},
    {Role::emphasis, "type\n"},
    {Role::emphasis, "         the interjection.  You"},
    {Role::highlight, " will"},
    {Role::emphasis, " have to list these"},
    {Role::emphasis, " interjections\n"},
    {Role::emphasis, "         in order.  You can"},
    {Role::highlight, " not"},
    {Role::emphasis, " skip and later go back. "},
    {Role::emphasis, " Remember:\n"},
    {Role::emphasis, "         Type the interjection and then press \"Enter.\"  \n"},
};

// Each entry gives the sentence, the key and, for some, a capitalised form of the key. Keys carry
// no punctuation: answer_matches ignores case but compares lengths, so "WOW" matches "wow" and
// "wow!" does not. The longest key, "wonderful", has 9 letters and sets the least capacity the
// record can use.
constexpr ExerciseItem exercise_21_items[] = {
    {" 1.  My, it is a warm day!\n", "My"},
    {" 2.  Well, I think we should go home now.\n", "well", "Well"},
    {" 3.  Wow!  Look at that lightning!\n", "wow", "Wow"},
    {" 4.  So, you are the new student in our class.\n", "so", "So"},
    {" 5.  We lost the game, alas, by one point.\n", "alas"},
    {" 6.  Ouch!  I pinched my finger!\n", "ouch", "Ouch"},
    {" 7.  Oh, I forgot my lunch at home!\n", "oh", "Oh"},
    {" 8.  Oops!  I dropped my pencil.\n", "oops", "Oops"},
    {" 9.  Wonderful!  We won the spelling bee!\n", "wonderful", "Wonderful"},
    {"10.  Fiddle!  I missed the bus again.\n", "fiddle", "Fiddle"},
};

// --- Extra Exercises 22 and 23 share their directions ----------------------

constexpr TextRun extra_22_directions[] = {
    {Role::emphasis, "There will be ten sentences coming up\n"},
    {Role::emphasis, "     on the screen.  From each sentence select the interjection\n"},
    {Role::emphasis, "     and type the interjection.  You "},
    {Role::highlight, "will "},
    {Role::emphasis, "have to list these\n"},
    {Role::emphasis, "     interjections in order.  You can "},
    {Role::highlight, "not "},
    {Role::emphasis, "skip and later go back.\n"},
    {Role::emphasis, "     Remember--type the interjection and then press \"Enter.\"\n"},
};

// The lowest rung of every ladder sends the student back to page 55.
constexpr GoBack go_back_to_page_55 = {"fifty-five", "interjections"};

// Used by Extra Exercises 22, 23 and 24, so it names no exercise number.
constexpr std::string_view extra_continue_line =
    "     When you understand the directions, type N for NEXT screen.  ";

// The sentence number is part of the text, with a leading blank before single digits so that the
// periods line up with "10.". A reordered entry needs its number changed by hand.
constexpr ExerciseItem extra_22_items[] = {
    {" 1.  Oops, I spilled the milk on the table.\n", "oops", "Oops"},
    {" 2.  So, what do you think?\n", "so", "So"},
    {" 3.  Ouch!  That bee stung my arm!\n", "ouch", "Ouch"},
    {" 4.  Wonderful!  The snow has finally come.\n", "wonderful", "Wonderful"},
    {" 5.  The old bridge, alas, was washed away.\n", "alas"},
    {" 6.  Glory, what a beautiful sunset!\n", "glory", "Glory"},
    {" 7.  Oh, I did not see you there.\n", "oh", "Oh"},
    {" 8.  Fiddle, where is that pin?\n", "fiddle", "Fiddle"},
    {" 9.  Golly, that is a tall building!\n", "golly", "Golly"},
    {"10.  Gee, did I do that?\n", "gee", "Gee"},
};

// "hallelujah" has 10 letters, one more than the longest key of Extra Exercise 22, so this table
// needs the larger capacity in its record.
constexpr ExerciseItem extra_23_items[] = {
    {" 1.  Boy, did you see how big that boat was?\n", "boy", "Boy"},
    {" 2.  Wow, you are a fast runner!\n", "wow", "Wow"},
    {" 3.  Hallelujah!  Rosa can leave the hospital today.\n", "hallelujah", "Hallelujah"},
    {" 4.  Beautiful!  That was a perfect dive.\n", "beautiful", "Beautiful"},
    {" 5.  Well, it is time to go to bed.\n", "well", "Well"},
    {" 6.  Man, is it ever cold out there!\n", "man", "Man"},
    {" 7.  Goodness, this box is heavy!\n", "goodness", "Goodness"},
    {" 8.  My, how tall you have grown!\n", "my", "My"},
    {" 9.  Aha, I knew you could do it!\n", "aha", "Aha"},
    {"10.  Help!  The kite is stuck in the tree!\n", "help", "Help"},
};

// --- Extra Exercise 24: the part of speech of the green word ----------------

constexpr TextRun extra_24_directions[] = {
    {Role::emphasis, "You have learned that we define words\n"},
    {Role::emphasis, "     according to how they function in a sentence.  In the next\n"},
    {Role::emphasis, "     exercise there will be twenty sentences.  Each sentence will\n"},
    {Role::emphasis, "     have one green word in it.  You are to type the part of\n"},
    {Role::emphasis, "     speech of the green word.  You "},
    {Role::highlight, "will "},
    {Role::emphasis, "have to list these\n"},
    {Role::emphasis, "     answers in order.  You can "},
    {Role::highlight, "not "},
    {Role::emphasis, "skip and later go back.\n\n"},
};

// The student picks from these six names, so the keys in extra_24_table must be spelled exactly as
// here; a key missing from this line could not be guessed from the screen.
constexpr TextRun extra_24_header[] = {
    {Role::subdued, " Choices:  interjection, noun, pronoun, adjective, verb, adverb\n"},
};

// One item line: white label and text, the green word, white rest.
struct GreenWordItem {
    // Starts with the item number, and ends in a blank because the green word follows directly.
    std::string_view before;
    std::string_view word;
    // Brings its own leading blank or punctuation, and the newline that ends the item line.
    std::string_view after;
    // The part of speech expected as the answer, not the green word itself.
    std::string_view key;
};

// Words come back in different roles, so the key depends on the sentence: "well" is an
// interjection in 5, an adverb in 6, a noun in 7 and an adjective in 8. Moving an entry or
// rewording its sentence means checking both its number and its key.
constexpr GreenWordItem extra_24_table[] = {
    {" 1.  ", "Boy", ", I do wish we could go to the concert.\n", "interjection"},
    {" 2.  The ", "boy", " next door has a new puppy.\n", "noun"},
    {" 3.  Kim wore a ", "beautiful", " dress to the party.\n", "adjective"},
    {" 4.  ", "Beautiful", "!  You finished the whole puzzle!\n", "interjection"},
    {" 5.  ", "Well", ", I guess we can try again.\n", "interjection"},
    {" 6.  How ", "well", " did she play the guitar?\n", "adverb"},
    {" 7.  The farmer drew water from the ", "well", ".\n", "noun"},
    {" 8.  Sam was sick, but now he is ", "well", ".\n", "adjective"},
    {" 9.  ", "Goodness", ", look at all that snow!\n", "interjection"},
    {"10.  Everyone praised the ", "goodness", " of her heart.\n", "noun"},
    {"11.  ", "My", " sister plays the piano.\n", "pronoun"},
    {"12.  ", "My", ", what a big fish you caught!\n", "interjection"},
    {"13.  ", "Help", " me carry these books, please.\n", "verb"},
    {"14.  Thank you for your ", "help", " with the dishes.\n", "noun"},
    {"15.  ", "Help", "!  The dog is chasing me!\n", "interjection"},
    {"16.  ", "Wonderful", "!  You passed the test!\n", "interjection"},
    {"17.  We had a ", "wonderful", " time at the beach.\n", "adjective"},
    {"18.  ", "Fiddle", "!  I forgot my keys again.\n", "interjection"},
    {"19.  Please do not ", "fiddle", " with the radio.\n", "verb"},
    {"20.  Can you play the ", "fiddle", " well?\n", "noun"},
};

// Sizes both derived arrays, so a new table row reaches them without further edits. The record's
// ranges and the word "twenty" in the directions do not follow it.
constexpr std::size_t extra_24_count = std::size(extra_24_table);

// Turns each table row into three runs so that only the middle one gets the marked role. Row index
// 5 becomes " 6.  How ", then "well" marked, then " did she play the guitar?" with its newline.
constexpr auto extra_24_lines = [] {
    std::array<std::array<TextRun, 3>, extra_24_count> lines{};
    // The outer two brace levels belong to std::array and the plain array inside it; the innermost
    // ones each make a TextRun.
    for (std::size_t i = 0; i < extra_24_count; ++i)
        lines[i] = {{{Role::emphasis, extra_24_table[i].before},
                     {Role::marked, extra_24_table[i].word},
                     {Role::emphasis, extra_24_table[i].after}}};
    return lines;
}();

// Pairs each key with its coloured line. The plain sentence and the second key form stay empty,
// since the runs carry the text: index 5 gets the key "adverb" and the runs of sentence 6.
constexpr auto extra_24_items = [] {
    std::array<ExerciseItem, extra_24_count> items{};
    for (std::size_t i = 0; i < extra_24_count; ++i)
        items[i] = {{}, extra_24_table[i].key, {}, extra_24_lines[i]};
    return items;
}();

// --- Exercise 22: fill in the blanks -----------------------------------------


constexpr TextRun exercise_22_directions[] = {
    {Role::text, "On the next screen you will find sentences\n"},
    {Role::text, "     that contain blanks.  Type an appropriate interjection for\n"},
    {Role::text, "     each blank and then press \"Enter.\"  Do "},
    {Role::highlight, "not "},
    {Role::text, "press \"Enter\"\n"},
    {Role::text, "     until you are satisfied with that interjection.  When you\n"},
    {Role::text, "     press \"Enter,\" the computer will go to the next blank,\n"},
    {Role::text, "     and you will not be able to go back to a previous blank.\n"},
    {Role::text, "     If your interjection is the first word of the sentence, \n"},
    {Role::text, "     capitalize it. \n\n"},
    {Role::note, "     Example,\n"},
    {Role::emphasis, "          We were excited, but, ________, we had to go home.\n"},
    {Role::note, "     Example interjection,\n"},
    {Role::emphasis, "                                 alas\n"},
    {Role::text, "     Then the computer will type your sentence as follows:\n"},
    {Role::emphasis, "          We were excited, but, alas, we had to go home."},
};

// Eight underscores, as in the example within the directions.
constexpr std::string_view blank_8 = "________";
// Nine underscores, used by the last three sentences.
constexpr std::string_view blank_9 = "_________";

// The blank is a separate piece between the text before and after it, so the answer can take its
// place. The first entry also carries a second ending, with two blanks after the exclamation mark
// where the first ending has one. No key is listed, because the directions accept an interjection
// of the student's choice.
constexpr FillInSentence exercise_22_sentences[] = {
    {"", blank_8, "! She jumped over the stream!", 3, "!  She jumped over the stream!"},
    {"", blank_8, ", that was a close game!", 4},
    {"The day to leave, ", blank_8, ", had come.", 2},
    {"", blank_8, "!  The cake is burning!", 3},
    {"", blank_8, ", what a pretty kitten!", 2},
    {"", blank_8, ", I broke some eggs.", 3},
    {"", blank_8, "!  I stubbed my toe on the door.", 2},
    {"", blank_9, ", we finally reached the top of the hill!", 3},
    {"", blank_9, "!  Our team won the game!", 3},
    {"", blank_9, ", I think you should help her.", 3},
};

}  // namespace

// A constexpr variable at namespace scope has internal linkage unless an earlier declaration makes
// it extern, so other sources can reach these records only through such a declaration. Capacity 10
// fits "wonderful", 9 letters, plus a terminator.
constexpr Exercise exercise_21_record{
    .name = {"interjection", "ex21", "Exercise #21"},
    .title = "         Exercise 21.  ",
    .directions = exercise_21_directions,
    .items = exercise_21_items,
    .capacity = 10,
    .go_back = go_back_to_page_55,
    .summary_prompt = "       Type Z for a summary of your work on Exercise 21.",
    .layout = {.title_colour = Role::title},
};

// Designated initialisers must follow the order in which Exercise declares its members, and
// members not named keep their defaults. A new setting therefore has to go in at its declared
// place.
constexpr Exercise extra_exercise_22_record{
    .name = {"interjection", "extra22", "Extra Exercise #22"},
    .title = "     Extra Exercise 22.  ",
    .directions = extra_22_directions,
    .continue_line = extra_continue_line,
    .items = extra_22_items,
    .capacity = 10,
    .go_back = go_back_to_page_55,
    .summary_prompt = "       Type Z for a summary of your work on Extra Exercise 22.",
    .layout = {.title_colour = Role::subdued},
};

// Borrows the directions of Extra Exercise 22, which fit because they mention ten sentences and no
// exercise number. Capacity 12 covers the 10 letters of "hallelujah" plus a terminator, where 10
// would cut it off.
constexpr Exercise extra_exercise_23_record{
    .name = {"interjection", "extra23", "Extra Exercise #23"},
    .title = "     Extra Exercise 23.  ",
    .directions = extra_22_directions,
    .continue_line = extra_continue_line,
    .items = extra_23_items,
    .capacity = 12,
    .go_back = go_back_to_page_55,
    .summary_prompt = "       Type Z for a summary of your work on Extra Exercise 23.",
    .layout = {.title_colour = Role::subdued},
};

// Has twenty items where the other scored records have ten, so it names its own ranges and ladder
// rows. Capacity 13 is exactly "interjection", 12 letters, plus a terminator. The answer field
// covers columns 54 to 72; the longest item line, number 10, has 48 characters, so a line begun at
// column 1 stops short of the field. A longer sentence has to keep that gap.
constexpr Exercise extra_exercise_24_record{
    .name = {"interjection", "extra24", "Extra Exercise #24"},
    .title = "     Extra Exercise 24.  ",
    .directions = extra_24_directions,
    .continue_line = extra_continue_line,
    .items = extra_24_items,
    .header = extra_24_header,
    .capacity = 13,
    .ranges = ladder_ranges_20,
    .go_back = go_back_to_page_55,
    .ladder_rows = ladder_rows_low,
    .summary_prompt = "       Type Z for a summary of your work on Extra Exercise 24.",
    .summary_prompt_row = 25,
    .closing_prompt = "    Type I for Index.   ",
    .layout = {
        .title_colour = Role::subdued,
        .first_item_row = 2,
        .item_colour = Role::emphasis,
        .field = {.column = 54, .width = 19, .text = Role::text, .background = Role::answer_field},
        .summary_layout = SummaryLayout::plain,
        .student_column = 30,
    },
};

// A FillInExercise holds sentences instead of keyed items, and this record sets no ranges, go-back
// page or summary prompt. Capacity 16 leaves room for 15 characters and a terminator.
constexpr FillInExercise exercise_22_record{
    .name = {"interjection", "ex22", "Exercise #22"},
    .title = "     Exercise 22.  ",
    .directions = exercise_22_directions,
    .continue_line = "          If you understand what to do, type N for NEXT screen.  ",
    .continue_column = 1,
    .sentences = exercise_22_sentences,
    .capacity = 16,
};
