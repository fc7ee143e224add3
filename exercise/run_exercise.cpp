// Placeholder until the real screens land.
#include "exercise/exercise.h"
void run_exercise(Console&, const Exercise&) {}
bool answer_matches(std::string_view a, std::string_view b) { return a == b; }
int choose_rung(int, const LadderRanges&) { return 6; }
void read_item_answer(Console&, int, int, std::string_view, char*, int) {}
void wait_for_summary_key(Console&, int, int, std::string_view) {}
