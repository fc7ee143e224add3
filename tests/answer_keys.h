#pragma once

// Keys that answer an exercise, for the in-process and the terminal tests,
// and the keys of Review Exercises C and D written out apart from the
// chapter's records.

#include <span>
#include <string>
#include <string_view>

#include "exercise/exercise.h"

namespace test {

// Every answer with its Enter: the first `wrong` of them "x", the rest the
// key of each entry of `entries`.
template <class Entries, class KeyOf>
std::string typed_answers(const Entries& entries, int wrong, KeyOf key_of)
{
    std::string typed;
    int i = 0;
    for (const auto& entry : entries)
        typed += std::string(i++ < wrong ? std::string_view("x") : key_of(entry)) + "\r";
    return typed;
}

inline std::string answer_keys(std::span<const std::string_view> keys, int wrong = 0)
{
    return typed_answers(keys, wrong, [](std::string_view key) { return key; });
}

inline std::string answer_keys(std::span<const ExerciseItem> items, int wrong = 0)
{
    return typed_answers(items, wrong, [](const ExerciseItem& item) { return item.key; });
}

// The same for a record's items (an exercise or a review exercise).
template <class Record>
    requires requires(const Record& r) { std::span<const ExerciseItem>(r.items); }
std::string answer_keys(const Record& record, int wrong = 0)
{
    return answer_keys(std::span<const ExerciseItem>(record.items), wrong);
}

inline constexpr std::string_view review_c_keys[20] = {
    "noun",      "pronoun",     "pronoun",     "pronoun",   "verb",        "adverb", "preposition",
    "adjective", "pronoun",     "preposition", "adjective", "preposition", "noun",   "preposition",
    "verb",      "preposition", "noun",        "verb",      "conjunction", "noun"};

inline constexpr std::string_view review_d_keys[20] = {
    "interjection", "verb", "adverb",       "preposition", "conjunction",
    "noun",         "verb", "adverb",       "pronoun",     "adjective",
    "pronoun",      "noun", "interjection", "conjunction", "adjective",
    "preposition",  "verb", "noun",         "adverb",      "preposition"};

}  // namespace test
