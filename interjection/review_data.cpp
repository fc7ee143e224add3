/*
 * Holds the texts, answer keys and score messages of Review Exercises C and D, and gathers them
 * into the two records the engine runs. Exercise C shows one passage for all its items, while D
 * gives each item its own sentence, assembled from a table at compile time. The drawing functions
 * often write on from where a text ended, so the newlines in directions and headers decide the
 * rows of what comes next. The records are constexpr but visible to other sources, because
 * review_data.h, included here, declares them extern first.
 */
#include "interjection/review_data.h"

#include <cstddef>

#include "word_lists/list_review.h"

namespace {


// --- Review Exercise C ------------------------------------------------------

constexpr TextRun review_c_directions[] = {
    {Role::text, "On the next screen you will see a paragraph.\n"},
    {Role::text, "     Twenty numbered words or word groups are in yellow.  Type "},
    {Role::text, "the part of\n"},
    {Role::text, "     speech after the numbers as the numbers come up on the "},
    {Role::text, "screen.\n"},
    {Role::text, "     Remember--after you press \"Enter,\" you will not be able to"},
    {Role::text, " go\n"},
    {Role::text, "     back to change any answers, so be careful to spell the words "},
    {Role::text, "right\n"},
    {Role::text, "     before you press \"Enter.\"\n\n"},
};

// Letter, menu line and the function it opens. draw_directions_c moves the cursor once and then
// writes these lines one after another, so each needs its own newline.
constexpr SideTrip review_c_side_trips[] = {
    {'A', "     To review the pronoun lists, type A.     \n", show_pronoun_lists},
    {'B', "     To review the linking verb lists, type B.\n", show_linking_verbs_list},
    {'C', "     To review the helping verb list, type C. \n", show_helping_verbs_list},
    {'D', "     To review the preposition lists, type D. \n", show_prepositions_list},
    {'E', "     To review the conjunction lists, type E. \n", show_conjunctions_lists},
};

// Must take up exactly four rows, the last one blank. draw_answer_screen_c paints the red rows
// straight after it without moving the cursor, and they have to start on row 5 for the passage at
// row 6 to fall inside them.
constexpr TextRun review_c_header[] = {
    {Role::text, "     Here are the parts of speech listed for you:\n"},
    {Role::marked, "     noun, pronoun, adjective, verb, adverb, preposition,\n"},
    {Role::marked, "     conjunction, interjection\n\n"},
};

// Rows 6 to 12 of the answer screen, white on red with the numbered words in
// yellow; numbered words next to each other share one yellow run.
constexpr TextRun review_c_paragraph[] = {
    {Role::emphasis, "          The "},
    {Role::text, "1.Lord"},
    {Role::emphasis, " cares for "},
    {Role::text, "2.my"},
    {Role::emphasis, " needs, so "},
    {Role::text, "3.I"},
    {Role::emphasis, " lack nothing.  "},
    {Role::text, "4.He"},
    {Role::emphasis, "\n     "},
    {Role::text, "5.makes"},
    {Role::emphasis, " me lie "},
    {Role::text, "6.down"},
    {Role::emphasis, " to rest "},
    {Role::text, "7.in 8.green"},
    {Role::emphasis, " fields, and "},
    {Role::text, "9.he"},
    {Role::emphasis, " leads me\n     "},
    {Role::text, "10.beside 11.still"},
    {Role::emphasis, " waters that calm my heart.  Every day he keeps me\n     "},
    {Role::text, "12.in"},
    {Role::emphasis, " the path of "},
    {Role::text, "13.righteousness 14.for"},
    {Role::emphasis, " the sake of his name.  If I\n     ever "},
    {Role::text, "15.walk 16.through"},
    {Role::emphasis, " the deep "},
    {Role::text, "17.shadow"},
    {Role::emphasis, " of a dark valley,\n     I "},
    {Role::text, "18.will fear"},
    {Role::emphasis, " no harm, because he is always with me.  His rod\n     "},
    {Role::text, "19.and"},
    {Role::emphasis, " his "},
    {Role::text, "20.staff,"},
    {Role::emphasis, " always close at hand, give me comfort and courage.\n\n"},
};

// In the order of the numbers in the paragraph: "8.green" is index 7, with the key "adjective".
// The words themselves stand in the passage, so the items carry only keys.
constexpr ExerciseItem review_c_items[] = {
    {{}, "noun"},        {{}, "pronoun"},     {{}, "pronoun"},     {{}, "pronoun"},
    {{}, "verb"},        {{}, "adverb"},      {{}, "preposition"}, {{}, "adjective"},
    {{}, "pronoun"},     {{}, "preposition"}, {{}, "adjective"},   {{}, "preposition"},
    {{}, "noun"},        {{}, "preposition"}, {{}, "verb"},        {{}, "preposition"},
    {{}, "noun"},        {{}, "verb"},        {{}, "conjunction"}, {{}, "noun"},
};

// Starts on row 3. The double newline at the end leaves row 6 blank and puts the two red rows that
// follow on rows 7 and 8.
constexpr std::string_view review_c_summary_header[] = {
    "       The correct answers are in white on the left.  Your \n",
    "       answers are in black on the right.  Compare the two\n",
    "       lists carefully to see what you missed.\n\n",
};

// --- Review Exercise D ------------------------------------------------------

constexpr TextRun review_d_directions[] = {
    {Role::emphasis, "There will be twenty sentences coming\n"},
    {Role::emphasis, "     up on the screen.  In each sentence there will be one yellow word\n"},
    {Role::emphasis, "     or group of words.  Type the part of speech of the yellow part.  You "},
    {Role::highlight, "will\n"},
    {Role::emphasis, "     have to list these answers in order.  You can "},
    {Role::highlight, "not "},
    {Role::emphasis, "skip and\n"},
    {Role::emphasis, "     later go back."},
};

// draw_directions_d moves to a new row for each line, 11 to 15, so the last one can do without a
// newline. The red band covers rows 10 to 16, which leaves one empty row above and one below these
// five.
constexpr SideTrip review_d_side_trips[] = {
    {'A', "     To review the pronoun lists, type A.\n", show_pronoun_lists},
    {'B', "     To review the linking verb lists, type B.\n", show_linking_verbs_list},
    {'C', "     To review the helping verb list, type C.\n", show_helping_verbs_list},
    {'D', "     To review the preposition lists, type D.\n", show_prepositions_list},
    {'E', "     To review the conjunction lists, type E.", show_conjunctions_lists},
};

// Must end on row 3, after two lines. The sentences are written straight on from there, and
// place_d expects the answer for index i on row 3 + i; a third line would put every sentence one
// row below its answer cell.
constexpr TextRun review_d_header[] = {
    {Role::marked, "     Here again are the parts of speech:  noun, pronoun, verb,\n"},
    {Role::marked, "     adjective, adverb, preposition, conjunction, interjection.\n"},
};

// One item line: white text with one or two yellow parts.
struct YellowPartItem {
    // Begins with the item number, padded to two places so that the sentences line up.
    std::string_view before;
    std::string_view part;
    // Ends the row with a newline when there is no second yellow part; otherwise the newline is
    // left to second_after.
    std::string_view after;
    // One answer for the whole item, even with two yellow parts: "not only" and "but also"
    // together are one conjunction.
    std::string_view key;
    // Left empty for a single yellow part; review_d_items tests this to decide how many runs the
    // item gets.
    std::string_view second_part = {};
    std::string_view second_after = {};
};

// A sentence has to end before column 55, where the answer column is painted over the row. The
// longest now is number 19, with 50 characters. Number 20 needs no newline, since the cursor is
// moved before anything else is written.
constexpr YellowPartItem review_d_table[] = {
    {" 1.  ", "Hark!  ", "I hear something.\n", "interjection"},
    {" 2.  Maria ", "can run ", "faster than her brother.\n", "verb"},
    {" 3.  The man drove his car ", "recklessly", ".\n", "adverb"},
    {" 4.  We walked ", "to ", "the park after lunch.\n", "preposition"},
    {" 5.  We need ", "not only ", "money ", "conjunction", "but also ", "prayer.\n"},
    {" 6.  Tom likes to play ", "basketball", ".\n", "noun"},
    {" 7.  The sky ", "is ", "very blue today.\n", "verb"},
    {" 8.  ", "Yesterday ", "we went to the zoo.\n", "adverb"},
    {" 9.  ", "Someone ", "left a book on my desk.\n", "pronoun"},
    {"10.  We had a ", "wonderful ", "time at the fair.\n", "adjective"},
    {"11.  The teacher read a story to ", "us", ".\n", "pronoun"},
    {"12.  ", "Nina ", "plays the drums in the band.\n", "noun"},
    {"13.  The vase, ", "alas", ", fell and broke.\n", "interjection"},
    {"14.  Ben ", "and ", "Lucy went to the library.\n", "conjunction"},
    {"15.  She gave an ", "excellent ", "speech in class.\n", "adjective"},
    {"16.  The frog jumped ", "into ", "the pond.\n", "preposition"},
    {"17.  ", "Did ", "you ", "verb", "study ", "for the test?\n"},
    {"18.  The ", "milkshake ", "was cold and sweet.\n", "noun"},
    {"19.  The boy skated ", "dangerously ", "close to the edge.\n", "adverb"},
    {"20.  I went to the store ", "with ", "my mother.", "preposition"},
};

// Sizes both arrays below, so they follow the table. The capacity of 20, the score ranges, the
// "all 20" messages and the painted rows 3 to 22 do not, and have to be changed along with it.
constexpr std::size_t review_d_count = std::size(review_d_table);

// Kept as an object of its own because the items hold spans into it, not copies; it has to live as
// long as the record does.
constexpr auto review_d_lines = [] {
    std::array<std::array<TextRun, 5>, review_d_count> lines{};
    for (std::size_t i = 0; i < review_d_count; ++i) {
        const YellowPartItem& item = review_d_table[i];
        // Role::text is the yellow here and Role::emphasis the white, as in the passage of
        // Exercise C. With no second part, the last two runs are empty.
        lines[i] = {{{Role::emphasis, item.before},
                     {Role::text, item.part},
                     {Role::emphasis, item.after},
                     {Role::text, item.second_part},
                     {Role::emphasis, item.second_after}}};
    }
    return lines;
}();

constexpr auto review_d_items = [] {
    std::array<ExerciseItem, review_d_count> items{};
    for (std::size_t i = 0; i < review_d_count; ++i) {
        // Number 1 has one yellow part and uses three runs; number 5, "not only money but also
        // prayer", uses all five.
        std::size_t runs = review_d_table[i].second_part.empty() ? 3 : 5;
        // The span points into the finished review_d_lines; one into an array local to this lambda
        // would dangle once it returned.
        items[i] = {{}, review_d_table[i].key, {},
                    std::span<const TextRun>(review_d_lines[i].data(), runs)};
    }
    return items;
}();

// Starts on row 1, and the double newline leaves the cursor on row 5. The correct answers are
// listed from there without a move, while the typed ones are placed at row 5 + i, so a change in
// the number of lines would set the two lists apart.
constexpr std::string_view review_d_summary_header[] = {
    "          The correct answers are in white on the left.  Your\n",
    "          answers are in black on the right.  Compare the two\n",
    "          lists carefully to see what you missed.\n\n",
};

// Messages from best to worst. Those with two numbers take the correct count first, then the
// missed count. The fifth names them the other way round and therefore gives its fill order: for 9
// correct out of 20 it would read 11 missed, then 9 correct.
constexpr Ladder review_c_ladder = {{
    {"       That is excellent work.  You got all 20 correct.   \n"},
    {"       Very good work!  You got %d correct and only missed %d.  \n"},
    {"       That is good work.  You got %d correct and missed %d.       \n"},
    {"       You did well.  You got %d correct.   \n"},
    {"       You are getting some of these.  You missed %d,  \n"
     "       but you got %d correct.  \n",
     Fill::missed, Fill::score},
    {"       You got %d correct.  However, you missed %d. \n"},
}};

// The same wording with other spacing. The fifth message is the longest, and its two lines use up
// both rows kept for it, 23 and 24. The Z prompt comes after the message, so each one ends with a
// newline.
constexpr Ladder review_d_ladder = {{
    {"     That is excellent work.  You got all 20 correct.\n"},
    {"     Very good work!  You got %d correct and only missed %d.\n"},
    {"     That is good work.  You got %d correct and missed %d.\n"},
    {"     You did well.  You got %d correct.\n"},
    {"     You are getting some of these.  You missed %d,\n"
     "     but you got %d correct.\n",
     Fill::missed, Fill::score},
    {"     You got %d correct.  However, you missed %d.\n"},
}};

}  // namespace

