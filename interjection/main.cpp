#include "console/terminal.h"
#include "interjection/interjection.h"

int main(int argc, char** argv) { return terminal::run(argc, argv, interjection_program); }
