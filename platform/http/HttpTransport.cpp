/*
 * Carries HTTP requests over libcurl on one worker thread and brings their results back to the
 * main thread. Submit queues a request's shared settings under the mutex and wakes the worker; Run
 * turns each queued request into a Transfer, drives it through the multi handle and posts
 * outcomes, which DeliverTo hands to the owning request on the main queue. The Transfers belong to
 * the worker alone, so they need no lock, while the incoming queue and the counters do. Cancelling
 * goes through the atomic flag in the shared settings, which is looked at both on the worker and
 * again just before delivery.
 */
#include "platform/http/HttpTransport.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ThreadSignalStack.h"
#include "platform/http/HttpReplyParts.h"
#include "platform/http/HttpTrust.h"

#include <curl/curl.h>
#include <zlib.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace Platform {

namespace {

// Steady time is not moved by changes to the wall clock, so the difference of two readings is a
// true waiting time. The value means nothing by itself.
double HttpSteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

// One request's state on the worker, kept across its tries. libcurl holds raw pointers to it for
// its callbacks and its error buffer, so it must not move: Run keeps it behind a unique_ptr, and a
// growing vector leaves its address alone.
struct HttpTransport::Transfer {
    std::shared_ptr<HttpRequest::Shared> request;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // Tries still allowed after the current one: starting from 2, a request that keeps timing out
    // is tried three times.
    int triesLeft = 0;
    double lastProgress = 0.0;
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;
    // Prepare leaves this alone, so a retry after the headers were reported does not report them a
    // second time.
    bool headersReported = false;
    // Tells Run that the write error libcurl returns came from the size limit and not from the
    // connection.
    bool overflow = false;
    int status = 0;
    HttpRequest::Headers headers;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() { Release(); }

    // Runs before each try and on destruction, so it nulls what it frees. The easy handle must
    // already be out of the multi handle. The header list goes second because libcurl uses the
    // caller's list without copying it.
    void Release() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (headerList != nullptr) {
            curl_slist_free_all(headerList);
            headerList = nullptr;
        }
    }

    // The queued task holds its own reference to the shared settings and none to the Transfer,
    // which is often destroyed before the main thread gets to the task.
    void Post(HttpRequest::Outcome outcome) const {
        std::shared_ptr<HttpRequest::Shared> shared = request;
        MainQueue::GetInstance().Post([shared, outcome = std::move(outcome)] {
            // Checked on the main thread at delivery, so a cancel that comes after the outcome was
            // queued still silences it.
            if (shared->cancelled.load() || shared->owner == nullptr) {
                return;
            }
            HttpTransport::DeliverTo(*shared, outcome);
        });
    }

    // Returning fewer bytes than were offered makes libcurl abort the transfer. The limit is
    // 67,108,864 bytes: a body of 67,108,000 with 1,000 more on the way is refused before anything
    // is appended, while one that ends exactly at the limit passes.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        transfer.lastProgress = HttpSteadySeconds();
        if (transfer.body.size() + bytes > HttpRequest::kMaxReplyBytes) {
            transfer.overflow = true;
            return 0;
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    // libcurl calls this once per header line, the status line and the closing blank line
    // included. Lines of no interest are still answered with their full size, as any other value
    // would abort the transfer.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        transfer.lastProgress = HttpSteadySeconds();
        const HttpHeadLine line = ReadHttpHeadLine(data, bytes);
        if (line.kind == HttpHeadLine::kStatus) {
            // A new response begins (after a redirect or an interim 1xx): its headers replace the last ones.
            transfer.headers.clear();
            transfer.status = line.status;
        } else if (line.kind == HttpHeadLine::kEnd) {
            // A blank line closes one response's headers. With redirects followed, a 302 with a
            // Location and then a 200 report just the 200; with following off, the 302 itself is
            // reported. Interim 1xx replies stay below 200 and are skipped.
            if (transfer.status >= 200 && !transfer.headersReported &&
                (!transfer.request->followRedirects || !IsRedirect(transfer))) {
                transfer.headersReported = true;
                HttpRequest::Outcome outcome;
                outcome.kind = HttpRequest::Outcome::kHeaders;
                outcome.status = transfer.status;
                outcome.headers = transfer.headers;
                transfer.Post(std::move(outcome));
            }
        } else if (line.kind == HttpHeadLine::kField) {
            transfer.headers.emplace_back(line.name, line.value);
        }
        return bytes;
    }

    // A 3xx without a Location, such as 304, leads nowhere and counts as an ordinary reply.
    static bool IsRedirect(const Transfer& transfer) {
        if (transfer.status < 300 || transfer.status >= 400) {
            return false;
        }
        return std::any_of(transfer.headers.begin(), transfer.headers.end(), [](const auto& header) {
            return strcasecmp(header.first.c_str(), "Location") == 0;
        });
    }

