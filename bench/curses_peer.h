#pragma once

// ncurses' own curses layer drawing given grids on a pseudo-terminal of the
// same type, 80x25, counting the bytes it writes for each change. What it
// wrote is also read back through a terminal emulator, so a count is only
// trusted when ncurses showed the very grid it was given.

#include <string>

#include "bench/grid.h"

struct VTerm;
struct VTermScreen;
struct screen;

namespace bench {

class CursesPeer {
public:
    explicit CursesPeer(const std::string& term);
    ~CursesPeer();
    CursesPeer(const CursesPeer&) = delete;
    CursesPeer& operator=(const CursesPeer&) = delete;

    // Brings ncurses' screen to `grid` with one refresh; the bytes it wrote.
    long draw(const Grid& grid, std::string* bytes = nullptr);
    // What the emulator shows of ncurses' output.
    Grid shown() const;

private:
    std::string read_to_marker();
    int pair_of(int fg, int bg);

    int master_ = -1;
    int slave_ = -1;
    struct screen* curses_ = nullptr;
    void* out_ = nullptr;  // FILE*
    void* in_ = nullptr;
    bool sixteen_ = false;
    int pairs_[16][8] = {};
    int next_pair_ = 1;
    VTerm* vt_ = nullptr;
    VTermScreen* vt_screen_ = nullptr;
};

}  // namespace bench
