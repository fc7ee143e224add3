/*
 * Runs the interjection program in the browser and returns its result.
 */
#include "browser/browser.h"
#include "interjection/interjection.h"

int main()
{
    BrowserBackend browser;
    return browser.run(interjection_program);
}
