#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "word_lists/list_review.h"
#include "screen_checks.h"
#include "support.h"

namespace {

constexpr char blank59[] = "                                                           ";

using test::has_text;
using test::same_screen;
using test::screen_after;

// Every cell of rows first..last from `column` over `width` cells has
// background `bg`, and the cells just outside have background `outside`.
::testing::AssertionResult box_at(const Screen& s, int first, int last, int column, int width,
                                  int bg, int outside)
{
    for (int row = first; row <= last; ++row) {
        auto inside = test::row_background(s, row, bg, column, column + width - 1);
        if (!inside)
            return inside;
        if (s.cell(column - 1, row).bg != outside || s.cell(column + width, row).bg != outside)
            return ::testing::AssertionFailure() << "box edge on row " << row << "\n"
                                                 << s.bg_map();
    }
    return ::testing::AssertionSuccess();
}

// The keys of each list routine: `screens` names, one digit per key, the
// screen on display when that key is read. The routine must return after the
// last key, and a screen must look the same every time it is on display, so
// an ignored key changes nothing and a screen entered again is drawn in full.
struct PagingCase {
    const char* name;
    void (*routine)(Console&);
    const char* keys;
    const char* screens;
};

const PagingCase paging_cases[] = {
    {"pronouns", show_pronoun_lists, "RrPp \x1bn" "PpNn\rR", "1111111" "222222"},
    {"linking_verbs", show_linking_verbs_list, "RrPp \x03N" "PpNnxr", "1111111" "222222"},
    {"helping_verbs", show_helping_verbs_list, "NnPp\r x\x1bR", "111111111"},
    {"prepositions", show_prepositions_list, "NnPpIi\r 0R", "1111111111"},
    // P, P from screen 3 back to screen 1, then N, N forward to screen 3 again.
    {"conjunctions", show_conjunctions_lists, "RrPpn" "Rrp" "N" "N" "NnP" "p" "N" "n" "r",
     "11111" "222" "1" "2" "333" "2" "1" "2" "3"},
};

void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

class ListPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(ListPaging, ReturnsOnlyFromLastScreenAndRedrawsScreensInFull)
{
    const PagingCase& c = GetParam();
    ASSERT_EQ(std::strlen(c.keys), std::strlen(c.screens));
    test::Run run(c.keys);
    test::ScreenLog log(run);
    bool ended = true;
    test::run_until_end([&] { c.routine(run.con); }, &ended);
    EXPECT_FALSE(ended) << "the routine waited for more keys";
    EXPECT_EQ(run.backend.keys_left(), 0u) << "the routine returned early";
    ASSERT_EQ(log.screens.size(), std::strlen(c.screens));

    const Screen* first_shown[10] = {};
    for (std::size_t i = 0; i < log.screens.size(); ++i) {
        int number = c.screens[i] - '0';
        if (!first_shown[number]) {
            first_shown[number] = &log.screens[i];
            continue;
        }
        EXPECT_TRUE(same_screen(log.screens[i], *first_shown[number]))
            << "screen " << number << " at key " << i + 1;
    }
    for (int a = 1; a < 10; ++a) {
        for (int b = a + 1; b < 10; ++b) {
            if (first_shown[a] && first_shown[b]) {
                EXPECT_NE(first_shown[a]->text(), first_shown[b]->text());
            }
        }
    }