    // libcurl calls this regularly even when nothing moves, so only a changed byte count renews
    // lastProgress. This is also how a long upload counts as progress. A non-zero return aborts
    // the transfer; Run sees the cancelled flag first and reports nothing.
    static int OnProgress(void* self, curl_off_t, curl_off_t downNow, curl_off_t, curl_off_t upNow) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        if (downNow != transfer.lastDown || upNow != transfer.lastUp) {
            transfer.lastDown = downNow;
            transfer.lastUp = upNow;
            transfer.lastProgress = HttpSteadySeconds();
        }
        return transfer.request->cancelled.load() ? 1 : 0;
    }

    bool IsSecure() const { return strncasecmp(request->url.c_str(), "https:", 6) == 0; }

    // A fresh easy handle for one try.
    bool Prepare() {
        // A retry needs its former handle and header list gone before new ones are made.
        Release();
        const HttpRequest::Shared& settings = *request;
        easy = curl_easy_init();
        if (easy == nullptr) {
            return false;
        }
        // Forgets what the last try received, or a partial body would be joined to the new one.
        status = 0;
        headers.clear();
        body.clear();
        overflow = false;
        lastDown = 0;
        lastUp = 0;
        errorText[0] = '\0';
        lastProgress = HttpSteadySeconds();

        curl_easy_setopt(easy, CURLOPT_URL, settings.url.c_str());
        // Another scheme ends with CURLE_UNSUPPORTED_PROTOCOL, which Run reports as a request that
        // cannot be created.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A secure request stays secure: its redirects (and a 307 or 308's re-sent body) go to https only.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsSecure() ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, settings.followRedirects ? 1L : 0L);
        // A sixth redirect is an error, reported as kConnectionFailure.
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // Keeps libcurl from using signals for its time-outs, which does not suit a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        ApplyHttpTrust(easy, settings.caFile);
        // At least 1 ms, because libcurl reads 0 as its own long default: 2.5 s gives 2500, 0
        // gives 1. This bounds connecting alone; silence after that is caught by Run through
        // lastProgress.
        const long timeoutMs = static_cast<long>(std::max(1.0, settings.timeoutSeconds * 1000.0));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        // Lets Run find the Transfer again from a finished easy handle.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);

        if (settings.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The size has to be set before the copy: without it libcurl measures the body as a C
            // string and cuts it at the first zero byte.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(settings.postBody.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, settings.postBody.c_str());
        } else if (settings.method == "HEAD") {
            // Tells libcurl to expect no body; merely renaming the method to HEAD would leave it
            // waiting for one.
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (settings.method != "GET") {
            // Replaces just the method word of the request. A body, if there is one, is sent the
            // way a POST sends it.
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, settings.method.c_str());
            if (!settings.postBody.empty()) {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(settings.postBody.size()));
                curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, settings.postBody.c_str());
            }
        }

        // Only the caller's headers: libcurl's own defaults are withdrawn unless the caller set them.
        bool hasAccept = false;
        bool hasContentType = false;
        for (const auto& [name, value] : settings.headers) {
            hasAccept = hasAccept || strcasecmp(name.c_str(), "Accept") == 0;
            hasContentType = hasContentType || strcasecmp(name.c_str(), "Content-Type") == 0;
            // libcurl takes "Name:" as an order to leave a header out and "Name;" as a header with
            // an empty value, so an empty value needs the semicolon form.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            headerList = curl_slist_append(headerList, line.c_str());
        }
        if (!hasAccept) {
            headerList = curl_slist_append(headerList, "Accept:");
        }
        if (!hasContentType) {
            headerList = curl_slist_append(headerList, "Content-Type:");
        }
        // Stops libcurl from adding "Expect: 100-continue" to larger bodies and pausing for the
        // server's answer.
        headerList = curl_slist_append(headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        return true;
    }
};

// Main thread only, and the caller has checked that the owner is not null.
void HttpTransport::DeliverTo(HttpRequest::Shared& shared, const HttpRequest::Outcome& outcome) {
    shared.owner->Deliver(outcome);
}

HttpTransport::HttpTransport() {
    // The main queue outlives the worker that posts to it: made first, destroyed last.
    MainQueue::GetInstance();
    // Has to come before the first libcurl handle is made.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
}

// The order matters: the flag is set, the wake-up ends the worker's poll, and the join lets Run
// detach its easy handles before the multi handle they used is cleaned up.
HttpTransport::~HttpTransport() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    if (m_multi != nullptr) {
        curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    }
    if (m_worker.joinable()) {
        m_worker.join();
    }
    if (m_multi != nullptr) {
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    }
}

