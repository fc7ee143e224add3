#include "console/browser.h"
#include "interjection/interjection.h"

int main() { return browser::run(interjection_program); }
