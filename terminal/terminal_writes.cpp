// The raw writes to the terminal: every byte the output flushes, written in
// full while the terminal takes it, given up on the way out or once the
// terminal is gone.
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include "terminal/terminal_session.h"
#include "terminal/terminal_signals.h"

void TerminalSession::write_to_terminal(const char* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        // A termination signal interrupts a write the terminal does not take;
        // from then on nothing waits for the terminal, and the next wait ends
        // the program.
        if (session_signals::end_signal() != 0)
            leave_without_waiting();
        ssize_t n = write(STDOUT_FILENO, bytes + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            // Output from the background (stty tostop) is refused with a
            // stop each time: the stop is acted on, and everything is
            // drawn again once continued.
            if (session_signals::job_stop() != 0 && session_signals::in_background())
                break;
            continue;
        } else if (n < 0 && errno == EAGAIN && !leaving_) {
            struct pollfd fd {STDOUT_FILENO, POLLOUT, 0};
            poll(&fd, 1, 100);
        } else {
            break;  // the terminal is gone, or takes nothing on the way out
        }
    }
}

OutputBuffer::Path TerminalSession::write_path()
{
    return {[](void* to, const char* bytes, std::size_t size) {
                static_cast<TerminalSession*>(to)->write_to_terminal(bytes, size);
            },
            this};
}