// The words are typed in four groups of five under the paragraph; the rung
// stands a row higher than the standard one, the Z prompt at column 3.
constexpr Exercise review_c_record{
    .name = {"interjection", "reviewC", "Review Exercise C"},
    .title = "     Review Exercise C.  ",
    .directions = review_c_directions,
    .continue_line = "After you understand the directions, type the letter N. ",
    .side_trips = review_c_side_trips,
    .items = review_c_items,
    .header = review_c_header,
    .passage = review_c_paragraph,
    .capacity = 20,
    .label_width = 6,
    .label_tail = ".  ",
    .ranges = ladder_ranges_20,
    .ladder = &review_c_ladder,
    .ladder_rows = {22, 21},
    .summary_prompt = "     Type Z for a summary of your work on the review exercise. ",
    .summary_prompt_column = 3,
    .summary_prompt_row = 23,
    .summary_header = review_c_summary_header,
    .review_screens = &review_c_screens,
};

// The words are typed in the black column beside the sentences; the rung
// stands on rows 23 and 24, painted blue first, and the Z prompt after it.
constexpr Exercise review_d_record{
    .name = {"interjection", "reviewD", "Review Exercise D"},
    .title = "     Review Exercise D.  ",
    .directions = review_d_directions,
    .continue_line = "     When you understand the directions, type N for NEXT page.  ",
    .side_trips = review_d_side_trips,
    .items = review_d_items,
    .header = review_d_header,
    .capacity = 20,
    .ranges = ladder_ranges_20,
    .ladder = &review_d_ladder,
    .ladder_rows = {23, 23, 2},
    .summary_prompt = "     Type Z for a summary of your work on Review Exercise D.",
    .summary_prompt_row = 0,
    .summary_header = review_d_summary_header,
    .review_screens = &review_d_screens,
};

