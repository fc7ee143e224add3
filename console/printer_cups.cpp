// Printing through the system's print scheduler with libcups. The scheduler
// is the one the environment names (CUPS_SERVER, client.conf), as every CUPS
// client finds it; the listing goes to its default destination as one
// plain-text job.
#include "console/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

#include <cups/cups.h>

namespace {

constexpr int connect_timeout_ms = 5000;
constexpr double reply_timeout_s = 5.0;

// Never ask for a password: the default callback prompts on the terminal and
// blocks.
const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// Give up on a scheduler that stops answering rather than wait for ever.
int stop_waiting(http_t*, void*) { return 0; }

// While libcups runs, the error output goes to /dev/null, so no message of
// the library can land on the full-screen display, and SIGPIPE is ignored, so
// a scheduler that drops the connection mid-job cannot end the program.
class QuietSection {
public:
    QuietSection()
    {
        std::fflush(stderr);
        int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null_fd >= 0) {
            saved_stderr_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
            if (saved_stderr_ >= 0)
                dup2(null_fd, STDERR_FILENO);
            close(null_fd);
        }
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        pipe_saved_ = sigaction(SIGPIPE, &ignore, &old_pipe_) == 0;
    }
    ~QuietSection()
    {
        std::fflush(stderr);
        if (saved_stderr_ >= 0) {
            dup2(saved_stderr_, STDERR_FILENO);
            close(saved_stderr_);
        }
        if (pipe_saved_)
            sigaction(SIGPIPE, &old_pipe_, nullptr);
    }
    QuietSection(const QuietSection&) = delete;
    QuietSection& operator=(const QuietSection&) = delete;

private:
    int saved_stderr_ = -1;
    bool pipe_saved_ = false;
    struct sigaction old_pipe_ = {};
};

// Sends the listing on an open connection. True when the scheduler took the
// job; a job held by a stopped queue counts as taken.
bool send_job(http_t* http, const char* data, std::size_t size)
{
    cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
    if (!dest)
        return false;

    bool sent = false;
    int job = cupsCreateJob(http, dest->name, "Sentences", 0, nullptr);
    if (job > 0) {
        if (cupsStartDocument(http, dest->name, job, "sentences", CUPS_FORMAT_TEXT, 1) ==
            HTTP_STATUS_CONTINUE) {
            bool written = cupsWriteRequestData(http, data, size) == HTTP_STATUS_CONTINUE;
            // Finish the request in every case, so the scheduler is not left
            // waiting for the rest of the document.
            ipp_status_t finished = cupsFinishDocument(http, dest->name);
            sent = written && finished <= IPP_STATUS_OK_EVENTS_COMPLETE;
        }
        if (!sent)
            cupsCancelJob2(http, dest->name, job, 0);
    }
    cupsFreeDests(1, dest);
    return sent;
}

}  // namespace

bool print_to_default_queue(const char* data, std::size_t size)
{
    QuietSection quiet;
    cupsSetPasswordCB2(no_password, nullptr);

    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                connect_timeout_ms, nullptr);
    if (!http)
        return false;
    httpSetTimeout(http, reply_timeout_s, stop_waiting, nullptr);

    bool sent = send_job(http, data, size);
    httpClose(http);
    return sent;
}
