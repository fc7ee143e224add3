#include "console/terminal.h"
#include "preposition/preposition.h"

int main(int argc, char** argv) { return terminal::run(argc, argv, preposition_program); }
