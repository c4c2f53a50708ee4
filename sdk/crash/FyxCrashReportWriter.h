#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <signal.h>
#include <ucontext.h>

class FyxAppInfo;

// The crash report and the capture file. Everything the signal handler needs is prepared at install: the
// capture file open in the store's folder, fixed buffers, the model's texts, the image list, the zone offset
// and the slots and signal through which the other threads give their registers and stacks. In the handler
// the report is formatted into those buffers without allocating or locking and written with write(2); the
// next start reads the capture file (FyxCrashHandler).
class FyxCrashReportWriter {
public:
    static constexpr int kMaxFrames = 256;
    static constexpr std::size_t kReportBytes = 256 * 1024;
    static constexpr std::size_t kAttachBytes = 1024 * 1024;

    struct ImageInfo {
        char path[512];
        const char* name;
        uint64_t header;
        uint64_t textSize;
        unsigned char uuid[16];
        char arch[16];
        uint32_t index;
        // The image's dynamic symbols, found at listing so the handler can name addresses without the
        // loader's lock: the load bias, the symbol table (Elf symbols), its count and the names.
        uint64_t bias;
        const void* symbols;
        uint32_t symbolCount;
        const char* names;
        uint64_t namesSize;
    };

    // Opens the capture file and builds the image list; false when the file cannot be opened.
    static bool Prepare();
    // Closes the capture file (an empty one is removed).
    static void Release();
    // The model's texts as the report prints them; the facade's setters call it again.
    static void RefreshModelTexts();

    // Writes the report and the crash's fields to the capture file. Async-signal-safe.
    static bool writeCrashReport(const ucontext_t* context, int signal, const siginfo_t* info);
    // Appends the host's extra text to the capture file. Async-signal-safe.
    static void WriteAttachLog();
    // The uncaught exception noted before the abort (type name and reason).
    static void NoteException(const char* type, const char* reason);

    // Signal and code names, or their numbers in `buffer` (30 bytes).
    static void getSignalAndCodeName(int signal, int code, char* buffer, const char** signalName,
                                     const char** codeName);
    static void hexUUID(const unsigned char* uuid, char* out);
    static void loadImageInfos();
    static void ensureImageInfos();
    static int ImageCount();
    static const ImageInfo* ImageAt(int index);
    // Benchmarks and tests only: the image list becomes a copy of `images` (at most the list's capacity);
    // the next loadImageInfos, or ResetInstance, lists the process's own again.
    static void SetImagesForTesting(const ImageInfo* images, int count);
    // One entry per listed image whose short name is among `names`, in list order; null when `names` is null
    // or empty or no image matches.
    static std::shared_ptr<std::vector<std::shared_ptr<FyxAppInfo>>>
    appInfosForImageNames(const std::vector<std::string>* names);
    // The last listed image that holds the address; null when none.
    static const ImageInfo* FindImage(uint64_t address);
    // The registers of a thread (its machine context). Another thread is stopped by a signal and answers them
    // itself; false when it does not answer in time (it blocks the signal or has ended) or before Prepare.
    static bool getThreadState(long tid, ucontext_t* context);
    // Walks one stack into `buffer` (kMaxFrames entries): from the given context, or else the thread's own.
    // Another thread walks itself while stopped in its signal handler: asked now with `suspend`, else it
    // was asked with the others of the report. The number of entries written; 0 for a thread that gave none.
    static int backtraceThread(const ucontext_t* context, long tid, uint64_t* buffer, bool suspend);
    // Moves the saved program counter of a user context by `bytes`.
    static void advanceContextPC(ucontext_t* context, int32_t bytes);
    // "%s + %d" (or the bare name) of the symbol holding the address in at most 98 characters; "" when none.
    // Reads only the listed images' dynamic symbols: async-signal-safe.
    static void symbolicateAddress(uint64_t address, char* buffer);

    // The attach buffer the facade's setAttachLog fills while a crash is handled.
    static bool InCrash();
    static void SetCrashAttachLog(const char* text, std::size_t length);

    // The waits after a crash sleep through this (tests count the steps instead of sleeping).
    using SleepFunction = void (*)(double seconds);
    static void SetSleepFunction(SleepFunction sleep);
    // Tests only.
    static void ResetInstance();
    // Tests only: the report text of the last writeCrashReport.
    static std::string LastReportForTesting();
};
