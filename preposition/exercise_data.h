#pragma once

#include "exercise/exercise.h"
#include "word_lists/list_review.h"

// The records of the chapter's exercises, run by the exercise engine.
extern const FillInExercise exercise_14_record;
extern const Exercise exercise_15_record;
extern const Exercise exercise_16_record;
extern const Exercise extra_exercise_16_record;
extern const Exercise extra_exercise_17_record;
extern const Exercise extra_exercise_18_record;

// Every select-and-type exercise of the chapter offers the prepositions list
// from its directions screen, and its lowest rung sends the student back to
// page 44.
inline constexpr SideTrip prepositions_list_trip[] = {
    {'R', "     If you want to review the list of prepositions, type R. ", show_prepositions_list},
};
inline constexpr GoBack go_back_to_page_44 = {"forty-four", "prepositions"};
inline constexpr std::string_view prepositions_continue_line =
    "     When you understand the directions, type N for NEXT screen.  ";
