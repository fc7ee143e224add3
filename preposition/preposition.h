#pragma once

#include "console/console.h"

// Lesson pages.
void show_page_44(Console& console);
void show_page_46(Console& console);
void show_page_49(Console& console);

// Exercises.
void exercise_14(Console& console, int& ending_key);
void exercise_15(Console& console);
void exercise_16(Console& console);
void exercise_17(Console& console);
void extra_exercise_16(Console& console);
void extra_exercise_17(Console& console);
void extra_exercise_18(Console& console);

// The program: title screen, then the Table of Contents loop.
void run_preposition_index(Console& console);
void preposition_program(Console& console);