    EXPECT_EQ(run.screen().text_colour(), 2);
    EXPECT_EQ(run.screen().background(), 1);
}

// No text runs into column 80, where it would wrap onto the next row.
TEST_P(ListPaging, NoRowReachesTheLastColumn)
{
    const PagingCase& c = GetParam();
    test::Run run(c.keys);
    test::ScreenLog log(run);
    test::run_until_end([&] { c.routine(run.con); });
    for (const Screen& s : log.screens)
        for (int row = 1; row <= Screen::rows; ++row)
            EXPECT_EQ(s.cell(80, row).ch, ' ') << c.name << " row " << row << "\n" << s.text();
}

INSTANTIATE_TEST_SUITE_P(Lists, ListPaging, ::testing::ValuesIn(paging_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Layouts of the list screens ----------------------------------------

constexpr int black = 0, blue = 1, green = 2, red = 4, magenta = 5, yellow = 14, white = 15;
using C = Colour;

// One screen of a list routine: the keys that lead to it and what it shows.
struct ListScreen {
    const char* name;
    void (*routine)(Console&);
    const char* keys;
    test::Layout layout;
};

// Rows of one colour from column 1 on one background, one run each.
std::vector<test::RunsAt> rows_of(int first_row, int bg, C colour,
                                  std::initializer_list<std::string_view> texts, int column = 1)
{
    std::vector<test::RunsAt> rows;
    int row = first_row;
    for (std::string_view text : texts)
        rows.push_back({column, row++, bg, {{colour, text}}});
    return rows;
}

template <class T>
std::vector<T> joined(std::vector<T> a, const std::vector<T>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

test::Band whole_rows(int first, int last) { return {first, last, 1, 80, red}; }

const ListScreen list_screens[] = {
    {"pronouns_1", show_pronoun_lists, "",
     {joined(joined(std::vector<test::RunsAt>{
                        {1, 2, blue, {{C::white, "         There are several kinds of pronouns.  One kind is called"}}},
                        {1, 3, blue, {{C::red, "         personal pronouns."}, {C::white, "  The following are "}, {C::red, "personal pronouns:"}}},
                        {1, 15, blue, {{C::red, "         NOTE:  "}, {C::white, "Some pronouns that show ownership (my, your, his, her, its,"}}},
                        {1, 16, blue, {{C::white, "         our, their) work as adjectives and as pronouns at the same time."}}},
                        {1, 17, blue, {{C::white, "         Even so, they are listed as "}, {C::red, "possessive pronouns.  "}, {C::white, "The personal"}}},
                        {1, 18, blue, {{C::white, "         pronouns that are "}, {C::red, "possessive"}, {C::white, " are the following:"}}},
                        {1, 21, red, {{C::yellow, "               my, mine, your, yours, his, her, hers, its, our, ours,"}}},
                        {1, 22, red, {{C::yellow, "               their, theirs"}}},
                        {1, 24, blue, {{C::green, "               Type N for NEXT screen. "}}},
                    },
                    rows_of(6, red, C::yellow,
                            {"               I, me, mine, my, myself,",
                             "               you, your, yours, yourself, yourselves,",
                             "               he, him, his, himself,",
                             "               she, her, hers, herself,",
                             "               it, its, itself,",
                             "               we, us, our, ours, ourselves,",
                             "               they, them, their, theirs, themselves"})),
             {}),
      {{17, "possessive pronouns.", red, blue}, {18, "possessive", red, blue}},
      {{15, 10, red}, {16, 10, white}, {17, 10, white}, {18, 10, white}},
      {whole_rows(5, 13), whole_rows(20, 22)},
      blue, 40, 24}},
    {"pronouns_2", show_pronoun_lists, "N",
     {joined(joined(std::vector<test::RunsAt>{
                        {1, 3, blue, {{C::white, "          Some other commonly used pronouns are"}}},
                        {1, 11, blue, {{C::white, "          The following list includes words that are pronouns if"}}},
                        {1, 12, blue, {{C::white, "          they are used to substitute for nouns:"}}},
                        {1, 23, blue, {{C::green, "          Type R to return."}}},
                    },
                    rows_of(6, red, C::yellow,
                            {"               who, whom, whoever, whomever, everybody,",
                             "               everyone, nobody, no one, somebody,",
                             "               someone, none, others"})),
             rows_of(15, red, C::yellow,
                     {"               what, which, whatever, whichever, whose,",
                      "               this, that, these, those, one,",
                      "               each, some, any, other, another,",
                      "               many, more, much, most, both,",
                      "               several, few, all, either, neither"})),
      {},
      {},
      {whole_rows(5, 9), whole_rows(14, 20)},
      blue, 1, 24}},
    {"linking_verbs_1", show_linking_verbs_list, "",
     {joined(std::vector<test::RunsAt>{
                 {1, 5, blue, {{C::yellow, "                             Linking Verbs  "}}},
                 {1, 10, blue, {{C::yellow, "   The following are some forms of the verb"}, {C::red, " be:"}}},
                 {30, 22, blue, {{C::green, "Type N for NEXT page.   "}}},
             },
             rows_of(12, blue, C::white,
                     {"                 am       has been       may be ",
                      "                 is       have been      would have been ",
                      "                 are      had been       can be ",
                      "                 was      will be        should be ",
                      "                 were     shall be "})),
      {{9, " linking ", red, blue}, {9, " be.", red, blue, true}, {10, " be:", red, blue, true}},
      {{7, 9, yellow}, {8, 4, yellow}, {9, 4, yellow}, {10, 4, yellow}},
      {},
      blue, 54, 22}},
    {"linking_verbs_2", show_linking_verbs_list, "N",
     {joined(std::vector<test::RunsAt>{
                 {1, 5, blue, {{C::yellow, "       2b. "}, {C::white, "A "}, {C::red, "linking verb "},
                               {C::white, "connects the subject with a word in the predicate."}}},
                 {1, 7, blue, {{C::yellow, "       Some other verbs commonly used as linking verbs are the following:"}}},
                 {1, 17, blue, {{C::red, "           Action   "}}},
                 {1, 18, blue, {{C::red, "           Linking"}}},
                 {1, 19, blue, {{C::red, "           Action   "}}},
                 {1, 20, blue, {{C::red, "           Linking"}}},
                 {30, 23, blue, {{C::green, "Type R to RETURN. "}}},
             },
             rows_of(9, blue, C::white,
                     {"                    taste         look         grow",
                      "                    feel          appear       remain",
                      "                    sound         seem         stay"})),
      {{17, "looked ", black, blue}, {18, "looked ", black, blue}, {19, "felt ", black, blue},
       {20, "felt ", black, blue}},
      {{13, 8, yellow}, {14, 8, yellow}, {15, 8, yellow}},
      {},
      blue, 48, 23}},
    {"helping_verbs", show_helping_verbs_list, "",
     {joined(std::vector<test::RunsAt>{
                 {1, 2, blue, {{C::yellow, "                             Helping Verbs   "}}},
                 {1, 9, blue, {{C::magenta, "     Examples:"}}},
                 {1, 10, blue, {{C::yellow, "     We "}, {C::black, "have been"}, {C::yellow, " studying verbs."}}},
                 {1, 11, blue, {{C::yellow, "     We "}, {C::black, "are "}, {C::yellow, "learning the parts of speech."}}},
                 {1, 13, blue, {{C::yellow, "     In the examples above, "}, {C::red, "studying "}, {C::yellow, "and "},
                                {C::red, "learning "}, {C::yellow, "are main verbs."}}},
                 {1, 15, blue, {{C::yellow, "            2c. "}, {C::white, "A "}, {C::red, "helping verb "},
                                {C::white, "is a verb used along with a main verb."}}},
                 {1, 17, blue, {{C::yellow, "     The following are some examples of helping verbs:"}}},
                 {6, 23, blue, {{C::green, "Type R to RETURN."}}},
             },
             rows_of(19, blue, C::white,
                     {"            am        were      have      did       can        should",
                      "            is        be        had       may       could      will",
                      "            are       been      do        might     shall      would",
                      "            was       has       does      must"})),
      {{5, " verb phrase.  ", red, blue}, {6, "main verb ", red, blue}, {6, "helping verbs.  ", red, blue}},
      {{4, 10, yellow}, {5, 6, yellow}, {6, 6, yellow}, {7, 6, yellow}},
      {},
      blue, 23, 23}},
    {"conjunctions_1", show_conjunctions_lists, "",
     {{
          {1, 2, blue, {{C::yellow, "     The following words are coordinating conjunctions:"}}},
          {10, 4, red, {{C::yellow, std::string_view(blank59)}}},
          {10, 5, red, {{C::yellow, "     and     but     or     nor     for     so     yet     "}}},
          {10, 6, red, {{C::yellow, std::string_view(blank59)}}},
          {1, 8, blue, {{C::yellow, "     The following words are correlative conjunctions:"}}},
          {10, 10, red, {{C::yellow, std::string_view(blank59)}}},
          {10, 11, red, {{C::yellow, "     both...and        either...or       neither...nor     "}}},
          {10, 12, red, {{C::yellow, "     not only...but also                                   "}}},
          {10, 13, red, {{C::yellow, std::string_view(blank59)}}},
          {1, 15, blue, {{C::yellow, "     The use of these conjunctions will be discussed on the next "}}},
          {1, 16, blue, {{C::yellow, "     two screens."}}},
          {30, 23, blue, {{C::green, "Type N for NEXT screen.    "}}},
      },
      {},
      {},
      {{4, 6, 10, 59, red}, {10, 13, 10, 59, red}},
      blue, 57, 23}},
    {"conjunctions_2", show_conjunctions_lists, "N",
     {{
          {1, 2, blue, {{C::yellow, "     Here again are the coordinating conjunctions:"}}},
          {10, 5, red, {{C::yellow, "     and     but     or     nor     for     so     yet     "}}},
          {1, 8, blue, {{C::yellow, "     Conjunctions join single words:"}}},
          {1, 9, blue, {{C::white, "          house "}, {C::green, "and "}, {C::white, "home "}, {C::yellow, "[two nouns]"}}},
          {1, 10, blue, {{C::white, "          his "}, {C::green, "or "}, {C::white, "hers "}, {C::yellow, "[two pronouns]"}}},
          {1, 11, blue, {{C::white, "          little "}, {C::green, "but "}, {C::white, "powerful "}, {C::yellow, "[two adjectives]"}}},
          {1, 12, blue, {{C::white, "          run "}, {C::green, "and "}, {C::white, "play "}, {C::yellow, "[two verbs]"}}},
          {1, 13, blue, {{C::white, "          beautifully "}, {C::green, "and "}, {C::white, "gracefully "}, {C::yellow, "[two adverbs]"}}},
          {1, 14, blue, {{C::yellow, "     Conjunctions join groups of words:"}}},
          {1, 15, blue, {{C::white, "          in the house "}, {C::green, "and "}, {C::white, "in bed "},
                         {C::yellow, "[two prepositional phrases]"}}},
          {1, 16, blue, {{C::white, "          have been going "}, {C::green, "and "}, {C::white, "will be going "},
                         {C::yellow, "[two verb phrases]"}}},
          {1, 17, blue, {{C::yellow, "     Conjunctions join sentences:"}}},
          {1, 18, blue, {{C::white, "          He was tired, "}, {C::green, "so "}, {C::white, "he rested."}}},
          {15, 25, blue, {{C::green, "Type N for NEXT screen or P for Previous screen. "}}},
      },
      {},
      {{20, 6, white}, {21, 6, white}, {22, 6, white}, {23, 6, white}, {24, 6, white}},
      {{4, 6, 10, 59, red}},
      blue, 64, 25}},
    {"conjunctions_3", show_conjunctions_lists, "NN",
     {{
          {1, 2, blue, {{C::yellow, "     Here again are the correlative conjunctions:"}}},
          {10, 5, red, {{C::yellow, "     both...and        either...or       neither...nor     "}}},
          {10, 6, red, {{C::yellow, "     not only...but also                                   "}}},
          {1, 14, blue, {{C::green, "          Either "}, {C::white, "pack your lunch "}, {C::green, "or "},
                         {C::white, "bring some money."}}},
          {1, 15, blue, {{C::green, "          Neither "}, {C::white, "you "}, {C::green, "nor "},
                         {C::white, "I know the answer to that question."}}},
          {1, 16, blue, {{C::green, "          Not only "}}},
          {1, 18, blue, {{C::yellow, "     The green words in these sentences are conjunctions; however, remember "}}},
          {1, 19, blue, {{C::yellow, "     that each pair of words, such as "}, {C::green, "both...and"},
                         {C::yellow, ", counts as only one"}}},
          {1, 20, blue, {{C::yellow, "     conjunction."}}},
          {15, 25, blue, {{C::green, "Type R to RETURN or P for Previous screen. "}}},
      },
      {{11, "Examples follow:", yellow, blue, true}, {13, "both ", green, blue}, {13, "and ", green, blue},
       {16, "but also ", green, blue}},
      {{9, 6, yellow}, {10, 6, yellow}, {11, 6, yellow}, {13, 11, white}},
      {{4, 7, 10, 59, red}},
      blue, 58, 25}},
};

void PrintTo(const ListScreen& c, std::ostream* os) { *os << c.name; }

class ListLayout : public ::testing::TestWithParam<ListScreen> {};

TEST_P(ListLayout, RowsColoursAndCursor)
{
    const ListScreen& c = GetParam();
    std::vector<Screen> shown = test::screens_shown(c.routine, c.keys);
    ASSERT_EQ(shown.size(), std::strlen(c.keys) + 1);
    test::expect_layout(shown.back(), c.layout);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListLayout, ::testing::ValuesIn(list_screens),
                         [](const auto& info) { return std::string(info.param.name); });

// The sentences after the labels start at column 21 with a white subject.
TEST(LinkingVerbsList, ExampleSentencesStartAtColumn21)
{
    Screen s = test::screens_shown(show_linking_verbs_list, "N").back();
    for (int row = 17; row <= 20; ++row) {
        EXPECT_EQ(s.cell(20, row).ch, ' ') << row;
        EXPECT_NE(s.cell(21, row).ch, ' ') << row;
        EXPECT_EQ(s.cell(21, row).fg, white) << row;
    }
}

// A wrong key on the helping-verbs screen writes its prompt again: a prompt
// rubbed out while the screen waits comes back before the next key is read.
TEST(HelpingVerbsList, WrongKeyWritesThePromptAgain)
{
    test::Run run("xR");
    test::ScreenLog log(run);
    run.backend.on_wait = [&](const Screen& s) {
        log.screens.push_back(s);
        run.con.move_to(6, 23);
        run.con.put_string("                 ");
    };
    show_helping_verbs_list(run.con);
    ASSERT_EQ(log.screens.size(), 2u);
    EXPECT_TRUE(has_text(log.screens[1], 6, 23, "Type R to RETURN.", green, blue));
    EXPECT_EQ(log.screens[1].cursor_column(), 23);
}

// --- Prepositions ----------------------------------------------------------

// The words of the common-prepositions box, row by row, and their columns.
constexpr std::string_view common_words[12][4] = {
    {"aboard", "below", "in", "through"},    {"about", "beneath", "into", "throughout"},
    {"above", "beside", "inside", "to"},     {"across", "between", "like", "toward"},
    {"after", "beyond", "near", "under"},    {"against", "by", "of", "underneath"},
    {"along", "despite", "off", "until"},    {"among", "down", "on", "up"},
    {"around", "during", "outside", "upon"}, {"at", "except", "over", "with"},
    {"before", "for", "past", "within"},     {"behind", "from", "since", "without"},
};
constexpr int common_columns[4] = {15, 26, 38, 49};

constexpr std::string_view compound_words[2][3] = {
    {"because of", "in spite of", "instead of"},
    {"on account of", "according to", "out of"},
};
constexpr int compound_columns[3] = {15, 34, 52};

TEST(PrepositionsList, BoxesHoldEveryWordInItsColumn)
{
    Screen s = screen_after(show_prepositions_list, "");
    EXPECT_TRUE(has_text(s, 1, 1, "     The following words are commonly used as prepositions:", 14, 1));
    EXPECT_TRUE(box_at(s, 2, 15, 10, 58, 4, 1));
    EXPECT_TRUE(box_at(s, 20, 23, 10, 58, 4, 1));
    for (int row : {2, 15, 20, 23})
        EXPECT_TRUE(has_text(s, 10, row, std::string(58, ' ')));
    for (int r = 0; r < 12; ++r) {
        // Each word stands at its column with blanks up to the next one.
        std::string expected(58, ' ');
        for (int w = 0; w < 4; ++w)
            expected.replace(common_columns[w] - 10, common_words[r][w].size(), common_words[r][w]);
        EXPECT_TRUE(has_text(s, 10, r + 3, expected, 14, 4));
    }
    for (int r = 0; r < 2; ++r) {
        std::string expected(58, ' ');
        for (int w = 0; w < 3; ++w)
            expected.replace(compound_columns[w] - 10, compound_words[r][w].size(),
                             compound_words[r][w]);
        EXPECT_TRUE(has_text(s, 10, r + 21, expected, 14, 4));
    }
}

TEST(PrepositionsList, CompoundCaptionAndPrompt)
{
    Screen s = screen_after(show_prepositions_list, "");
    EXPECT_TRUE(has_text(s, 1, 16, "     Sometimes you will find prepositions made up of more", 14, 1));
    EXPECT_TRUE(has_text(s, 1, 17, "     than one word.  We call these ", 14, 1));
    EXPECT_TRUE(has_text(s, 36, 17, "compound prepositions.", 4, 1));
    EXPECT_TRUE(has_text(s, 1, 18, "     The following are some compound prepositions:  ", 14, 1));
    for (int row : {19, 24})
        EXPECT_TRUE(test::row_blank(s, row) && test::row_background(s, row, 1)) << row;
    EXPECT_TRUE(has_text(s, 32, 25, "Type R to RETURN.", 2, 1));
    EXPECT_EQ(s.cursor_column(), 49);
    EXPECT_EQ(s.cursor_row(), 25);
}

// Page 44 of the preposition chapter draws these rows and adds its own prompt.
TEST(PrepositionsRows, SameRowsAsTheListWithoutPromptOrKey)
{
    Screen list = screen_after(show_prepositions_list, "");
    test::Run run("N");
    run.con.set_background(Colour::magenta);
    run.con.put_string("left over");
    draw_prepositions_rows(run.con);
    const Screen& s = run.screen();
    EXPECT_EQ(run.backend.keys_left(), 1u);
    EXPECT_EQ(s.background(), 1);
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(s.row_text(row), list.row_text(row)) << row;
        for (int col = 1; col <= 80; ++col)
            ASSERT_EQ(s.cell(col, row), list.cell(col, row)) << col << ", " << row;
    }
    for (int row : {24, 25})
        EXPECT_TRUE(test::row_blank(s, row) && test::row_background(s, row, 1)) << row;
}

}  // namespace
