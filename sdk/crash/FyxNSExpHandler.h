#pragma once

#include <exception>

// Uncaught exceptions: the terminate hook notes the exception's type and text for the report, then hands
// over to the hook it replaced (which aborts; the abort reaches the signal handler).
class FyxNSExpHandler {
public:
    static FyxNSExpHandler& sharedInstance();
    static void ResetInstance();

    bool install();
    bool uninstall();
};

void uncaughtExceptionHandler();