HttpTransport& HttpTransport::GetInstance() {
    static HttpTransport transport;
    return transport;
}

void HttpTransport::ResetInstance() {
    GetInstance().DropAll();
}

void HttpTransport::DropAll() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (const auto& request : m_incoming) {
        request->cancelled = true;
    }
    m_incoming.clear();
    if (!m_worker.joinable()) {
        return;
    }
    // The ticket pairs this call with the worker's answer: if the counter goes from 3 to 4, the
    // wait lasts until Run has raised m_dropsDone to 4. The worker itself must not call this, as
    // it would wait for its own round. Without a worker there are no running transfers, hence the
    // early return.
    const uint64_t ticket = ++m_dropRequests;
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    m_changed.wait(lock, [&] { return m_dropsDone >= ticket || m_stopping; });
}

void HttpTransport::Submit(std::shared_ptr<HttpRequest::Shared> request) {
    if (m_multi == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_incoming.push_back(std::move(request));
    // Tested under the lock, so two threads submitting at once cannot both start a worker.
    if (!m_worker.joinable()) {
        m_worker = std::thread([this] {
            const Platform::ThreadSignalStack signalStack;
            Run();
        });
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

// Takes no lock, since curl_multi_wakeup may be called from any thread. If the worker is not
// polling at that moment, its next poll returns at once.
void HttpTransport::Wake() {
    if (m_multi != nullptr) {
        curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    }
}

std::size_t HttpTransport::GetActiveCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_active is refreshed at the end of each round of Run, so a transfer that has just ended may
    // still be counted.
    return m_active + m_incoming.size();
}

void HttpTransport::Run() {
    // A peer that closes a TLS connection makes OpenSSL's write raise SIGPIPE on this thread; blocked, the
    // write fails with EPIPE instead of ending the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    CURLM* multi = static_cast<CURLM*>(m_multi);
    std::vector<std::unique_ptr<Transfer>> transfers;

    // Erasing destroys the Transfer and with it the easy handle, so the handle leaves the multi
    // handle first. The pointer is dead afterwards.
    const auto remove = [&](Transfer* transfer) {
        curl_multi_remove_handle(multi, transfer->easy);
        transfers.erase(std::find_if(transfers.begin(), transfers.end(),
                                     [transfer](const auto& held) { return held.get() == transfer; }));
    };
    // Posts the failure with whatever status and headers had arrived, but removes nothing, so it
    // also serves a transfer that never joined the list.
    const auto fail = [](Transfer& transfer, int code, const std::string& message) {
        HttpRequest::Outcome outcome;
        outcome.kind = HttpRequest::Outcome::kFailed;
        outcome.status = transfer.status;
        outcome.headers = transfer.headers;
        outcome.errorCode = code;
        outcome.errorMessage = message;
        transfer.Post(std::move(outcome));
    };
    // A timed-out try starts again while tries are left; true when it did.
    const auto retry = [&](Transfer& transfer) {
        if (transfer.triesLeft <= 0) {
            return false;
        }
        --transfer.triesLeft;
        // Detached first, because Prepare frees this handle.
        curl_multi_remove_handle(multi, transfer.easy);
        if (!transfer.Prepare()) {
            return false;
        }
        curl_multi_add_handle(multi, transfer.easy);
        return true;
    };

    for (;;) {
        std::vector<std::shared_ptr<HttpRequest::Shared>> incoming;
        bool drop = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) {
                break;
            }
            incoming.swap(m_incoming);
            drop = m_dropsDone < m_dropRequests;
        }
        for (auto& request : incoming) {
            if (request->cancelled.load()) {
                continue;
            }
            auto transfer = std::make_unique<Transfer>();
            transfer->request = std::move(request);
            transfer->triesLeft = transfer->request->retriesOnTimeout;
            HttpRequest::Outcome started;
            started.kind = HttpRequest::Outcome::kStarted;
            // Posted before Prepare, so even a request that cannot be set up reports its start and
            // then its failure.
            transfer->Post(started);
            if (!transfer->Prepare()) {
                fail(*transfer, HttpRequest::kUnableToCreateRequest, "Unable to create request (bad url?)");
                continue;
            }
            curl_multi_add_handle(multi, transfer->easy);
            transfers.push_back(std::move(transfer));
        }
        // Raising the flag also silences outcomes of these transfers that already wait on the main
        // queue.
        if (drop) {
            for (auto& transfer : transfers) {
                transfer->request->cancelled = true;
            }
        }
        // Cancelled transfers go without a word.
        for (std::size_t i = transfers.size(); i-- > 0;) {
            if (transfers[i]->request->cancelled.load()) {
                remove(transfers[i].get());
            }
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
            // Copied now, because the message does not outlive the removal of its handle, which
            // retry and remove both do.
            const CURLcode result = message->data.result;
            if (transfer == nullptr) {
                continue;
            }
            if (transfer->request->cancelled.load()) {
                remove(transfer);
                continue;
            }
            // The connect time-out from Prepare arrives here; a transfer that falls silent later
            // is caught by the check after this loop.
            if (result == CURLE_OPERATION_TIMEDOUT) {
                if (!retry(*transfer)) {
                    fail(*transfer, HttpRequest::kTimedOut, "The request timed out");
                    remove(transfer);
                }
                continue;
            }
            if (result != CURLE_OK) {
                const std::string detail =
                    transfer->errorText[0] != '\0' ? transfer->errorText : curl_easy_strerror(result);
                // Asked first, since the aborted write would otherwise pass for a connection
                // failure.
                if (transfer->overflow) {
                    fail(*transfer, HttpRequest::kBadReply, "The reply is too large");
                } else if (result == CURLE_UNSUPPORTED_PROTOCOL && Transfer::IsRedirect(*transfer)) {
                    // The status and headers still hold the 3xx reply whose target was refused. A
                    // first address with an unsupported scheme has status 0 and takes the next
                    // branch.
                    fail(*transfer, HttpRequest::kConnectionFailure,
                         "A connection failure occurred: a redirect from https to a plain address was "
                         "refused");
                } else if (result == CURLE_URL_MALFORMAT || result == CURLE_UNSUPPORTED_PROTOCOL) {
                    fail(*transfer, HttpRequest::kUnableToCreateRequest,
                         "Unable to create request (bad url?)");
                } else {
                    fail(*transfer, HttpRequest::kConnectionFailure,
                         "A connection failure occurred: " + detail);
                }
                remove(transfer);
                continue;
            }
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            HttpRequest::Outcome outcome;
            // An error status such as 404 or 500 also finishes, as libcurl is not told to fail on
            // it.
            outcome.kind = HttpRequest::Outcome::kFinished;
            outcome.status = static_cast<int>(status);
            // Copied rather than moved, because fail still needs the transfer's headers if the
            // body does not inflate.
            outcome.headers = transfer->headers;
            outcome.body = std::move(transfer->body);
            bool inflated = true;
            if (transfer->request->inflateGzip) {
                for (const auto& [name, value] : outcome.headers) {
                    // libcurl was not asked to decode, so the body is still as sent. The match is
                    // on part of the value, so "x-gzip" counts too, and the first matching header
                    // ends the search so that the body is inflated once.
                    if (strcasecmp(name.c_str(), "Content-Encoding") == 0 &&
                        HttpContainsNoCase(value, "gzip")) {
                        std::string plain;
                        inflated = HttpInflate(outcome.body, plain);
                        outcome.body.swap(plain);
                        break;
                    }
                }
            }
            if (!inflated) {
                fail(*transfer, HttpRequest::kBadReply, "The gzip reply does not inflate");
            } else {
                transfer->Post(std::move(outcome));
            }
            remove(transfer);
        }

        // A try that made no progress for its time-out gives up (and starts again while tries are left).
        const double now = HttpSteadySeconds();
        // Runs backwards because remove shifts the later entries: with three transfers, removing
        // index 1 moves only index 2, already checked.
        for (std::size_t i = transfers.size(); i-- > 0;) {
            Transfer& transfer = *transfers[i];
            // With a time-out of 10 and the last progress at 100.0, the try goes on at 109.9 and
            // gives up at 110.0. A retry starts with a new stamp from Prepare.
            if (now - transfer.lastProgress < transfer.request->timeoutSeconds) {
                continue;
            }
            if (!retry(transfer)) {
                fail(transfer, HttpRequest::kTimedOut, "The request timed out");
                remove(&transfer);
            }
        }

        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_active = transfers.size();
            // Answered at the end of the round, once the transfers marked above have been removed,
            // so DropAll does not return too early.
            if (drop) {
                m_dropsDone = m_dropRequests;
                m_changed.notify_all();
            }
        }
        // Returns early on socket activity or a wake-up. With transfers running, 10 ms keeps the
        // silence check timely; an idle worker sleeps up to a second.
        curl_multi_poll(multi, nullptr, 0, transfers.empty() ? 1000 : 10, nullptr);
    }

    // Reached when stopping: the remaining transfers are let go without an outcome, their handles
    // detached before clear frees them.
    for (auto& transfer : transfers) {
        curl_multi_remove_handle(multi, transfer->easy);
    }
    transfers.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_active = 0;
    // Releases a DropAll that is still waiting.
    m_dropsDone = m_dropRequests;
    m_changed.notify_all();
}

} // namespace Platform
