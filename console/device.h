#pragma once

class Screen;

// The display and keyboard under the console. Exactly one back end defines
// these functions; each executable picks its back end when it is linked.
namespace device {

// Brings the display up to date with `screen`.
void present(const Screen& screen);

// Brings the display up to date, then waits for the next key: a character
// code 0 to 255. Keys that produce no character are never delivered.
// Returns -1 when no more input can come.
int next_key(const Screen& screen);

}  // namespace device
