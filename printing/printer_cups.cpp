// Printing through the system's print scheduler with libcups. The scheduler
// is the one the environment names (CUPS_SERVER, client.conf), as every CUPS
// client finds it; the listing goes to its default destination as one
// plain-text job.
//
// The library is loaded with dlopen, not linked: it brings some thirty further
// libraries with it, which would otherwise slow every start and take memory in
// every run. Each listing is printed by a forked child of the program that
// loads the library, sends the job and exits with the outcome, so those
// libraries never enter the long-running program, and nothing the library
// does (a message, a hang past its own time limits, a crash) can reach the
// program or its terminal.
#include "printing/printer.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cups/cups.h>

#include "console/clock.h"

namespace {

constexpr int connect_timeout_ms = 5000;
constexpr double reply_timeout_s = 5.0;
// The child is given up on (and killed) this long after the print began, so
// the screen is never held longer, even by a scheduler that answers just
// often enough to keep each of the time-outs above from running out.
constexpr int whole_job_limit_ms = 6000;

// The library's functions this file calls, found once it is loaded.
struct Cups {
    decltype(&cupsSetPasswordCB2) set_password_cb;
    decltype(&cupsServer) server;
    decltype(&ippPort) port;
    decltype(&cupsEncryption) encryption;
    decltype(&httpConnect2) connect;
    decltype(&httpSetTimeout) set_timeout;
    decltype(&httpClose) close;
    decltype(&cupsGetNamedDest) get_named_dest;
    decltype(&cupsFreeDests) free_dests;
    decltype(&cupsCreateJob) create_job;
    decltype(&cupsStartDocument) start_document;
    decltype(&cupsWriteRequestData) write_request_data;
    decltype(&cupsFinishDocument) finish_document;
    decltype(&cupsCancelJob2) cancel_job;
};

template <typename F>
bool find(void* library, const char* name, F& to)
{
    to = reinterpret_cast<F>(dlsym(library, name));
    return to != nullptr;
}

// Loads the library; false when it or one of its functions is missing.
bool load_cups(Cups& cups)
{
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    return find(library, "cupsSetPasswordCB2", cups.set_password_cb) &&
           find(library, "cupsServer", cups.server) && find(library, "ippPort", cups.port) &&
           find(library, "cupsEncryption", cups.encryption) &&
           find(library, "httpConnect2", cups.connect) &&
           find(library, "httpSetTimeout", cups.set_timeout) && find(library, "httpClose", cups.close) &&
           find(library, "cupsGetNamedDest", cups.get_named_dest) &&
           find(library, "cupsFreeDests", cups.free_dests) &&
           find(library, "cupsCreateJob", cups.create_job) &&
           find(library, "cupsStartDocument", cups.start_document) &&
           find(library, "cupsWriteRequestData", cups.write_request_data) &&
           find(library, "cupsFinishDocument", cups.finish_document) &&
           find(library, "cupsCancelJob2", cups.cancel_job);
}

// Never ask for a password: the default callback prompts on the terminal and
// blocks.
const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// Give up on a scheduler that stops answering rather than wait for ever.
int stop_waiting(http_t*, void*) { return 0; }

// In the child: the terminal is out of reach (standard input, output and
// error are /dev/null), every signal has its default action, so the
// program's handlers (which restore the terminal) cannot run here, and
// SIGPIPE is ignored, so a scheduler that drops the connection mid-job makes
// the job fail rather than kill the child silently.
void detach_from_terminal()
{
    int null_fd = open("/dev/null", O_RDWR);
    if (null_fd >= 0) {
        dup2(null_fd, STDIN_FILENO);
        dup2(null_fd, STDOUT_FILENO);
        dup2(null_fd, STDERR_FILENO);
        if (null_fd > STDERR_FILENO)
            close(null_fd);
    }
    struct sigaction default_action = {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP)
            sigaction(sig, &default_action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Sends the listing on an open connection. True when the scheduler took the
// job; a job held by a stopped queue counts as taken.
bool send_job(const Cups& cups, http_t* http, const char* data, std::size_t size)
{
    cups_dest_t* dest = cups.get_named_dest(http, nullptr, nullptr);
    if (!dest)
        return false;

    bool sent = false;
    int job = cups.create_job(http, dest->name, "Sentences", 0, nullptr);
    if (job > 0) {
        if (cups.start_document(http, dest->name, job, "sentences", CUPS_FORMAT_TEXT, 1) ==
            HTTP_STATUS_CONTINUE) {
            bool written = cups.write_request_data(http, data, size) == HTTP_STATUS_CONTINUE;
            // Finish the request in every case, so the scheduler is not left
            // waiting for the rest of the document.
            ipp_status_t finished = cups.finish_document(http, dest->name);
            sent = written && finished <= IPP_STATUS_OK_EVENTS_COMPLETE;
        }
        if (!sent)
            cups.cancel_job(http, dest->name, job, 0);
    }
    cups.free_dests(1, dest);
    return sent;
}


// In the child: the whole job on a connection of its own.
bool print_here(const char* data, std::size_t size)
{
    Cups cups{};
    if (!load_cups(cups))
        return false;
    cups.set_password_cb(no_password, nullptr);

    http_t* http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1,
                                connect_timeout_ms, nullptr);
    if (!http)
        return false;
    cups.set_timeout(http, reply_timeout_s, stop_waiting, nullptr);

    bool sent = send_job(cups, http, data, size);
    cups.close(http);
    return sent;
}

// Waits for the child to close its end of `done` (by exiting); false when
// the deadline passed or the watch gave up first.
bool wait_for_exit(int done, long long deadline, const PrintWatch& watch)
{
    for (;;) {
        long long left = deadline - now_ms();
        if (left <= 0)
            return false;
        struct pollfd fds[3] = {{done, POLLIN, 0}, {watch.wake_fd, POLLIN, 0}, {watch.terminal_fd, 0, 0}};
        int ready = poll(fds, 3, static_cast<int>(left));
        if (ready > 0) {
            if (fds[0].revents != 0) {
                char byte;
                if (read(done, &byte, 1) <= 0)
                    return true;
            }
            if ((fds[1].revents != 0 || fds[2].revents != 0) && watch.give_up && watch.give_up())
                return false;
        } else if (ready < 0 && errno != EINTR) {
            return true;
        }
    }
}

}  // namespace

bool print_to_default_queue(const char* data, std::size_t size)
{
    return print_to_default_queue(data, size, PrintWatch{});
}

bool print_to_default_queue(const char* data, std::size_t size, const PrintWatch& watch)
{
    const long long deadline = now_ms() + whole_job_limit_ms;
    int done[2];
    if (pipe2(done, O_CLOEXEC) != 0)
        return false;
    pid_t child = fork();
    if (child < 0) {
        close(done[0]);
        close(done[1]);
        return false;
    }
    if (child == 0) {
        close(done[0]);
        detach_from_terminal();
        _exit(print_here(data, size) ? 0 : 1);
    }
    close(done[1]);
    if (!wait_for_exit(done[0], deadline, watch))
        kill(child, SIGKILL);
    close(done[0]);

    int status = 0;
    pid_t got;
    while ((got = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    return got == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
