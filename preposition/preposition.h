#pragma once

#include "console/console.h"

// Screens that end on the student's choice on their last screen return that
// key as typed; the others leave the prompt that follows to the Table of
// Contents loop.

// Lesson pages.
void show_page_44(Console& console);
int show_page_46(Console& console);
void show_page_49(Console& console);

// Exercises.
int exercise_14(Console& console);
void exercise_15(Console& console);
void exercise_16(Console& console);
void exercise_17(Console& console);
void extra_exercise_16(Console& console);
void extra_exercise_17(Console& console);
void extra_exercise_18(Console& console);

// The program: title screen, then the Table of Contents loop.
void run_preposition_index(Console& console);
void preposition_program(Console& console);
