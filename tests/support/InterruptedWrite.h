#pragma once

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

// Runs `write` in a child process that may grow no file beyond `byteLimit` bytes, as a writer cut off by a
// crash or a full disk between its steps: every write past the limit fails (EFBIG). What the parent then
// finds on disk is what such an interruption leaves. True when the child ran to its end.
inline bool RunWriterCutAfter(rlim_t byteLimit, const std::function<void()>& write) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{byteLimit, byteLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(2);
        }
        write();
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

} // namespace TestSupport
