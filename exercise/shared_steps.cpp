// The steps every scored exercise shares: the compare rule, choosing a rung
// of the feedback ladder and writing it, handing the result to the back end.
#include <algorithm>

#include "exercise/exercise.h"

// Only ASCII a to z changes, whatever the locale: 'w' is 119, and 119 - 97 + 65 gives 87, 'W'.
static constexpr char fold_letter(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool answer_matches(std::string_view typed, std::string_view key)
{
    // Equal lengths keep key[i] in range below, and make a trailing blank, or "ouch!" for "ouch",
    // a mismatch.
    if (typed.size() != key.size())
        return false;
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (fold_letter(typed[i]) != fold_letter(key[i]))
            return false;
    return true;
}

// Returns a rung number counted from 1. The first bound reached wins, so `lowest` must run from
// high to low: with {9, 7}, a score of 8 gives 2 and a score of 3 falls past the end to 3. An
// empty span gives 1.
int choose_rung(int score, std::span<const int> lowest)
{
    for (std::size_t rung = 0; rung < lowest.size(); ++rung)
        if (score >= lowest[rung])
            return static_cast<int>(rung) + 1;
    return static_cast<int>(lowest.size()) + 1;
}

static int fill_value(Fill fill, const Score& score)
{
    switch (fill) {
    case Fill::score: return score.score;
    case Fill::missed: return score.missed;
    case Fill::item_count: return score.count;
    case Fill::none: break;
    }
    return 0;
}

void write_rung(Console& console, const Rung& rung, const Score& score, const GoBack& go_back)
{
    console.put_filled(rung.text, fill_value(rung.first, score), fill_value(rung.second, score));
    if (rung.go_back) {
        console.put_string("       You should go back to page ");
        console.put_string(go_back.page);
        console.put_string(" and study ");
        console.put_string(go_back.topic);
        console.put_string(" again.\n");
    }
}

int rung_lines(const Rung& rung)
{
    // Must stay in step with write_rung: the go-back sentence there ends in one newline, hence the
    // extra 1.
    return static_cast<int>(std::count(rung.text.begin(), rung.text.end(), '\n')) +
           (rung.go_back ? 1 : 0);
}

void record_result(Console& console, const ExerciseName& name, bool scored, const Score& score,
                   std::span<const ItemResult> answers)
{
    // An unscored exercise reports 0 right and 0 missed, whatever `score` holds.
    console.record_result({
        .chapter = name.chapter,
        .id = name.id,
        .title = name.title,
        .scored = scored,
        .items = static_cast<int>(answers.size()),
        .right = scored ? score.score : 0,
        .missed = scored ? score.missed : 0,
        .answers = answers,
    });
}
