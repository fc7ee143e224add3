#pragma once

#include "terminal/terminal_draw.h"
#include "terminal/terminal_sink.h"

// The cheapest way to bring a terminal that shows `state` to `screen`:
// drawing the changed cells, or, where erases leave the current background,
// clearing the whole terminal or everything from the first changed row down
// first. Each way is weighed by a trial draw, a copy of `state` drawn into a
// counting sink that counts on from `buffer`; `state` itself is left as it is.
Plan cheapest_plan(const DrawState& state, const Capabilities& caps, int rows, int columns,
                   const Screen& screen, const OutputBuffer& buffer);
