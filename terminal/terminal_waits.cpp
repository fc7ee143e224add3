// The session's waits: a sleep until a signal is recorded or the time is up,
// watching the terminal for a hang-up all the while, so a closed terminal
// ends the program in any state.
#include <poll.h>
#include <unistd.h>

#include "terminal/terminal_session.h"

namespace {

bool hung_up(short revents) { return (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0; }

}  // namespace

bool TerminalSession::terminal_closed()
{
    struct pollfd fd {STDIN_FILENO, 0, 0};
    return poll(&fd, 1, 0) > 0 && hung_up(fd.revents);
}

void TerminalSession::wait_for_event(int timeout_ms)
{
    // The terminal is watched for a hang-up only: keys typed meanwhile stay
    // where they are.
    struct pollfd fds[2] = {{wake_fd(), POLLIN, 0}, {STDIN_FILENO, 0, 0}};
    if (poll(fds, 2, timeout_ms) > 0 && hung_up(fds[1].revents)) {
        handle_events();  // a hang-up signal that came with it ends the program by it
        end_as_closed();
    }
    if (fds[0].revents != 0)
        drain_wake();
}
