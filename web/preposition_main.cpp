#include "console/browser.h"
#include "preposition/preposition.h"

int main() { return browser::run(preposition_program); }
