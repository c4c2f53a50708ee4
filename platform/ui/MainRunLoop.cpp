/*
 * Sleeps until a caller's descriptor, the default GLib context or a time limit has something to
 * do, then dispatches GLib's ready sources. Wait performs GLib's iteration by hand (acquire,
 * prepare, query, poll, check, dispatch, release) so that the extra descriptor joins the same
 * poll. Quit signals are GLib sources as well, so their callback runs from a dispatch.
 */
#include "platform/ui/MainRunLoop.h"

#include <glib-unix.h>
#include <glib.h>

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <vector>

namespace Platform {
namespace {

struct QuitWatch {
    void (*onQuit)() = nullptr;
    guint sources[2] = {0, 0};
};

QuitWatch& Quit() {
    static QuitWatch watch;
    return watch;
}

// Runs as an ordinary source callback, not in signal context, so onQuit is not limited to
// async-signal-safe calls. Continuing keeps the watch for further signals.
gboolean OnQuitSignal(gpointer) {
    if (void (*onQuit)() = Quit().onQuit) {
        onQuit();
    }
    return G_SOURCE_CONTINUE;
}

} // namespace

void MainRunLoop::Wait(int fd, double seconds) {
    GMainContext* context = g_main_context_default();
    // Only the context's owner may prepare, query or dispatch it. If another thread owns it,
    // `count` stays 0 and just `fd` and `seconds` are waited on.
    const bool owned = g_main_context_acquire(context) != FALSE;
    static std::vector<GPollFD> sources;
    static std::vector<pollfd> polled;
    gint priority = G_MAXINT;
    gint count = 0;
    gint sourcesTimeout = -1;
    if (owned) {
        // Sources already ready (an idle call, a due timeout) end the wait at once.
        if (g_main_context_prepare(context, &priority) != FALSE) {
            seconds = 0.0;
        }
        if (sources.empty()) {
            sources.resize(8);
        }
        // The query returns the number of entries needed even when the array is too small: 11
        // against 8 slots grows it to 11 and asks again.
        while ((count = g_main_context_query(context, priority, &sourcesTimeout, sources.data(),
                                             static_cast<gint>(sources.size()))) >
               static_cast<gint>(sources.size())) {
            sources.resize(static_cast<std::size_t>(count));
        }
    }
    polled.clear();
    for (gint i = 0; i < count; ++i) {
        polled.push_back({sources[static_cast<std::size_t>(i)].fd,
                          static_cast<short>(sources[static_cast<std::size_t>(i)].events), 0});
    }
    // Appended last, so the first `count` entries keep matching `sources` when results are copied
    // back.
    if (fd >= 0) {
        polled.push_back({fd, POLLIN, 0});
    }
    // The earlier of the caller's limit and the context's next timeout; no limit only when neither has one.
    if (sourcesTimeout >= 0 && (seconds < 0.0 || sourcesTimeout / 1000.0 < seconds)) {
        seconds = sourcesTimeout / 1000.0;
    }
    timespec limit{};
    // 1.25 seconds becomes 1 s and 250,000,000 ns; a negative value passes no limit and waits
    // indefinitely.
    if (seconds >= 0.0) {
        const double whole = std::floor(seconds);
        limit.tv_sec = static_cast<time_t>(whole);
        limit.tv_nsec = static_cast<long>((seconds - whole) * 1e9);
    }
    // A signal ends the wait like any event (the quit signals' handlers wake the context as well).
    if (ppoll(polled.data(), polled.size(), seconds >= 0.0 ? &limit : nullptr, nullptr) < 0 &&
        errno != EINTR) {
        // After a real failure no descriptor may count as ready, yet the check below still runs
        // and can find due timeouts.
        for (pollfd& entry : polled) {
            entry.revents = 0;
        }
    }
    if (!owned) {
        return;
    }
    for (gint i = 0; i < count; ++i) {
        sources[static_cast<std::size_t>(i)].revents =
            static_cast<gushort>(polled[static_cast<std::size_t>(i)].revents);
    }
    if (g_main_context_check(context, priority, sources.data(), count) != FALSE) {
        g_main_context_dispatch(context);
    }
    g_main_context_release(context);
}

void MainRunLoop::WakeUp() {
    g_main_context_wakeup(g_main_context_default());
}

// A repeated call with another callback only swaps the pointer, since a nonzero source id means
// the signal is already watched. Null removes both watches.
void MainRunLoop::WatchQuitSignals(void (*onQuit)()) {
    QuitWatch& watch = Quit();
    watch.onQuit = onQuit;
    const int signals[2] = {SIGINT, SIGTERM};
    for (int i = 0; i < 2; ++i) {
        if (onQuit != nullptr && watch.sources[i] == 0) {
            watch.sources[i] = g_unix_signal_add(signals[i], OnQuitSignal, nullptr);
        } else if (onQuit == nullptr && watch.sources[i] != 0) {
            g_source_remove(watch.sources[i]);
            watch.sources[i] = 0;
        }
    }
}

} // namespace Platform
