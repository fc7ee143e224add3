/*
 * Runs the preposition program in the browser and returns its result.
 */
#include "browser/browser.h"
#include "preposition/preposition.h"

int main()
{
    BrowserBackend browser;
    return browser.run(preposition_program);
}
