// Keys from the terminal: bytes are read from standard input one at a time and
// run through the key decoder of terminal_keys.h, which swallows keys without
// a character; the escape delay decides when a lone ESC is the Escape key.
// Keys decoded but not yet asked for wait in a small queue, and bytes not yet
// read stay in the terminal for whoever reads next.
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <array>

#include "console/device.h"
#include "console/terminal_internal.h"
#include "console/terminal_keys.h"

namespace terminal_backend {
namespace {

constexpr int escape_delay_ms = 25;

terminal_keys::KeyDecoder decoder;
std::array<int, 16> queue{};
int queue_head = 0;
int queue_count = 0;

void push_keys(const terminal_keys::Keys& keys)
{
    for (int i = 0; i < keys.count; ++i) {
        if (queue_count == static_cast<int>(queue.size()))
            return;
        int at = (queue_head + queue_count++) % static_cast<int>(queue.size());
        queue[at] = keys.key[i];
    }
}

int pop_key()
{
    int key = queue[queue_head];
    queue_head = (queue_head + 1) % static_cast<int>(queue.size());
    --queue_count;
    return key;
}

int end_of_input()
{
    note_terminal_closed();
    return -1;
}

}  // namespace
}  // namespace terminal_backend

namespace device {

using namespace terminal_backend;

int next_key(const Screen& screen)
{
    present(screen);
    for (;;) {
        handle_events();
        if (tty.too_small) {
            wait_for_event(-1);
            continue;
        }
        if (queue_count > 0)
            return pop_key();

        struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_fd(), POLLIN, 0}};
        int ready = poll(fds, 2, decoder.pending() ? escape_delay_ms : -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return end_of_input();
        }
        if (ready == 0) {
            push_keys(decoder.expire());
            continue;
        }
        if (fds[1].revents != 0)
            continue;
        if (fds[0].revents != 0) {
            // One byte at a time: keys typed after the last one the program
            // asks for stay in the terminal for the next program.
            unsigned char byte = 0;
            ssize_t got = read(STDIN_FILENO, &byte, 1);
            if (got == 1) {
                push_keys(decoder.feed(byte));
                continue;
            }
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            return end_of_input();
        }
    }
}

}  // namespace device
