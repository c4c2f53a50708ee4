#pragma once

#include <signal.h>

// The fatal-signal handler: SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP on an alternate stack that
// lives for the process. The handler writes the crash into the capture file, calls the host's callback,
// puts the previous actions back and raises the signal again.
class FyxSigHandler {
public:
    static constexpr int kSignalCount = 6;
    static const int kSignals[kSignalCount];

    static FyxSigHandler& sharedInstance();
    // Tests only: the installed handlers removed.
    static void ResetInstance();

    bool install();
    bool uninstall();
    bool InitAltStack();
    bool UnInitAltStack();
    bool IsInstalled() const;

    // Tests only: makes the registration of the signal at `index` fail (-1: none).
    static void FailRegistrationForTesting(int index);

private:
    FyxSigHandler() = default;
};

void crashSignalHandler(int signal, siginfo_t* info, void* context);
