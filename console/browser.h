#pragma once

class Console;

// The browser back end's entry: runs `program` against a console drawn into
// the page, tells the page when the program has ended and returns its exit
// status. Key waits and pauses give control back to the browser meanwhile.
namespace browser {
int run(void (*program)(Console&));
}
