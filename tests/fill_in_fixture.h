#pragma once

// A fill-in exercise's ten sentences, the words a run types into them and
// the listing the printer receives for those words; shared by the in-process
// tests and the print-queue tests.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "exercise/exercise.h"

namespace test::fill_in {

inline constexpr FillInSentence sentences[] = {
    {"", "________", "! She jumped over the stream!", 3, "!  She jumped over the stream!"},
    {"", "________", ", that hurts!", 4},
    {"The day to leave, ", "________", ", had come.", 2},
    {"", "________", ", what a day!", 3},
    {"", "________", ", the bus is late.", 2},
    {"", "________", ", I broke some eggs.", 3},
    {"", "________", ", look at that!", 2},
    {"", "_________", ", we won!", 3},
    {"", "_________", ", that is sad.", 3},
    {"", "_________", ", I think you should help her.", 3},
};

// A word in small letters where the blank opens the sentence (1), one
// inside the sentence (3) and an empty one (6).
inline constexpr std::array<std::string_view, 10> words = {
    "wow", "Ouch", "alas", "Gee", "Well", "", "Hey", "Hooray", "Alas", "Well",
};

inline constexpr std::string_view listing =
    "     1.  wow! She jumped over the stream!\n"
    "     2.  Ouch, that hurts!\n"
    "     3.  The day to leave, alas, had come.\n"
    "     4.  Gee, what a day!\n"
    "     5.  Well, the bus is late.\n"
    "     6.  , I broke some eggs.\n"
    "     7.  Hey, look at that!\n"
    "     8.  Hooray, we won!\n"
    "     9.  Alas, that is sad.\n"
    "    10.  Well, I think you should help her."
    "\n\n\n\n \n ";

// "N", then every word with its Enter. `starts[i]` is the position of the
// first key typed for sentence i.
inline std::string word_keys(std::array<std::size_t, 10>* starts = nullptr)
{
    std::string keys = "N";
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (starts)
            (*starts)[i] = keys.size();
        keys += std::string(words[i]) + "\r";
    }
    return keys;
}

}  // namespace test::fill_in
