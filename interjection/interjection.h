#pragma once

#include "console/console.h"

// Screens that end on the student's choice of N or I on their last screen
// return that key as typed; the others leave the prompt that follows to the
// Table of Contents loop.

// Lesson pages.
void show_page_55(Console& console);
int show_page_58(Console& console);

// Exercises.
void exercise_21(Console& console);
int exercise_22(Console& console);
void extra_exercise_22(Console& console);
void extra_exercise_23(Console& console);
void extra_exercise_24(Console& console);
void review_exercise_c(Console& console);
void review_exercise_d(Console& console);

// The program: title screen, then the Table of Contents loop. Ends only
// through the main menu hand-off or the exit.
void run_interjection_index(Console& console);
void interjection_program(Console& console);
