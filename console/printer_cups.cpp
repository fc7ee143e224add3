// Printing through the system's print scheduler with libcups. The scheduler
// is the one the environment names (CUPS_SERVER, client.conf), as every CUPS
// client finds it; the listing goes to its default destination as one
// plain-text job.
#include "console/printer.h"

#include <sys/socket.h>

#include <cups/cups.h>

namespace {

constexpr int connect_timeout_ms = 5000;
constexpr double reply_timeout_s = 5.0;

// Never ask for a password: the default callback prompts on the terminal and
// blocks.
const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// Give up on a scheduler that stops answering rather than wait for ever.
int stop_waiting(http_t*, void*) { return 0; }

// Sends the listing on an open connection. True when the scheduler took the job.
bool send_job(http_t* http, const char* data, std::size_t size)
{
    cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
    if (!dest)
        return false;

    bool sent = false;
    int job = cupsCreateJob(http, dest->name, "Sentences", 0, nullptr);
    if (job > 0) {
        sent = cupsStartDocument(http, dest->name, job, "sentences", CUPS_FORMAT_TEXT, 1) ==
                   HTTP_STATUS_CONTINUE &&
               cupsWriteRequestData(http, data, size) == HTTP_STATUS_CONTINUE;
        // Finish the request in every case, so the connection is left clean.
        ipp_status_t finished = cupsFinishDocument(http, dest->name);
        sent = sent && finished <= IPP_STATUS_OK_EVENTS_COMPLETE;
        if (!sent)
            cupsCancelJob2(http, dest->name, job, 0);
    }
    cupsFreeDests(1, dest);
    return sent;
}

}  // namespace

bool print_to_default_queue(const char* data, std::size_t size)
{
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
