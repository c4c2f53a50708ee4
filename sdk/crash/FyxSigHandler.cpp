/*
 * Installs one handler for a fixed set of fatal signals and keeps the earlier actions so they can
 * be put back. install prepares the report writer before the first registration, and uninstall
 * releases it after the last restore, so the writer is ready while the handler is in place. On a
 * crash, one thread takes ownership, writes the report, has the handlers removed and raises the
 * signal again. The state lives in file-wide variables, which the plain handler function can
 * reach.
 */
#include "sdk/crash/FyxSigHandler.h"

#include "sdk/crash/FyxCrashHandler.h"
#include "sdk/crash/FyxCrashModule.h"
#include "sdk/crash/FyxCrashReportWriter.h"
#include "sdk/crash/FyxCrashUploadHandler.h"
#include "sdk/crash/FyxLog.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

const int FyxSigHandler::kSignals[FyxSigHandler::kSignalCount] = {SIGABRT, SIGBUS,  SIGFPE,
                                                                  SIGILL,  SIGSEGV, SIGTRAP};

namespace {

std::atomic<bool> g_fyxSigInstalled{false};
// Entry i belongs to kSignals[i]. Allocated at the first install and reused by later ones.
struct sigaction* g_fyxPreviousActions = nullptr;
void* g_fyxAltStack = nullptr;
constexpr size_t kFyxAltStackSize = 0x10000;
// Counts handler entries over the life of the process; it isn't reset by uninstall.
std::atomic<unsigned> g_fyxEntryCount{0};
std::atomic<long> g_fyxOwnerThread{0};
int g_fyxFailIndex = -1;

// Calls write directly because it is async-signal-safe, which stdio is not.
void FyxSignalSafeWrite(const char* text) {
    ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

} // namespace

FyxSigHandler& FyxSigHandler::sharedInstance() {
    static FyxSigHandler handler;
    return handler;
}

void FyxSigHandler::ResetInstance() {
    if (g_fyxSigInstalled) {
        sharedInstance().uninstall();
    }
    g_fyxFailIndex = -1;
}

void FyxSigHandler::FailRegistrationForTesting(int index) {
    g_fyxFailIndex = index;
}

bool FyxSigHandler::IsInstalled() const {
    return g_fyxSigInstalled;
}

bool FyxSigHandler::InitAltStack() {
    // The stack stays registered and allocated for the process: the handler may still run on it while
    // uninstall runs, so it is never freed.
    if (g_fyxAltStack == nullptr) {
        // Allocated once; a later install registers the same block again.
        g_fyxAltStack = std::malloc(kFyxAltStackSize);
        if (g_fyxAltStack == nullptr) {
            return false;
        }
    }
    stack_t stack{};
    stack.ss_sp = g_fyxAltStack;
    stack.ss_size = kFyxAltStackSize;
    stack.ss_flags = 0;
    return sigaltstack(&stack, nullptr) == 0;
}

bool FyxSigHandler::UnInitAltStack() {
    return true;
}

bool FyxSigHandler::install() {
    if (g_fyxSigInstalled) {
        FYX_LOG("FYX_ERROR: sighandler already installed");
        return false;
    }
    FyxCrashHandler::sharedInstance();
    FyxCrashUploadHandler::sharedInstance();
    if (!InitAltStack()) {
        return false;
    }
    // Must precede the registrations, since a signal can arrive as soon as the first one succeeds.
    FyxCrashReportWriter::Prepare();
    if (g_fyxPreviousActions == nullptr) {
        g_fyxPreviousActions = new struct sigaction[kSignalCount]();
    }
    struct sigaction action {};
    action.sa_sigaction = &crashSignalHandler;
    // The empty mask lets a different fatal signal raised inside the handler enter it again, which
    // the entry count there deals with.
    sigemptyset(&action.sa_mask);
    // SA_ONSTACK lets a stack overflow be handled, as the normal stack has no room left.
    // SA_SIGINFO selects the handler form with three arguments.
    action.sa_flags = SA_ONSTACK | SA_SIGINFO;
    for (int i = 0; i < kSignalCount; ++i) {
        // The test index is compared first, so sigaction isn't called for it and there is nothing
        // to undo at i.
        const bool refused =
            i == g_fyxFailIndex || sigaction(kSignals[i], &action, &g_fyxPreviousActions[i]) != 0;
        if (refused) {
            // Undoes the registrations already made: if index 2 is refused, 1 and 0 get their
            // earlier actions back.
            for (int j = i - 1; j >= 0; --j) {
                sigaction(kSignals[j], &g_fyxPreviousActions[j], nullptr);
            }
            FYX_LOG("FYX_ERROR: install sighandler fialed, uninstall it");
            UnInitAltStack();
            FyxCrashReportWriter::Release();
            return false;
        }
    }
    FYX_LOG("FYX_INFO: install sighandler success");
    g_fyxSigInstalled = true;
    return true;
}

bool FyxSigHandler::uninstall() {
    if (!g_fyxSigInstalled) {
        FYX_LOG("FYX_ERROR: sighandler already uninstalled");
        return false;
    }
    UnInitAltStack();
    for (int i = 0; i < kSignalCount; ++i) {
        // The actions go back before the flag is cleared and the writer released, so no new signal
        // reaches the handler once its writer is gone.
        sigaction(kSignals[i], &g_fyxPreviousActions[i], nullptr);
    }
    g_fyxSigInstalled = false;
    FyxCrashReportWriter::Release();
    return true;
}

void crashSignalHandler(int signal, siginfo_t* info, void* context) {
    const long self = static_cast<long>(gettid());
    // A second thread that faults meanwhile waits for the first to finish (it never returns).
    long expected = 0;
    // The first thread swaps 0 for its id. If thread 41 owns the crash and 57 faults, the swap
    // fails, expected becomes 41, and 57 sleeps for good. If 41 faults again, expected equals its
    // own id and it goes on.
    if (!g_fyxOwnerThread.compare_exchange_strong(expected, self) && expected != self) {
        for (;;) {
            timespec wait{1, 0};
            nanosleep(&wait, nullptr);
        }
    }
    const unsigned entry = ++g_fyxEntryCount;
    if (g_fyxSigInstalled) {
        bool handle = true;
        // Entry 1 writes the report. Entry 2 means a fault during that work, and the report is
        // tried once more. From entry 3 on writing is given up, but the handlers are still removed
        // and the signal raised.
        if (entry == 2) {
            if (FyxLogging::GetLevel() >= 3) {
                FyxSignalSafeWrite("FYX_WARN: maybe error for fyx\n");
            }
        } else if (entry >= 3) {
            if (FyxLogging::GetLevel() >= 3) {
                FyxSignalSafeWrite("FYX_WARN: fetal error for fyx, break\n");
            }
            handle = false;
        }
        if (handle) {
            FyxCrashReportWriter::writeCrashReport(static_cast<const ucontext_t*>(context), signal, info);
            // The host's callback last; its text goes into the capture file after it.
            if (crashMessageCallback != nullptr) {
                crashMessageCallback();
            }
            FyxCrashReportWriter::WriteAttachLog();
        }
        // Has to come before raise, or the signal would land in this handler again.
        FyxCrashModule::uninstallHandler();
    }
    // The signal is blocked while its own handler runs, so this one stays pending and is delivered
    // to the restored action on return.
    raise(signal);
}
