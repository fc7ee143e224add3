#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "interjection/list_review.h"
#include "support.h"

namespace {

using test::has_text;

::testing::AssertionResult same_screen(const Screen& a, const Screen& b)
{
    if (a.text() != b.text())
        return ::testing::AssertionFailure() << "text differs:\n" << a.text() << "---\n" << b.text();
    if (a.fg_map() != b.fg_map() || a.bg_map() != b.bg_map())
        return ::testing::AssertionFailure() << "colours differ:\n"
                                             << a.fg_map() << a.bg_map() << "---\n"
                                             << b.fg_map() << b.bg_map();
    if (a.cursor_column() != b.cursor_column() || a.cursor_row() != b.cursor_row())
        return ::testing::AssertionFailure()
               << "cursor (" << a.cursor_column() << ", " << a.cursor_row() << ") vs ("
               << b.cursor_column() << ", " << b.cursor_row() << ")";
    return ::testing::AssertionSuccess();
}

// The screen a routine shows when it waits for the key after `keys`.
Screen screen_after(void (*routine)(Console&), std::string_view keys)
{
    test::Run run(keys);
    test::ScreenLog log;
    test::run_until_end([&] { routine(run.con); });
    return log.screens.back();
}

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
    test::ScreenLog log;
    bool ended = true;
    test::run_until_end([&] { c.routine(run.con); }, &ended);
    EXPECT_FALSE(ended) << "the routine waited for more keys";
    EXPECT_EQ(scripted::keys_left(), 0u) << "the routine returned early";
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
    test::ScreenLog log;
    test::run_until_end([&] { c.routine(run.con); });
    for (const Screen& s : log.screens)
        for (int row = 1; row <= Screen::rows; ++row)
            EXPECT_EQ(s.cell(80, row).ch, ' ') << c.name << " row " << row << "\n" << s.text();
}

INSTANTIATE_TEST_SUITE_P(Lists, ListPaging, ::testing::ValuesIn(paging_cases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_TRUE(has_text(s, 1, 1, "     The following words are commomly use as prepositions:", 14, 1));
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
    EXPECT_TRUE(has_text(s, 1, 16, "     Sometimes you will find a preposition made up of more", 14, 1));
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
    EXPECT_EQ(scripted::keys_left(), 1u);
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
