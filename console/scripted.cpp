/*
 * Plays display, keyboard and platform on one static State: next_key takes codes from its queue,
 * and the services note their calls in it. reset also drops queued keys, so it comes before typing
 * them. An end or a successful start leaves the program by throwing ProgramEnded.
 */
#include "console/scripted.h"

#include <cstring>

#include "console/device.h"
#include "console/screen.h"

namespace scripted {

static State the_state;

State& state() { return the_state; }

void reset()
{
    State& s = the_state;
    s.next = s.count = 0;
    s.pauses = s.paused_ms = s.presents = s.keys_read = 0;
    s.presented = nullptr;
    s.starts = 0;
    s.started_name.fill(0);
    for (auto& a : s.started_argv)
        a.fill(0);
    s.started_argc = 0;
    s.start_errno = 2;
    s.available.fill({});
    s.print_ok = true;
    s.print_calls = 0;
    // Old bytes stay in `data`, but text() shows only `size` of them.
    for (auto& p : s.prints)
        p.size = 0;
    s.reports = 0;
    s.report.fill(0);
    s.on_wait = nullptr;
}

void type_key(int code)
{
    State& s = the_state;
    // Reading frees no room: after 65536 keys since the last reset, further ones are dropped.
    if (s.count < s.keys.size())
        s.keys[s.count++] = code & 0xff;
}

void type(std::string_view keys)
{
    for (char c : keys)
        type_key(static_cast<unsigned char>(c));
}

std::size_t keys_left() { return the_state.count - the_state.next; }

static void copy_text(std::array<char, 64>& to, const char* from)
{
    std::strncpy(to.data(), from, to.size() - 1);
    // strncpy writes no zero when it cuts: of 70 characters the first 63 stay, and this ends them.
    to.back() = 0;
}

static void record_pause(int ms)
{
    ++the_state.pauses;
    the_state.paused_ms += ms;
}

static int record_start(const char* name, const char* const* argv)
{
    State& s = the_state;
    ++s.starts;
    copy_text(s.started_name, name);
    s.started_argc = 0;
    // Four arguments at most are kept, and started_argc stops at 4 with them.
    for (int i = 0; argv[i] && i < static_cast<int>(s.started_argv.size()); ++i) {
        copy_text(s.started_argv[i], argv[i]);
        s.started_argc = i + 1;
    }
    if (s.start_errno == 0)
        throw ProgramEnded{-1};
    return s.start_errno;
}

static bool record_print(const char* data, std::size_t size)
{
    State& s = the_state;
    // Calls past the fourth are counted but their data is not kept.
    if (s.print_calls < static_cast<int>(s.prints.size())) {
        Print& p = s.prints[s.print_calls];
        p.size = size < p.data.size() ? size : p.data.size();
        std::memcpy(p.data.data(), data, p.size);
    }
    ++s.print_calls;
    return s.print_ok;
}

static void record_report(const char* line)
{
    ++the_state.reports;
    // The last byte is never written here and keeps its zero, so a long line is cut at 255
    // characters.
    std::strncpy(the_state.report.data(), line, the_state.report.size() - 1);
}

static void end_run(int status) { throw ProgramEnded{status}; }

static bool find_available(const char* name)
{
    for (std::string_view program : the_state.available)
        if (!program.empty() && program == name)
            return true;
    return false;
}

const Platform& platform()
{
    static const Platform services{record_pause,  record_start, record_print,
                                   record_report, end_run,      find_available};
    return services;
}

}  // namespace scripted

namespace device {

void present(const Screen& screen)
{
    ++scripted::the_state.presents;
    // Only the address is kept: `presented` shows later changes too, and is valid only while the
    // screen lives.
    scripted::the_state.presented = &screen;
}

int next_key(const Screen& screen)
{
    scripted::State& s = scripted::the_state;
    s.presented = &screen;
    // Runs before the queue is checked, so the callback can still type the key this wait returns.
    if (s.on_wait)
        s.on_wait(screen);
    if (s.next >= s.count)
        return -1;
    ++s.keys_read;
    return s.keys[s.next++];
}

}  // namespace device
