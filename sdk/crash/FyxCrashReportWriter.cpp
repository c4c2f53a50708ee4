/*
 * Builds the text of a crash report and stores it, together with its parts as keyed records, in a
 * capture file opened in advance. Prepare does the preparation in normal running: it allocates the
 * buffers, lists the loaded images, installs the signal by which threads report their own stacks,
 * copies the model's texts and opens the file. writeCrashReport then works from that file-level
 * state in the crashed thread: it formats with its own printf, asks the other threads for their
 * stacks, maps addresses to images and symbols, and writes records as it goes. Without an earlier
 * Prepare it has no buffer and returns false. ResetInstance closes the file and clears the crash
 * flags but keeps the buffers.
 */
#include "sdk/crash/FyxCrashReportWriter.h"

#include "sdk/crash/CrashReporter.h"
#include "sdk/crash/FyxCrashHandler.h"
#include "sdk/crash/FyxCrashUploadHandler.h"
#include "sdk/crash/FyxDeviceUtil.h"
#include "sdk/crash/FyxExpParts.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxNetworkUtil.h"
#include "platform/foundation/WallClock.h"

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Texts of the model as the report prints them, copied at install and by the facade's setters.
struct FyxReportModelTexts {
    // Fixed arrays, so that the handler reads plain bytes and does not depend on strings that
    // another thread may have been changing when the crash came.
    char hardwareModel[128];
    char processName[64];
    long processId;
    char parentProcName[64];
    long parentProcId;
    char bundleId[256];
    char appVersion[256];
    char osVer[128];
    char deviceName[256];
    char hardwareOs[256];
    char appVerbuild[256];
    char sdkId[128];
    char sdkVersion[64];
    char userid[256];
    char guid[256];
    char apn[128];
    bool hasApn;
    char appId[256];
    // An empty text in one of these four means the time is not known, and the report then leaves
    // its line out.
    char startTime[64];
    char backGroundTime[64];
    char resumeTime[64];
    char serverInitTime[64];
    int64_t startTimeMs;
    // Below 1 when nothing was recorded yet; the report then measures from startTimeMs.
    int64_t lastRecordTimeMs;
    int64_t serverTimeDelta;
    // Seconds east of UTC as of the last RefreshModelTexts, so a change of zone or of summer time
    // shows in a report only after the next refresh.
    long zoneOffsetSeconds;
};

// Also the size of FyxNameSet, which therefore has room for a name from every listed image.
constexpr int kFyxMaxImages = 1024;

FyxReportModelTexts g_fyxReportTexts;
// Allocated once and kept. An entry's name may point into its own path, so entries cannot be
// copied byte for byte to another place without setting that pointer again.
FyxCrashReportWriter::ImageInfo* g_fyxImages = nullptr;
int g_fyxImageCount = 0;
bool g_fyxImagesLoaded = false;
bool g_fyxImagesForTesting = false;
// The executable's path. It stands in for the empty name the loader gives the main program, and
// later tells the application's image from the libraries.
char g_fyxExePath[512];
char* g_fyxReport = nullptr;
size_t g_fyxReportLength = 0;
char* g_fyxAttach = nullptr;
// Stored after the bytes have been copied, so a crash before that point sees the old length. 0
// means there is no text to record.
std::atomic<size_t> g_fyxAttachLength{0};
std::atomic<bool> g_fyxInCrash{false};
// -1 while no capture file is open; records are then dropped without an error.
int g_fyxCaptureFd = -1;
char g_fyxCapturePath[1024];
char g_fyxExceptionType[256];
char g_fyxExceptionReason[1024];
// Once set, the exception's texts replace the bare signal and code names, and the crashed thread's
// frames are no longer written as separate records.
bool g_fyxHasException = false;
std::string g_fyxLastReport;

// nanosleep puts the time still to wait back into span, so a sleep cut short by a signal goes on
// with the rest and does not start again. 0.1 becomes 0 seconds and 100000000 nanoseconds.
void FyxDefaultSleep(double seconds) {
    timespec span{static_cast<time_t>(seconds),
                  static_cast<long>((seconds - static_cast<time_t>(seconds)) * 1e9)};
    while (nanosleep(&span, &span) != 0 && errno == EINTR) {
    }
}

std::atomic<FyxCrashReportWriter::SleepFunction> g_fyxSleep{&FyxDefaultSleep};

// printf's conversions the report uses (d i u x c s, flags - + # 0 and space, a width, the length
// modifiers h l ll z j), without locale or allocation, so the signal handler may format with it. The text is
// cut to the buffer and always ends with a zero; the result is the length written.
class FyxSafeOut {
public:
    FyxSafeOut(char* buffer, size_t size) : m_buffer(buffer), m_size(size) {}
    void Put(char c) {
        // One byte stays reserved for the closing zero: a buffer of 4 takes 3 characters. With a
        // size of 0 the test fails at once and nothing is written.
        if (m_length + 1 < m_size) {
            m_buffer[m_length++] = c;
        }
    }
    void Repeat(char c, int count) {
        for (int i = 0; i < count; ++i) {
            Put(c);
        }
    }
    // The count leaves out the closing zero and covers just what fitted, where snprintf would
    // return the length of the uncut text. Callers can use it directly as a byte count.
    size_t Finish() {
        if (m_size > 0) {
            m_buffer[m_length] = '\0';
        }
        return m_length;
    }

private:
    char* m_buffer;
    size_t m_size;
    size_t m_length = 0;
};

struct FyxSafeConversion {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    // -1 means no precision was given; a dot with no digits after it gives 0.
    int precision = -1;
};

void FyxSafeNumber(FyxSafeOut& out, const FyxSafeConversion& conversion, unsigned long long magnitude,
                   bool negative, bool isSigned, unsigned base, bool upper) {
    // Enough for 64 bits in the two bases in use: at most 20 decimal digits or 16 hexadecimal
    // ones.
    char digits[24];
    int count = 0;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Runs at least once, so zero gives the digit "0". The digits come out lowest first and are
    // written backwards at the end.
    do {
        digits[count++] = alphabet[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    char prefix[2];
    int prefixLength = 0;
    // At most one sign: a minus for a negative value, else the plus flag wins over the space flag.
    if (isSigned && (negative || conversion.plus || conversion.space)) {
        prefix[prefixLength++] = negative ? '-' : conversion.plus ? '+' : ' ';
    }
    // As printf: "0x" only before a value that is not zero.
    if (conversion.alternate && base == 16 && !(count == 1 && digits[0] == '0')) {
        prefix[prefixLength++] = '0';
        prefix[prefixLength++] = upper ? 'X' : 'x';
    }
    // The width covers the prefix too. "%#018llx" of 0x1000 has 4 digits and a prefix of 2, so pad
    // is 12 and the text is 0x0000000000001000, 18 characters in all. For zero there is no prefix
    // and the result is 18 zeros.
    const int pad = conversion.width > count + prefixLength ? conversion.width - count - prefixLength : 0;
    if (!conversion.left && !conversion.zero) {
        out.Repeat(' ', pad);
    }
    for (int i = 0; i < prefixLength; ++i) {
        out.Put(prefix[i]);
    }
    // Zeros go between prefix and digits, while spaces go before the prefix. "%+05ld" of 800 has
    // one sign and three digits, so one zero is added: +0800. With the left flag, the zero flag
    // has no effect.
    if (!conversion.left && conversion.zero) {
        out.Repeat('0', pad);
    }
    while (count > 0) {
        out.Put(digits[--count]);
    }
    if (conversion.left) {
        out.Repeat(' ', pad);
    }
}

// Reads each conversion in printf's order: flags, width, precision, length, letter. The arguments
// must match the format exactly, since each va_arg steps over one by its type and a mismatch would
// misread those that follow. A precision is accepted before any letter but affects only "s".
size_t FyxSafeFormatV(char* buffer, size_t size, const char* format, va_list args) {
    FyxSafeOut out(buffer, size);
    for (const char* at = format; *at != '\0'; ++at) {
        if (*at != '%') {
            out.Put(*at);
            continue;
        }
        ++at;
        FyxSafeConversion conversion;
        for (;; ++at) {
            if (*at == '-') {
                conversion.left = true;
            } else if (*at == '+') {
                conversion.plus = true;
            } else if (*at == ' ') {
                conversion.space = true;
            } else if (*at == '#') {
                conversion.alternate = true;
            } else if (*at == '0') {
                conversion.zero = true;
            } else {
                break;
            }
        }
        // The zero flag was taken by the loop above, so in "%018" the width starts at the 1 and
        // comes to 1 * 10 + 8 = 18.
        while (*at >= '0' && *at <= '9') {
            conversion.width = conversion.width * 10 + (*at++ - '0');
        }
        if (*at == '.') {
            conversion.precision = 0;
            for (++at; *at >= '0' && *at <= '9'; ++at) {
                conversion.precision = conversion.precision * 10 + (*at - '0');
            }
        }
        // An "h" is skipped without being counted, because short arguments reach a variadic
        // function widened to int.
        int longs = 0;
        bool sized = false;
        for (;; ++at) {
            if (*at == 'l') {
                ++longs;
            } else if (*at == 'z' || *at == 'j') {
                sized = true;
            } else if (*at != 'h') {
                break;
            }
        }
        const bool wide = sized || longs > 0;
        switch (*at) {
        case 'd':
        case 'i': {
            // One "l", "z" or "j" reads a long, two "l" a long long, and no modifier an int.
            const long long value = wide ? (longs == 1 || sized ? static_cast<long long>(va_arg(args, long))
                                                                : va_arg(args, long long))
                                         : va_arg(args, int);
            // Negated as an unsigned number, because the most negative long long has no positive
            // counterpart: it gives 2^63 here with no signed overflow.
            const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                                           : static_cast<unsigned long long>(value);
            FyxSafeNumber(out, conversion, magnitude, value < 0, true, 10, false);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            const unsigned long long value =
                wide ? (longs == 1 || sized ? va_arg(args, unsigned long) : va_arg(args, unsigned long long))
                     : va_arg(args, unsigned);
            FyxSafeNumber(out, conversion, value, false, false, *at == 'u' ? 10 : 16, *at == 'X');
            break;
        }
        case 'c': {
            const char c = static_cast<char>(va_arg(args, int));
            const int pad = conversion.width > 1 ? conversion.width - 1 : 0;
            if (!conversion.left) {
                out.Repeat(' ', pad);
            }
            out.Put(c);
            if (conversion.left) {
                out.Repeat(' ', pad);
            }
            break;
        }
        case 's': {
            const char* text = va_arg(args, const char*);
            // A null text prints as a word, where reading through it would fault inside the
            // handler.
            if (text == nullptr) {
                text = "(null)";
            }
            size_t length = 0;
            while (text[length] != '\0' &&
                   (conversion.precision < 0 || length < static_cast<size_t>(conversion.precision))) {
                ++length;
            }
            const int pad =
                conversion.width > static_cast<int>(length) ? conversion.width - static_cast<int>(length) : 0;
            if (!conversion.left) {
                out.Repeat(' ', pad);
            }
            for (size_t i = 0; i < length; ++i) {
                out.Put(text[i]);
            }
            if (conversion.left) {
                out.Repeat(' ', pad);
            }
            break;
        }
        case '%':
            out.Put('%');
            break;
        // No argument is consumed here, so the arguments of later conversions still line up.
        default:
            // Not a conversion of ours: written as it stands.
            out.Put('%');
            // The format ended right after a percent sign. Going on would let the loop step past
            // the closing zero.
            if (*at == '\0') {
                return out.Finish();
            }
            out.Put(*at);
            break;
        }
    }
    return out.Finish();
}

// The attribute lets the compiler check the arguments against the format, as it does for printf.
size_t FyxSafeFormat(char* buffer, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
size_t FyxSafeFormat(char* buffer, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const size_t length = FyxSafeFormatV(buffer, size, format, args);
    va_end(args);
    return length;
}

// Cuts a text that is too long and closes it with a zero. It belongs to the preparation, not to
// the handler, since it uses the library's snprintf.
void FyxCopyText(char* to, size_t size, const std::string& from) {
    std::snprintf(to, size, "%s", from.c_str());
}

// Whole seconds only: 1999 ms is formatted as second 1. A time below 1 gives the empty text by
// which the report recognises an unset time.
void FyxTimeText(char* to, size_t size, int64_t ms) {
    if (ms >= 1) {
        FyxCopyText(to, size, FyxDeviceUtil::getFullTimeStrBy(static_cast<double>(ms / 1000)));
    } else {
        to[0] = '\0';
    }
}

// Bounded appends into a fixed buffer; the text is cut when the buffer is full.
void FyxAppendTo(char* buffer, size_t capacity, size_t* length, const char* text, size_t count) {
    // The length stays at most capacity - 1, so there is a place for the zero even when the buffer
    // is full; room is then 0 and nothing more is copied.
    const size_t room = capacity - 1 - *length;
    const size_t n = count < room ? count : room;
    std::memcpy(buffer + *length, text, n);
    *length += n;
    buffer[*length] = '\0';
}

void FyxReportAppend(const char* text, bool newLine = true) {
    FyxAppendTo(g_fyxReport, FyxCrashReportWriter::kReportBytes, &g_fyxReportLength, text, std::strlen(text));
    if (newLine) {
        FyxAppendTo(g_fyxReport, FyxCrashReportWriter::kReportBytes, &g_fyxReportLength, "\n", 1);
    }
}

void FyxReportFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
void FyxReportFormat(const char* format, ...) {
    // A line is cut at 1023 characters. The line break is added afterwards by FyxReportAppend, so
    // a cut line still ends where the next one begins.
    char line[1024];
    va_list args;
    va_start(args, format);
    FyxSafeFormatV(line, sizeof line, format, args);
    va_end(args);
    FyxReportAppend(line);
}

// Goes on after a partial write, so a record is complete unless the write really fails. An
// interrupted call is repeated; any other error, or a write of 0 bytes, ends the loop, which could
// otherwise run forever in the handler.
void FyxWriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// A log line of the writer's own: it runs inside the signal handler, so the line goes straight to the
// standard error, at the levels of the SDK's other lines.
void FyxWriterLog(const char* line) {
    if (!FyxLogging::Allows(line)) {
        return;
    }
    FyxWriteAll(STDERR_FILENO, line, std::strlen(line));
    FyxWriteAll(STDERR_FILENO, "\n", 1);
}

// Writes key, space, length, colon, value and line break: a 13-digit time under TM becomes "TM
// 13:", the digits and a line break. Since the length comes first, a reader can take values that
// contain line breaks, such as the whole report text.
void FyxCaptureRecord(const char* key, const char* value, size_t length) {
    if (g_fyxCaptureFd < 0) {
        return;
    }
    char head[32];
    const size_t n = FyxSafeFormat(head, sizeof head, "%s %zu:", key, length);
    FyxWriteAll(g_fyxCaptureFd, head, n);
    FyxWriteAll(g_fyxCaptureFd, value, length);
    FyxWriteAll(g_fyxCaptureFd, "\n", 1);
}

// For values that end with a zero; a buffer that has no closing zero must go through
// FyxCaptureRecord with its length.
void FyxCaptureText(const char* key, const char* value) {
    FyxCaptureRecord(key, value, std::strlen(value));
}

// Reads own memory through the kernel, which answers a bad address with an error instead of a fault. The
// bytes read, which stop early where the readable memory ends.
long FyxReadOwnBytes(uint64_t address, void* to, size_t size) {
    // Address 0 is also how FyxClassNameAddress reports a failed read, so its result can be passed
    // straight on and fails here.
    if (address == 0) {
        return -1;
    }
    iovec local{to, size};
    iovec remote{reinterpret_cast<void*>(static_cast<uintptr_t>(address)), size};
    return syscall(SYS_process_vm_readv, getpid(), &local, 1UL, &remote, 1UL, 0UL);
}

// Demands the full size, so that a pointer of which only some bytes could be read is not followed.
bool FyxReadOwnMemory(uint64_t address, void* to, size_t size) {
    return FyxReadOwnBytes(address, to, size) == static_cast<long>(size);
}

// A text of at most size - 1 characters into a cleared buffer; a text that ends before unreadable memory
// is read whole.
bool FyxReadOwnText(uint64_t address, char* to, size_t size) {
    // At most size - 1 bytes are read over the zeros, so the text is closed even when the read
    // stops early or the source has no zero in range.
    std::memset(to, 0, size);
    const bool read = FyxReadOwnBytes(address, to, size - 1) > 0;
    if (!read) {
        to[0] = '\0';
    }
    return read;
}

// The receiver and the selector of a message send that crashed inside the object runtime: its first two
// argument registers.
bool FyxMessageArguments(const ucontext_t* context, uint64_t* receiver, uint64_t* selector) {
    // Without a context there are no registers to read, and the caller then skips the object
    // probe.
    if (context == nullptr) {
        return false;
    }
#if defined(__x86_64__)
    *receiver = static_cast<uint64_t>(context->uc_mcontext.gregs[REG_RDI]);
    *selector = static_cast<uint64_t>(context->uc_mcontext.gregs[REG_RSI]);
    return true;
#elif defined(__aarch64__)
    *receiver = context->uc_mcontext.regs[0];
    *selector = context->uc_mcontext.regs[1];
    return true;
#else
    (void)receiver;
    (void)selector;
    return false;
#endif
}

// The class name of the receiver as this platform's object runtime (GNU libobjc) lays it out: the object's
// first word points at its class, whose third word points at the name. 0 when a read fails.
uint64_t FyxClassNameAddress(uint64_t receiver) {
    uint64_t isa = 0;
    uint64_t name = 0;
    // Two reads in a chain, the second made only if the first succeeded. With the class at 0x1000,
    // the name's address is read from 0x1000 + 2 * 8 = 0x1010.
    if (!FyxReadOwnMemory(receiver, &isa, sizeof isa) ||
        !FyxReadOwnMemory(isa + 2 * sizeof(uint64_t), &name, sizeof name)) {
        return 0;
    }
    return name;
}

// Short names already written as "AS" / "KS" records in this report.
struct FyxNameSet {
    // The pointers lead into the image list and are not copies, so the list must not be rebuilt
    // while a report is being written.
    const char* names[kFyxMaxImages];
    int count;
    // Compares pointers, so two images with the same file name count as two entries. True means
    // the name was new and its record is due.
    bool Add(const char* name) {
        for (int i = 0; i < count; ++i) {
            if (names[i] == name) {
                return false;
            }
        }
        if (count < kFyxMaxImages) {
            names[count++] = name;
        }
        return true;
    }
    // Compares the text, unlike Add, so an image counts as touched when any image with the same
    // file name was on a stack.
    bool Has(const char* name) const {
        for (int i = 0; i < count; ++i) {
            if (std::strcmp(names[i], name) == 0) {
                return true;
            }
        }
        return false;
    }
};

FyxNameSet g_fyxAllNames;
FyxNameSet g_fyxCrashNames;

// The result is either a literal or the caller's buffer, so the buffer must live as long as the
// result is used.
const char* FyxArchName(const ElfW(Ehdr) * header, char* buffer, size_t size) {
    switch (header->e_machine) {
    case EM_X86_64:
        return "x86_64";
    case EM_AARCH64:
        return "arm64";
    case EM_386:
        return "x86";
    default:
        std::snprintf(buffer, size, "cpu_%d.%d", header->e_machine & 0xFF, 0);
        return buffer;
    }
}

// The dynamic symbol table of a listed image (the loader has usually relocated its addresses in place).
void FyxFindImageSymbols(const dl_phdr_info* info, const ElfW(Phdr) * dynamic,
                         FyxCrashReportWriter::ImageInfo& image) {
    // Starts from "no symbols", so that the early returns below leave an image that
    // symbolicateAddress simply skips.
    image.bias = info->dlpi_addr;
    image.symbols = nullptr;
    image.symbolCount = 0;
    image.names = nullptr;
    image.namesSize = 0;
    if (dynamic == nullptr) {
        return;
    }
    // A value below the load address must still be an offset and gets the load address added; any
    // other is taken as already relocated. With a load address of 0x7f0000000000, the offset 0x3c8
    // becomes 0x7f00000003c8.
    const auto address = [info](ElfW(Addr) value) {
        return value < info->dlpi_addr ? value + info->dlpi_addr : value;
    };
    const ElfW(Sym)* symbols = nullptr;
    const char* names = nullptr;
    uint64_t namesSize = 0;
    const uint32_t* hash = nullptr;
    const uint32_t* gnuHash = nullptr;
    for (const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + dynamic->p_vaddr);
         entry->d_tag != DT_NULL; ++entry) {
        switch (entry->d_tag) {
        case DT_SYMTAB:
            symbols = reinterpret_cast<const ElfW(Sym)*>(address(entry->d_un.d_ptr));
            break;
        case DT_STRTAB:
            names = reinterpret_cast<const char*>(address(entry->d_un.d_ptr));
            break;
        case DT_STRSZ:
            namesSize = entry->d_un.d_val;
            break;
        case DT_HASH:
            hash = reinterpret_cast<const uint32_t*>(address(entry->d_un.d_ptr));
            break;
        case DT_GNU_HASH:
            gnuHash = reinterpret_cast<const uint32_t*>(address(entry->d_un.d_ptr));
            break;
        default:
            break;
        }
    }
    // A symbol needs both its entry and the string table that holds its name.
    if (symbols == nullptr || names == nullptr) {
        return;
    }
    uint32_t count = 0;
    // The dynamic section gives no symbol count. In the older hash table the second word, the
    // length of the chain array, equals it.
    if (hash != nullptr) {
        count = hash[1];
    } else if (gnuHash != nullptr) {
        // The highest bucket start, then along its chain to the entry marked last.
        const uint32_t buckets = gnuHash[0];
        const uint32_t first = gnuHash[1];
        const uint32_t bloomWords = gnuHash[2];
        // The buckets follow four header words and the bloom filter, whose words have the size of
        // an address and not of uint32_t.
        const auto* bucket =
            reinterpret_cast<const uint32_t*>(reinterpret_cast<const ElfW(Addr)*>(gnuHash + 4) + bloomWords);
        const uint32_t* chain = bucket + buckets;
        uint32_t last = 0;
        for (uint32_t i = 0; i < buckets; ++i) {
            last = std::max(last, bucket[i]);
        }
        // No bucket leads into the hashed part, so there are just the symbols below first, which
        // the table does not hash.
        if (last < first) {
            count = first;
        } else {
            // The lowest bit marks the end of a chain. With first 5 and a highest bucket of 9, an
            // even chain[4] moves last to 10, an odd chain[5] stops the loop, and the count is 11.
            while ((chain[last - first] & 1u) == 0) {
                ++last;
            }
            count = last + 1;
        }
    }
    image.symbols = symbols;
    image.symbolCount = count;
    image.names = names;
    image.namesSize = namesSize;
}

// Called by the loader once per loaded object; 0 asks for the next one and 1 ends the listing when
// the table is full. The entry is built in the slot at g_fyxImageCount and counts only once that
// number is raised, so an object given up halfway leaves its slot to the next.
int FyxCollectImage(dl_phdr_info* info, size_t, void*) {
    if (g_fyxImageCount >= kFyxMaxImages) {
        return 1;
    }
    const ElfW(Phdr)* firstLoad = nullptr;
    const ElfW(Phdr)* execLoad = nullptr;
    const ElfW(Phdr)* note = nullptr;
    const ElfW(Phdr)* dynamic = nullptr;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_DYNAMIC) {
            dynamic = &ph;
        }
        if (ph.p_type == PT_LOAD) {
            if (firstLoad == nullptr) {
                firstLoad = &ph;
            }
            if ((ph.p_flags & PF_X) != 0 && execLoad == nullptr) {
                execLoad = &ph;
            }
        }
        if (ph.p_type == PT_NOTE) {
            // The GNU build-id note gives the image's identity.
            const char* at = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
            const char* end = at + ph.p_memsz;
            // Notes lie one behind the other: a header, the name and the data, the last two padded
            // to four bytes. A name of 4 bytes takes 4 and one of 5 takes 8.
            while (at + sizeof(ElfW(Nhdr)) <= end) {
                const auto* nh = reinterpret_cast<const ElfW(Nhdr)*>(at);
                const char* name = at + sizeof(ElfW(Nhdr));
                const char* desc = name + ((nh->n_namesz + 3) & ~3u);
                // The first 16 bytes of the build id are kept as the identity, so a shorter id
                // does not count and a longer one is cut.
                if (nh->n_type == NT_GNU_BUILD_ID && nh->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                    nh->n_descsz >= 16 && desc + 16 <= end) {
                    note = &ph;
                    FyxCrashReportWriter::ImageInfo& image = g_fyxImages[g_fyxImageCount];
                    std::memcpy(image.uuid, desc, 16);
                    // Leaves only the walk through the notes; the remaining program headers are
                    // still examined.
                    break;
                }
                at = desc + ((nh->n_descsz + 3) & ~3u);
            }
        }
    }
    // Without a loaded segment, code or a build id the object is passed over, and addresses inside
    // it will have no image in the report.
    if (firstLoad == nullptr || execLoad == nullptr || note == nullptr) {
        return 0;
    }
    FyxCrashReportWriter::ImageInfo& image = g_fyxImages[g_fyxImageCount];
    // The loader gives the main program an empty name. The path read by loadImageInfos takes its
    // place, so that link must be read before the listing starts.
    const char* path =
        info->dlpi_name != nullptr && info->dlpi_name[0] != '\0' ? info->dlpi_name : g_fyxExePath;
    std::snprintf(image.path, sizeof image.path, "%s", path);
    const char* slash = std::strrchr(image.path, '/');
    // Points into this entry's own path, behind the last slash, or at the whole path when there is
    // none.
    image.name = slash != nullptr ? slash + 1 : image.path;
    image.header = info->dlpi_addr + firstLoad->p_vaddr;
    // Measured from the start of the first segment to the end of the code: with the first at 0 and
    // code at 0x1000 of size 0x2000, the size is 0x3000. Anything mapped in between counts as part
    // of the image.
    image.textSize = (execLoad->p_vaddr + execLoad->p_memsz) - firstLoad->p_vaddr;
    const auto* elf = reinterpret_cast<const ElfW(Ehdr)*>(image.header);
    char archBuffer[16];
    // The ELF header is in memory at the image's start only when the first segment was mapped from
    // file offset 0; otherwise there is nothing to read the machine type from.
    std::snprintf(image.arch, sizeof image.arch, "%s",
                  firstLoad->p_offset == 0 ? FyxArchName(elf, archBuffer, sizeof archBuffer) : "x86_64");
    image.index = static_cast<uint32_t>(g_fyxImageCount);
    FyxFindImageSymbols(info, dynamic, image);
    ++g_fyxImageCount;
    return 0;
}

void FyxFrameLine(char* line, size_t size, int index, const FyxCrashReportWriter::ImageInfo& image,
                  uint64_t address, bool exceptionForm) {
    bool symbolForm = false;
    // symbolicateAddress clears and fills 100 bytes, so this must not be smaller.
    char symbol[100];
    // Equality in the first ten characters is enough for the image to count as the application's
    // own.
    const bool sameAsProcess = std::strncmp(image.name, g_fyxReportTexts.processName, 10) == 0;
    // Frames of other images are looked up in any case, those of the application only when the
    // setting allows it. A frame without a usable name falls back to the numeric forms below.
    if (CrashReporter::isEnableSymbolicateInProcess() || !sameAsProcess) {
        FyxCrashReportWriter::symbolicateAddress(address, symbol);
        symbolForm = symbol[0] != '\0' && std::strncmp(symbol, "<redacted>", 10) != 0;
    }
    // The distance from the image's start does not change with the load address, so it still
    // identifies the place when the image is loaded elsewhere next time.
    const uint64_t offset = address - image.header;
    if (symbolForm) {
        FyxSafeFormat(line, size, "%-2d %-30s %#018" PRIx64 " %s", index, image.name, address, symbol);
    } else if (exceptionForm) {
        FyxSafeFormat(line, size, "%-2d %-30s %#010" PRIx64 " %#018" PRIx64 " + %" PRIu64, index, image.name,
                      address, image.header, offset);
    } else {
        FyxSafeFormat(line, size, "%-2d %-30s %#018" PRIx64 " %#018" PRIx64 " + %" PRIu64, index, image.name,
                      address, image.header, offset);
    }
}

void FyxDateLine(int64_t nowMs) {
    const long offset = g_fyxReportTexts.zoneOffsetSeconds;
    int64_t local = nowMs / 1000 + offset;
    int64_t days = local / 86400;
    int64_t rest = local % 86400;
    // Division rounds toward zero, so a time before 1970 leaves a negative rest. It is moved into
    // the day before, which keeps the time of day between 0 and 86399.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from days since 1970 (no locale or zone lookups in the handler).
    days += 719468;
    // Counts in eras of 400 years, 146097 days each, with years that start in March so that a leap
    // day comes last. Day 0 has become 719468: era 4, day 135080 of the era, year 369, day 306 of
    // that year, month index 10. That gives January 1, and 369 + 1600 + 1 = 1970.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March as 0, so 10 and 11 are January and February. They belong to the next
    // calendar year, which is why the year gains one when month is at most 2.
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = static_cast<int64_t>(yoe) + era * 400 + (month <= 2);
    // Hours and minutes go into one decimal number. An offset of 19800 seconds gives -330 minutes
    // west, split into -5 hours and -30 minutes, so zone is 530 and prints as +0530.
    const long minutesWest = -offset / 60;
    const long zone = -((minutesWest / 60) * 100 + minutesWest % 60);
    FyxReportFormat("Date/Time: %d-%02u-%02u %02d:%02d:%02d.%03d %+05ld", static_cast<int>(year), month, day,
                    static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                    static_cast<int>(rest % 60), static_cast<int>(nowMs % 1000), zone);
}

// Appends both parts directly, so a long value is not subject to the 1024-byte line of
// FyxReportFormat.
void FyxTextLine(const char* label, const char* value) {
    FyxReportAppend(label, false);
    FyxReportAppend(value);
}

// A stack walked from a register set: from a signal's context the first address is where the thread was
// stopped, from getcontext it is the caller's own. The number of addresses written.
int FyxWalkStack(const ucontext_t* context, bool signalFrame, uint64_t* buffer) {
    // The registers alone: a signal's context is the kernel's, shorter than the library's whole record.
    ucontext_t working{};
    working.uc_mcontext = context->uc_mcontext;
    unw_cursor_t cursor;
    // The flag makes the unwinder take the first address as the very instruction the thread
    // stopped at. Without it the address counts as a return address, whose call lies just before
    // it.
    if (unw_init_local2(&cursor, &working, signalFrame ? UNW_INIT_SIGNAL_FRAME : 0) != 0) {
        return 0;
    }
    int count = 0;
    // The bound is the size of the callers' buffers, each of which must hold kMaxFrames entries.
    while (count < FyxCrashReportWriter::kMaxFrames) {
        unw_word_t ip = 0;
        if (unw_get_reg(&cursor, UNW_REG_IP, &ip) != 0 || ip == 0) {
            break;
        }
        buffer[count++] = static_cast<uint64_t>(ip);
        // 0 means the outermost frame was reached and a negative value that unwinding failed; the
        // addresses found so far are kept either way.
        if (unw_step(&cursor) <= 0) {
            break;
        }
    }
    return count;
}

// Other threads' registers and stacks. Inside the process only a thread itself can read its registers, so it
// is asked by a real-time signal: its handler copies the registers it was stopped with and walks its own
// stack into a slot prepared at install, then answers through a futex word. The thread walks itself rather
// than being walked from here because the walk takes the loader's lock, which is re-entrant for a thread
// stopped while holding it but would never come free for another. The asking thread waits a bounded time: a
// thread that blocks the signal or has ended gives no answer, and one that answers late finds its slot
// withdrawn.
constexpr int kFyxMaxThreads = 512;
// One deadline for all threads asked together, not a wait for each.
constexpr long kFyxAnswerWaitMs = 1000;

// A slot normally goes from free to claimed, asked, walking, given and back to free. The asker
// makes the first two steps, the asked thread the next two, and FyxTakeAnswer the last. While the
// asker fills in the thread id the slot is only claimed, so no thread can pick it up half written.
enum FyxAnswerState : int {
    kFyxAnswerFree,
    kFyxAnswerClaimed,
    kFyxAnswerAsked,
    kFyxAnswerWalking,
    kFyxAnswerGiven,
    // The asker stopped waiting while the thread was walking: the thread frees the slot when done.
    kFyxAnswerWithdrawn,
};

// Plain fields in zeroed memory (only the slots a crash uses are ever touched); the state and the thread id
// are shared through std::atomic_ref.
struct FyxThreadAnswer {
    int state;
    // Says whom the slot is meant for; an old id stays behind in a free slot, so it has a meaning
    // only together with the state.
    long tid;
    mcontext_t registers;
    int frameCount;
    uint64_t frames[FyxCrashReportWriter::kMaxFrames];
};

// Not freed once the handler is installed, because a late signal may still make a thread search
// the slots.
FyxThreadAnswer* g_fyxAnswers = nullptr;
// Set as the last step of the preparation; until then asking does nothing and no thread gives an
// answer.
std::atomic<bool> g_fyxAnswersReady{false};
// Counts the answers given; the asker sleeps on it.
int g_fyxAnswerWord = 0;
int g_fyxAnswerSignal = 0;
// The action the signal had before, to which the handler passes on signals that belong to no slot.
struct sigaction g_fyxAnswerPrevious;

std::atomic_ref<int> FyxAnswerStateOf(FyxThreadAnswer& answer) {
    return std::atomic_ref<int>(answer.state);
}

std::atomic_ref<long> FyxAnswerTidOf(FyxThreadAnswer& answer) {
    return std::atomic_ref<long>(answer.tid);
}

// The monotonic clock does not move when the system time is set, so such a change can neither
// stretch nor cut the wait.
long FyxMonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The acquiring read of the state pairs with the releasing store made after the id was written, so
// a slot seen as asked also shows the id that goes with it.
bool FyxSlotIs(FyxThreadAnswer& answer, int state, long tid) {
    return FyxAnswerStateOf(answer).load(std::memory_order_acquire) == state &&
           FyxAnswerTidOf(answer).load(std::memory_order_relaxed) == tid;
}

// Claims the slot asked of the calling thread; null when none is.
FyxThreadAnswer* FyxClaimAskedSlot(long self) {
    for (int i = 0; i < kFyxMaxThreads; ++i) {
        FyxThreadAnswer& answer = g_fyxAnswers[i];
        std::atomic_ref<int> state = FyxAnswerStateOf(answer);
        // The exchange settles a race with an asker that is giving up: either the thread gets the
        // slot for its walk or the asker has freed it, not both.
        int expected = kFyxAnswerAsked;
        if (!FyxSlotIs(answer, kFyxAnswerAsked, self) ||
            !state.compare_exchange_strong(expected, kFyxAnswerWalking, std::memory_order_acq_rel)) {
            continue;
        }
        // Withdrawn and asked of another thread between the two reads: handed back.
        if (FyxAnswerTidOf(answer).load(std::memory_order_relaxed) != self) {
            state.store(kFyxAnswerAsked, std::memory_order_release);
            continue;
        }
        return &answer;
    }
    return nullptr;
}

void FyxAnswerSignalHandler(int signal, siginfo_t* info, void* context) {
    // The signal may arrive between a failed call and the reading of its errno, so the interrupted
    // code must find the value unchanged.
    const int savedErrno = errno;
    FyxThreadAnswer* answer = FyxClaimAskedSlot(static_cast<long>(syscall(SYS_gettid)));
    if (answer != nullptr) {
        const auto* stopped = static_cast<const ucontext_t*>(context);
        // Registers and frames are complete before the state becomes given; the exchange below
        // publishes them to the asker.
        answer->registers = stopped->uc_mcontext;
        answer->frameCount = FyxWalkStack(stopped, true, answer->frames);
        std::atomic_ref<int> state = FyxAnswerStateOf(*answer);
        int expected = kFyxAnswerWalking;
        // A failure means the state was changed to withdrawn during the walk. Nobody will fetch
        // this answer, so the thread itself frees the slot.
        if (!state.compare_exchange_strong(expected, kFyxAnswerGiven, std::memory_order_acq_rel)) {
            state.store(kFyxAnswerFree, std::memory_order_release);
        }
        // The count goes up before the wake-up call. An asker about to sleep then finds a value
        // other than the one it read and does not miss the answer.
        std::atomic_ref<int>(g_fyxAnswerWord).fetch_add(1, std::memory_order_release);
        syscall(SYS_futex, &g_fyxAnswerWord, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
    } else if ((g_fyxAnswerPrevious.sa_flags & SA_SIGINFO) != 0) {
        // Not asked by us: the signal belongs to whoever had it before.
        if (g_fyxAnswerPrevious.sa_sigaction != nullptr) {
            g_fyxAnswerPrevious.sa_sigaction(signal, info, context);
        }
    } else if (g_fyxAnswerPrevious.sa_handler != SIG_DFL && g_fyxAnswerPrevious.sa_handler != SIG_IGN) {
        g_fyxAnswerPrevious.sa_handler(signal);
    }
    errno = savedErrno;
}

// Once per process: the slots and the signal's handler, which stays (a late answer must never meet the
// signal's default action, which ends the process).
void FyxPrepareThreadAnswers() {
    if (g_fyxAnswersReady) {
        return;
    }
    // Zeroed memory makes every slot free, as kFyxAnswerFree is the first enumerator and so 0.
    g_fyxAnswers = static_cast<FyxThreadAnswer*>(std::calloc(kFyxMaxThreads, sizeof(FyxThreadAnswer)));
    if (g_fyxAnswers == nullptr) {
        return;
    }
    g_fyxAnswerSignal = SIGRTMIN + 3;
    struct sigaction action {};
    action.sa_sigaction = &FyxAnswerSignalHandler;
    sigemptyset(&action.sa_mask);
    // On the thread's alternate stack, where it has one: a thread stopped near the end of its own stack
    // still has room for the walk.
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
    // Without the handler, asking would strike the signal's old action. The slots are given back
    // and the ready flag stays false, so reports then lack the stacks of other threads.
    if (sigaction(g_fyxAnswerSignal, &action, &g_fyxAnswerPrevious) != 0) {
        std::free(g_fyxAnswers);
        g_fyxAnswers = nullptr;
        return;
    }
    g_fyxAnswersReady = true;
}

// Asks each listed thread but the calling one for its registers and stack, and waits at most
// kFyxAnswerWaitMs for all of them. Each answer waits in its slot for FyxTakeAnswer.
void FyxAskThreads(const long* tids, int count) {
    if (!g_fyxAnswersReady) {
        return;
    }
    const long self = static_cast<long>(syscall(SYS_gettid));
    const long pid = static_cast<long>(getpid());
    // Indices of the slots asked in this call, so that the wait and the withdrawal leave slots
    // from other calls alone.
    int asked[kFyxMaxThreads];
    int askedCount = 0;
    int next = 0;
    for (int i = 0; i < count; ++i) {
        // The caller reads its own registers without a signal, and it would have to wait for
        // itself here.
        if (tids[i] == self) {
            continue;
        }
        // A slot whose late thread is still walking stays taken.
        int expected = kFyxAnswerFree;
        while (next < kFyxMaxThreads &&
               !FyxAnswerStateOf(g_fyxAnswers[next])
                    .compare_exchange_strong(expected, kFyxAnswerClaimed, std::memory_order_acq_rel)) {
            // A failed exchange stores the state it found in expected. Unless reset, the next
            // comparison would look for that state instead of a free slot.
            expected = kFyxAnswerFree;
            ++next;
        }
        // No free slot is left, so the remaining threads are not asked and will have no frames.
        if (next == kFyxMaxThreads) {
            break;
        }
        FyxThreadAnswer& answer = g_fyxAnswers[next];
        // The id and the cleared count must be in place before the state becomes asked, because
        // from then on the signalled thread may use the slot.
        FyxAnswerTidOf(answer).store(tids[i], std::memory_order_relaxed);
        answer.frameCount = 0;
        FyxAnswerStateOf(answer).store(kFyxAnswerAsked, std::memory_order_release);
        // Names process and thread together, so a thread id that meanwhile belongs to another
        // process gets no signal.
        if (syscall(SYS_tgkill, pid, tids[i], g_fyxAnswerSignal) != 0) {
            // Ended meanwhile: the slot serves the next thread.
            FyxAnswerStateOf(answer).store(kFyxAnswerFree, std::memory_order_release);
            continue;
        }
        asked[askedCount++] = next++;
    }
    const long deadline = FyxMonotonicMs() + kFyxAnswerWaitMs;
    for (;;) {
        // Read before the states are checked. An answer that comes after the check changes the
        // word, so the futex call returns at once; reading the word later could sleep through the
        // last answer.
        const int seen = std::atomic_ref<int>(g_fyxAnswerWord).load(std::memory_order_acquire);
        bool waiting = false;
        for (int k = 0; k < askedCount && !waiting; ++k) {
            const int state = FyxAnswerStateOf(g_fyxAnswers[asked[k]]).load(std::memory_order_acquire);
            waiting = state == kFyxAnswerAsked || state == kFyxAnswerWalking;
        }
        const long left = deadline - FyxMonotonicMs();
        if (!waiting || left <= 0) {
            break;
        }
        // The futex takes a relative time, worked out again in each round: 250 ms left become 0
        // seconds and 250000000 nanoseconds.
        timespec span{left / 1000, (left % 1000) * 1000000};
        syscall(SYS_futex, &g_fyxAnswerWord, FUTEX_WAIT_PRIVATE, seen, &span, nullptr, 0);
    }
    // Closes what is still open. An asked slot is freed, so a late thread finds nothing; a slot
    // being walked is marked withdrawn and freed by its thread. A given one fits neither exchange
    // and waits for FyxTakeAnswer.
    for (int k = 0; k < askedCount; ++k) {
        std::atomic_ref<int> state = FyxAnswerStateOf(g_fyxAnswers[asked[k]]);
        int expected = kFyxAnswerAsked;
        if (!state.compare_exchange_strong(expected, kFyxAnswerFree, std::memory_order_acq_rel)) {
            expected = kFyxAnswerWalking;
            state.compare_exchange_strong(expected, kFyxAnswerWithdrawn, std::memory_order_acq_rel);
        }
    }
}

// The answer the thread gave to the last ask: its registers and frames into `registers` and `frames` (either
// may be null), and the slot freed. The number of frames; -1 when it gave none.
int FyxTakeAnswer(long tid, mcontext_t* registers, uint64_t* frames) {
    if (!g_fyxAnswersReady) {
        return -1;
    }
    for (int i = 0; i < kFyxMaxThreads; ++i) {
        FyxThreadAnswer& answer = g_fyxAnswers[i];
        if (!FyxSlotIs(answer, kFyxAnswerGiven, tid)) {
            continue;
        }
        // Copied before the slot is freed, since from then on another ask may overwrite it.
        if (registers != nullptr) {
            *registers = answer.registers;
        }
        if (frames != nullptr) {
            std::memcpy(frames, answer.frames, sizeof(uint64_t) * static_cast<size_t>(answer.frameCount));
        }
        // Read before the release for the same reason. 0 is a real answer without frames, distinct
        // from the -1 for none.
        const int count = answer.frameCount;
        FyxAnswerStateOf(answer).store(kFyxAnswerFree, std::memory_order_release);
        return count;
    }
    return -1;
}

} // namespace

// Belongs in normal running, because it allocates, lists images and opens files. It can be called
// again: existing buffers, slots and an open file stay as they are, while the model's texts are
// copied anew. The result says only whether the capture file is open, not whether every other part
// succeeded.
bool FyxCrashReportWriter::Prepare() {
    if (g_fyxReport == nullptr) {
        // Kept for the process: the handler must find them whatever happens to the heap.
        g_fyxReport = static_cast<char*>(std::calloc(kReportBytes, 1));
        g_fyxAttach = static_cast<char*>(std::calloc(kAttachBytes, 1));
        // The list may have been made by an earlier listing, which it keeps.
        if (g_fyxImages == nullptr) {
            // Done before ensureImageInfos, which fills this table.
            g_fyxImages = static_cast<ImageInfo*>(std::calloc(kFyxMaxImages, sizeof(ImageInfo)));
        }
        // A text attached before the buffer existed.
        const std::string& attachLog = FyxCrashHandler::sharedInstance().attachLog;
        SetCrashAttachLog(attachLog.data(), attachLog.size());
    }
    ensureImageInfos();
    FyxPrepareThreadAnswers();
    RefreshModelTexts();
    if (g_fyxCaptureFd < 0) {
        // A crash the last run left is saved before its file is reused.
        FyxCrashHandler::sharedInstance().recoverCapturedCrash();
        const std::string path =
            FyxFilePersistHandler::sharedInstance().folderPath() + "/" + FyxCrashHandler::kCaptureFileName;
        std::snprintf(g_fyxCapturePath, sizeof g_fyxCapturePath, "%s", path.c_str());
        // Truncates whatever the file held, which is why the recovery must come first. The
        // descriptor stays open so that the handler has no path to build, and it is not inherited
        // by a program started with exec.
        g_fyxCaptureFd = open(g_fyxCapturePath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
    return g_fyxCaptureFd >= 0;
}

void FyxCrashReportWriter::Release() {
    if (g_fyxCaptureFd >= 0) {
        close(g_fyxCaptureFd);
        g_fyxCaptureFd = -1;
        // Nothing was captured: no file stays behind.
        int fd = open(g_fyxCapturePath, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char byte = 0;
            // A result of 0 means end of file at the first byte. A failed read gives -1, and the
            // file is then kept. The file was opened again because the capture descriptor could
            // only write.
            const bool empty = read(fd, &byte, 1) == 0;
            close(fd);
            if (empty) {
                unlink(g_fyxCapturePath);
            }
        }
    }
}

// Copies the model into the fixed texts the handler reads. It uses strings and the time zone
// database, so it must run outside the handler, and a report shows the values of the last call,
// not of the moment of the crash.
void FyxCrashReportWriter::RefreshModelTexts() {
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    FyxReportModelTexts& t = g_fyxReportTexts;
    // An empty process name shows that the model lacks the process details; all four are filled in
    // together, so later calls skip the queries.
    if (model.processName().empty()) {
        model.setProcessName(FyxDeviceUtil::getProcessName());
        model.setParentProcName(FyxDeviceUtil::getParentProcessName());
        model.setProcessId(FyxDeviceUtil::getProcessId());
        model.setParentProcId(FyxDeviceUtil::getParentProcessId());
    }
    FyxCopyText(t.hardwareModel, sizeof t.hardwareModel, model.hardwareModel());
    FyxCopyText(t.processName, sizeof t.processName, model.processName());
    t.processId = static_cast<long>(model.processId());
    FyxCopyText(t.parentProcName, sizeof t.parentProcName, model.parentProcName());
    t.parentProcId = static_cast<long>(model.parentProcId());
    FyxCopyText(t.bundleId, sizeof t.bundleId, model.bundleId());
    FyxCopyText(t.appVersion, sizeof t.appVersion, model.appVersion());
    FyxCopyText(t.osVer, sizeof t.osVer, model.osVer());
    FyxCopyText(t.deviceName, sizeof t.deviceName, model.deviceName());
    FyxCopyText(t.hardwareOs, sizeof t.hardwareOs, model.hardwareOs());
    FyxCopyText(t.appVerbuild, sizeof t.appVerbuild, model.appVerbuild());
    FyxCopyText(t.sdkId, sizeof t.sdkId, model.sdkId());
    FyxCopyText(t.sdkVersion, sizeof t.sdkVersion, model.sdkVersion());
    FyxCopyText(t.userid, sizeof t.userid, model.userid());
    FyxCopyText(t.guid, sizeof t.guid, model.guid());
    FyxCopyText(t.apn, sizeof t.apn, model.apn());
    t.hasApn = !model.apn().empty();
    // The key's line is printed unconditionally, so a missing key gets a word in place of an empty
    // text.
    FyxCopyText(t.appId, sizeof t.appId, model.appId().empty() ? "nil" : model.appId());
    FyxTimeText(t.startTime, sizeof t.startTime, model.startTime());
    FyxTimeText(t.backGroundTime, sizeof t.backGroundTime, model.backGroundTime());
    FyxTimeText(t.resumeTime, sizeof t.resumeTime, model.resumeTime());
    FyxTimeText(t.serverInitTime, sizeof t.serverInitTime, model.serverInitTime());
    t.startTimeMs = model.startTime();
    t.lastRecordTimeMs = model.lastRecordTime();
    t.serverTimeDelta = model.serverTimeDelta();
    const time_t now = static_cast<time_t>(Platform::WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    // Taken here because localtime_r may lock and read zone data, which the handler must not wait
    // for. FyxDateLine then needs nothing but arithmetic.
    t.zoneOffsetSeconds = local.tm_gmtoff;
}

// The names lead either to static texts or into the caller's buffer, which must have 30 bytes and
// outlive them. Both halves first receive the plain numbers, and a table match replaces the
// pointer. SIGABRT with code -6 gives "SIGABRT" and "-6", the second from the buffer.
void FyxCrashReportWriter::getSignalAndCodeName(int signal, int code, char* buffer, const char** signalName,
                                                const char** codeName) {
    // 15 bytes hold any int: the longest, -2147483648, has 11 characters and a closing zero.
    FyxSafeFormat(buffer, 15, "%d", signal);
    FyxSafeFormat(buffer + 15, 15, "%d", code);
    *signalName = buffer;
    *codeName = buffer + 15;
    // This host's numbering (SIGBUS is 7 here).
    static const struct {
        int number;
        const char* name;
    } signals[] = {
        {SIGHUP, "SIGHUP"},       {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"},   {SIGILL, "SIGILL"},
        {SIGTRAP, "SIGTRAP"},     {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"},     {SIGFPE, "SIGFPE"},
        {SIGKILL, "SIGKILL"},     {SIGUSR1, "SIGUSR1"}, {SIGSEGV, "SIGSEGV"},   {SIGUSR2, "SIGUSR2"},
        {SIGPIPE, "SIGPIPE"},     {SIGALRM, "SIGALRM"}, {SIGTERM, "SIGTERM"},   {SIGCHLD, "SIGCHLD"},
        {SIGCONT, "SIGCONT"},     {SIGSTOP, "SIGSTOP"}, {SIGTSTP, "SIGTSTP"},   {SIGTTIN, "SIGTTIN"},
        {SIGTTOU, "SIGTTOU"},     {SIGURG, "SIGURG"},   {SIGXCPU, "SIGXCPU"},   {SIGXFSZ, "SIGXFSZ"},
        {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"}, {SIGWINCH, "SIGWINCH"}, {SIGIO, "SIGIO"},
        {SIGSYS, "SIGSYS"},
    };
    // Code 0 (a signal sent rather than raised by a fault) has a name of its own for four signals.
    static const struct {
        int signal;
        int code;
        const char* name;
    } codes[] = {
        {SIGILL, 0, "ILL_NOOP"},
        {SIGFPE, 0, "FPE_NOOP"},
        {SIGSEGV, 0, "SEGV_NOOP"},
        {SIGBUS, 0, "BUS_NOOP"},
        {SIGILL, ILL_ILLOPC, "ILL_ILLOPC"},
        {SIGILL, ILL_ILLOPN, "ILL_ILLOPN"},
        {SIGILL, ILL_ILLADR, "ILL_ILLADR"},
        {SIGILL, ILL_ILLTRP, "ILL_ILLTRP"},
        {SIGILL, ILL_PRVOPC, "ILL_PRVOPC"},
        {SIGILL, ILL_PRVREG, "ILL_PRVREG"},
        {SIGILL, ILL_COPROC, "ILL_COPROC"},
        {SIGILL, ILL_BADSTK, "ILL_BADSTK"},
        {SIGFPE, FPE_INTDIV, "FPE_INTDIV"},
        {SIGFPE, FPE_INTOVF, "FPE_INTOVF"},
        {SIGFPE, FPE_FLTDIV, "FPE_FLTDIV"},
        {SIGFPE, FPE_FLTOVF, "FPE_FLTOVF"},
        {SIGFPE, FPE_FLTUND, "FPE_FLTUND"},
        {SIGFPE, FPE_FLTRES, "FPE_FLTRES"},
        {SIGFPE, FPE_FLTINV, "FPE_FLTINV"},
        {SIGFPE, FPE_FLTSUB, "FPE_FLTSUB"},
        {SIGSEGV, SEGV_MAPERR, "SEGV_MAPERR"},
        {SIGSEGV, SEGV_ACCERR, "SEGV_ACCERR"},
        {SIGBUS, BUS_ADRALN, "BUS_ADRALN"},
        {SIGBUS, BUS_ADRERR, "BUS_ADRERR"},
        {SIGBUS, BUS_OBJERR, "BUS_OBJERR"},
        {SIGTRAP, TRAP_BRKPT, "TRAP_BRKPT"},
        {SIGTRAP, TRAP_TRACE, "TRAP_TRACE"},
    };
    for (const auto& entry : signals) {
        if (entry.number == signal) {
            *signalName = entry.name;
            break;
        }
    }
    // Signal and code must both match, because the numbers repeat from signal to signal:
    // ILL_ILLOPC, FPE_INTDIV and SEGV_MAPERR are all 1.
    for (const auto& entry : codes) {
        if (entry.signal == signal && entry.code == code) {
            *codeName = entry.name;
            break;
        }
    }
}

// Writes 33 bytes: two digits for each of the 16, high half first, and the closing zero. The byte
// 0xa7 becomes "a7".
void FyxCrashReportWriter::hexUUID(const unsigned char* uuid, char* out) {
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        out[i * 2] = digits[uuid[i] >> 4];
        out[i * 2 + 1] = digits[uuid[i] & 15];
    }
    out[32] = '\0';
}

// Lists the images from scratch. It is meant for normal running, since the loader holds a lock
// during the listing. A library loaded afterwards is absent until this is called again, and frames
// in it are left out of reports.
void FyxCrashReportWriter::loadImageInfos() {
    if (g_fyxImages == nullptr) {
        g_fyxImages = static_cast<ImageInfo*>(std::calloc(kFyxMaxImages, sizeof(ImageInfo)));
    }
    const ssize_t n = readlink("/proc/self/exe", g_fyxExePath, sizeof g_fyxExePath - 1);
    // readlink adds no closing zero, hence the byte kept free above. On failure the path becomes
    // empty.
    g_fyxExePath[n > 0 ? n : 0] = '\0';
    // FyxCollectImage appends at this index, so it must be 0 before the listing starts.
    g_fyxImageCount = 0;
    dl_iterate_phdr(&FyxCollectImage, nullptr);
    g_fyxImagesLoaded = true;
    g_fyxImagesForTesting = false;
}

// Lists once and keeps the result, including a list set by SetImagesForTesting.
void FyxCrashReportWriter::ensureImageInfos() {
    if (!g_fyxImagesLoaded) {
        loadImageInfos();
    }
}

int FyxCrashReportWriter::ImageCount() {
    return g_fyxImageCount;
}

const FyxCrashReportWriter::ImageInfo* FyxCrashReportWriter::ImageAt(int index) {
    // The pointer leads into the shared table, so its contents change when the images are listed
    // again.
    return index >= 0 && index < g_fyxImageCount ? &g_fyxImages[index] : nullptr;
}

void FyxCrashReportWriter::SetImagesForTesting(const ImageInfo* images, int count) {
    if (g_fyxImages == nullptr) {
        g_fyxImages = static_cast<ImageInfo*>(std::calloc(kFyxMaxImages, sizeof(ImageInfo)));
    }
    // A count outside the table's range is brought to 0 or to the maximum, so the copy below
    // cannot run past the end.
    g_fyxImageCount = std::clamp(count, 0, kFyxMaxImages);
    g_fyxImagesForTesting = true;
    std::copy_n(images, g_fyxImageCount, g_fyxImages);
    for (int i = 0; i < g_fyxImageCount; ++i) {
        // A name pointing into its own path points into the copy's.
        const char* name = images[i].name;
        if (name >= images[i].path && name < images[i].path + sizeof images[i].path) {
            // Keeps the same distance from the path's start: in "/usr/lib/x.so" the name begins at
            // 9, so it points to character 9 of the copy.
            g_fyxImages[i].name = g_fyxImages[i].path + (name - images[i].path);
        }
    }
    g_fyxImagesLoaded = true;
}

std::shared_ptr<std::vector<std::shared_ptr<FyxAppInfo>>>
FyxCrashReportWriter::appInfosForImageNames(const std::vector<std::string>* names) {
    if (names == nullptr || names->empty()) {
        return nullptr;
    }
    auto infos = std::make_shared<std::vector<std::shared_ptr<FyxAppInfo>>>();
    // The result follows the order of the image list, not of the names asked for. A name given
    // twice yields no double entry, while two images that share a name are both returned.
    for (int i = 0; i < g_fyxImageCount; ++i) {
        const ImageInfo& image = g_fyxImages[i];
        if (std::find(names->begin(), names->end(), image.name) == names->end()) {
            continue;
        }
        auto info = std::make_shared<FyxAppInfo>();
        info->processName = image.name;
        char uuid[33];
        hexUUID(image.uuid, uuid);
        info->processUUID = uuid;
        char base[32];
        // Pads with spaces to 10 characters: 0x400000 has 8 and gets two spaces in front.
        std::snprintf(base, sizeof base, "%#10llx", static_cast<unsigned long long>(image.header));
        info->processBaseAddr = base;
        info->cpuArchVersion = image.arch;
        infos->push_back(std::move(info));
    }
    // Callers get null when nothing matched and so do not meet an empty list.
    return infos->empty() ? nullptr : infos;
}

// Searches the whole list and keeps the last match, so the later image wins where two ranges share
// an address. Null means the address belongs to no listed image.
const FyxCrashReportWriter::ImageInfo* FyxCrashReportWriter::FindImage(uint64_t address) {
    const ImageInfo* found = nullptr;
    for (int i = 0; i < g_fyxImageCount; ++i) {
        const ImageInfo& image = g_fyxImages[i];
        if (image.header <= address && address <= image.header + image.textSize) {
            found = &image;
        }
    }
    return found;
}

// Fills a context with the registers of any thread of this process. For the calling thread the
// library records them; another one is asked by signal, which can take up to kFyxAnswerWaitMs, and
// then just the machine registers are set and the rest is zero.
bool FyxCrashReportWriter::getThreadState(long tid, ucontext_t* context) {
    if (context == nullptr) {
        return false;
    }
    if (tid == syscall(SYS_gettid)) {
        return getcontext(context) == 0;
    }
    std::memset(context, 0, sizeof *context);
    FyxAskThreads(&tid, 1);
    // Even an answer without frames brings valid registers, so 0 counts as success and only -1 as
    // failure.
    return FyxTakeAnswer(tid, &context->uc_mcontext, nullptr) >= 0;
}

int FyxCrashReportWriter::backtraceThread(const ucontext_t* context, long tid, uint64_t* buffer,
                                          bool suspend) {
    // A given context decides alone, and tid is not looked at. It must come from a signal, since
    // its first address is treated as the point where the thread stopped.
    if (context != nullptr) {
        return FyxWalkStack(context, true, buffer);
    }
    if (tid != syscall(SYS_gettid)) {
        // Another thread walks its own stack when asked: now, or with the caller's earlier ask of all
        // threads.
        if (suspend) {
            FyxAskThreads(&tid, 1);
        }
        // A thread that gave no answer reports -1, which becomes 0 frames here. The answer is used
        // up: a second call without a new ask finds none.
        return std::max(FyxTakeAnswer(tid, nullptr, buffer), 0);
    }
    ucontext_t own{};
    if (!getThreadState(tid, &own)) {
        return 0;
    }
    // The context comes from getcontext and not from a signal, so the first address is an ordinary
    // one.
    return FyxWalkStack(&own, false, buffer);
}

// Moves the instruction pointer in the saved registers. When they are a signal's context, the
// thread resumes at the new address once the handler returns.
void FyxCrashReportWriter::advanceContextPC(ucontext_t* context, int32_t bytes) {
    if (context == nullptr) {
        return;
    }
#if defined(__x86_64__)
    context->uc_mcontext.gregs[REG_RIP] += bytes;
#elif defined(__aarch64__)
    // Widened as a signed number first, so that -4 moves back by 4 and does not become a large
    // positive value.
    context->uc_mcontext.pc += static_cast<uint64_t>(static_cast<int64_t>(bytes));
#else
    (void)bytes;
#endif
}

// Writes "name + offset" into the buffer, which must have at least 100 bytes; an empty text means
// that nothing was found. It scans the image's symbol table from end to end, so it needs no lock
// and no allocation.
void FyxCrashReportWriter::symbolicateAddress(uint64_t address, char* buffer) {
    std::memset(buffer, 0, 100);
    const ImageInfo* image = FindImage(address);
    if (image == nullptr || image->symbols == nullptr) {
        return;
    }
    // As the loader's own lookup: the defined symbol that holds the address (or starts at it, when it has no
    // size), the one starting last when several do.
    const auto* symbols = static_cast<const ElfW(Sym)*>(image->symbols);
    const ElfW(Sym)* match = nullptr;
    for (uint32_t i = 0; i < image->symbolCount; ++i) {
        const ElfW(Sym)& symbol = symbols[i];
        // Left out are thread-local symbols, whose value is an offset and not an address, imports
        // defined elsewhere, entries without an address, and names outside the string table.
        if ((symbol.st_info & 0xf) == STT_TLS || symbol.st_shndx == SHN_UNDEF || symbol.st_value == 0 ||
            symbol.st_name >= image->namesSize) {
            continue;
        }
        const uint64_t start = image->bias + symbol.st_value;
        // A symbol at 0x1000 of size 0x20 holds 0x1000 to 0x101f. One without a size matches at
        // its start alone.
        const bool holds = address >= start &&
                           ((symbol.st_size == 0 && address == start) || address < start + symbol.st_size);
        if (holds && (match == nullptr || match->st_value < symbol.st_value)) {
            match = &symbol;
        }
    }
    if (match == nullptr) {
        return;
    }
    const char* name = image->names + match->st_name;
    // At most 98 characters are written. A name of that length or more fills them all, and the
    // offset is lost.
    FyxSafeFormat(buffer, 99, "%s + %d", name,
                  static_cast<int32_t>(address - (image->bias + match->st_value)));
}

bool FyxCrashReportWriter::InCrash() {
    return g_fyxInCrash.load();
}

void FyxCrashReportWriter::SetCrashAttachLog(const char* text, std::size_t length) {
    if (g_fyxAttach == nullptr) {
        // The text is dropped while there is no buffer; Prepare hands in the attached text again
        // once it exists.
        return;
    }
    // No closing zero is stored, so the whole buffer can hold text and readers must use the
    // length.
    const size_t n = length < kAttachBytes ? length : kAttachBytes;
    std::memcpy(g_fyxAttach, text, n);
    g_fyxAttachLength = n;
}

// To be called before writeCrashReport, which then prints the type as "type(SIGABRT)" and the
// reason in place of the code name. The note stays in force until ResetInstance.
void FyxCrashReportWriter::NoteException(const char* type, const char* reason) {
    std::snprintf(g_fyxExceptionType, sizeof g_fyxExceptionType, "%s", type);
    std::snprintf(g_fyxExceptionReason, sizeof g_fyxExceptionReason, "%s", reason);
    g_fyxHasException = true;
}

// The attached text is a record of its own under XL and not part of the report's text. An empty
// one leaves no record.
void FyxCrashReportWriter::WriteAttachLog() {
    const size_t length = g_fyxAttachLength.load();
    if (length > 0) {
        FyxCaptureRecord("XL", g_fyxAttach, length);
    }
}

bool FyxCrashReportWriter::writeCrashReport(const ucontext_t* context, int signal, const siginfo_t* info) {
    // Set before the buffer is checked, so InCrash is true even when no report can be written.
    g_fyxInCrash = true;
    if (g_fyxReport == nullptr) {
        return false;
    }
    // Starts empty, so that a second report in the same process carries neither text nor names
    // over from the first.
    g_fyxReportLength = 0;
    g_fyxReport[0] = '\0';
    g_fyxAllNames.count = 0;
    g_fyxCrashNames.count = 0;
    const FyxReportModelTexts& t = g_fyxReportTexts;
    timeval now{};
    gettimeofday(&now, nullptr);
    const int64_t nowMs = static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
    FyxNetworkUtil::setDisAbled();

    char names[30];
    const char* signalName = nullptr;
    const char* codeName = nullptr;
    // Without signal details the code counts as 0, and the address below as 0 too.
    getSignalAndCodeName(signal, info != nullptr ? info->si_code : 0, names, &signalName, &codeName);
    char type[320];
    if (g_fyxHasException) {
        FyxSafeFormat(type, sizeof type, "%s(%s)", g_fyxExceptionType, signalName);
    } else {
        FyxSafeFormat(type, sizeof type, "%s", signalName);
    }
    const char* error = g_fyxHasException ? g_fyxExceptionReason : codeName;
    char address[32];
    FyxSafeFormat(
        address, sizeof address, "%#018llx",
        static_cast<unsigned long long>(info != nullptr ? reinterpret_cast<uintptr_t>(info->si_addr) : 0));
    const long crashedTid = syscall(SYS_gettid);

    char numbers[64];
    FyxSafeFormat(numbers, sizeof numbers, "%lld", static_cast<long long>(nowMs));
    // A record goes to the file as soon as its value is known, so if a later step faults, those
    // already written remain. The most important ones therefore come first.
    FyxCaptureText("TM", numbers);
    FyxCaptureText("HD", "Sig Handler");
    FyxCaptureText("TY", type);
    FyxCaptureText("ER", error);
    FyxCaptureText("AD", address);
    FyxSafeFormat(numbers, sizeof numbers, "%ld", crashedTid);
    FyxCaptureText("CT", numbers);
    if (g_fyxHasException) {
        FyxCaptureText("EX", g_fyxExceptionType);
    }

    // Header.
    FyxTextLine("Handler:", "Sig Handler");
    FyxTextLine("\nHardware Model: ", t.hardwareModel);
    FyxReportFormat("Process: %s [%lu]", t.processName, static_cast<unsigned long>(t.processId));
    FyxReportFormat("Path: %s", g_fyxExePath);
    FyxTextLine("Identifier: ", t.bundleId);
    FyxTextLine("Version: ", t.appVersion);
    FyxReportFormat("Code Type: %s", "X86-64 (Native)");
    // The format's own line break and the one added by FyxReportFormat leave a blank line after
    // the parent process.
    FyxReportFormat("Parent Process: %s [%lu]\n", t.parentProcName,
                    static_cast<unsigned long>(t.parentProcId));
    FyxDateLine(nowMs);
    FyxTextLine("OS Version: iPhone OS ", t.osVer);
    FyxTextLine("Device Name: ", t.deviceName);
    FyxReportAppend("Report Version: 104");
    FyxTextLine("Hardware OS: ", t.hardwareOs);
    if (t.startTime[0] != '\0') {
        FyxTextLine("\nSDK start time: ", t.startTime);
    }
    if (t.backGroundTime[0] != '\0') {
        FyxTextLine("SDK enter background time: ", t.backGroundTime);
    }
    if (t.resumeTime[0] != '\0') {
        FyxTextLine("SDK resume time: ", t.resumeTime);
    }
    if (t.serverInitTime[0] != '\0') {
        FyxTextLine("SDK serverInit time: ", t.serverInitTime);
    }
    if (t.serverTimeDelta != 0) {
        FyxReportFormat("SDK server time delta: %lli s", static_cast<long long>(t.serverTimeDelta / 1000));
    }
    // The time since the last recorded moment, or since the start when there is none.
    FyxReportFormat(
        "last record time delta : %lli ms",
        static_cast<long long>(nowMs - (t.lastRecordTimeMs >= 1 ? t.lastRecordTimeMs : t.startTimeMs)));
    // An identifier the model has no value for gets no line.
    const struct {
        const char* label;
        const char* value;
    } identifiers[] = {{"KVR Unique Identifier: ", t.appVerbuild},
                       {"KVR SDK Identifier: ", t.sdkId},
                       {"KVR SDK Version: ", t.sdkVersion},
                       {"KVR Registed Uin : ", t.userid},
                       {"KVR GUID: ", t.guid}};
    for (const auto& identifier : identifiers) {
        if (identifier.value[0] != '\0') {
            FyxTextLine(identifier.label, identifier.value);
        }
    }
    if (t.hasApn) {
        FyxTextLine("Network Type: ", t.apn);
    }
    FyxTextLine("KVR APP KEY: ", t.appId);
    FyxReportFormat("\nException Type: %s", type);
    FyxReportFormat("Exception Codes: %s at %s", error, address);

    // Threads, in the kernel's order; the crashed one matches by equal id only.
    char taskBuffer[4096];
    long tids[kFyxMaxThreads];
    int tidCount = 0;
    // Read with plain system calls, since the library's directory functions allocate memory and
    // the crashed thread may hold the heap's lock.
    const int taskFd = open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (taskFd >= 0) {
        for (;;) {
            const long n = syscall(SYS_getdents64, taskFd, taskBuffer, sizeof taskBuffer);
            if (n <= 0) {
                break;
            }
            for (long at = 0; at < n;) {
                // The layout in which the kernel returns directory entries; the fields must keep
                // this order and these sizes.
                struct FyxDirent {
                    uint64_t ino;
                    int64_t off;
                    unsigned short reclen;
                    unsigned char type;
                    char name[1];
                };
                const auto* entry = reinterpret_cast<const FyxDirent*>(taskBuffer + at);
                // The test for a digit passes over "." and "..". Threads beyond kFyxMaxThreads are
                // left out of the report.
                if (entry->name[0] >= '0' && entry->name[0] <= '9' && tidCount < kFyxMaxThreads) {
                    long tid = 0;
                    for (const char* digit = entry->name; *digit >= '0' && *digit <= '9'; ++digit) {
                        tid = tid * 10 + (*digit - '0');
                    }
                    tids[tidCount++] = tid;
                }
                // Entries differ in length, so each one tells how far away the next is.
                at += entry->reclen;
            }
        }
        close(taskFd);
    }
    // Stays -1 when the crashed thread is not in the list; then no thread is marked as crashed.
    int crashed = -1;
    for (int i = 0; i < tidCount; ++i) {
        if (tids[i] == crashedTid) {
            crashed = i;
            break;
        }
    }
    FyxSafeFormat(numbers, sizeof numbers, "%d", crashed);
    FyxCaptureText("TH", numbers);
    FyxReportFormat("Crashed Thread: %d", crashed);
    // All at once, so that threads that cannot answer cost one wait together.
    FyxAskThreads(tids, tidCount);
    // Set when the crash happened inside the object runtime (a message to a freed or bad object).
    bool objectProbe = false;
    for (int i = 0; i < tidCount; ++i) {
        char path[64];
        FyxSafeFormat(path, sizeof path, "/proc/self/task/%ld/comm", tids[i]);
        char name[64] = {};
        // A thread that has ended meanwhile has no such file. Its name stays empty and it gets a
        // heading without one.
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            const ssize_t n = read(fd, name, sizeof name - 1);
            close(fd);
            name[n > 0 ? n : 0] = '\0';
            if (char* newline = std::strchr(name, '\n')) {
                *newline = '\0';
            }
        }
        if (name[0] != '\0') {
            FyxReportFormat("\nThread %d Name : %s", i, name);
        } else {
            FyxReportAppend("\n", false);
        }
        FyxReportFormat("Thread %d%s:", i, i == crashed ? " Crashed" : "");
        // The crashed thread is walked from the signal's context, every other from its answer.
        uint64_t frames[kMaxFrames] = {};
        // The last argument is false because every thread was asked above; asking again would cost
        // a wait for each silent thread.
        const int count = backtraceThread(i == crashed ? context : nullptr, tids[i], frames, false);
        for (int frame = 0; frame < count && frames[frame] != 0; ++frame) {
            const uint64_t ip = frames[frame];
            const ImageInfo* image = FindImage(ip);
            if (image == nullptr) {
                char warning[96];
                FyxSafeFormat(warning, sizeof warning, "FYX_WARN: back address %#llx not found!!!!!",
                              static_cast<unsigned long long>(ip));
                FyxWriterLog(warning);
                // The frame is skipped but its number is used up: if address 1 has no image, the
                // report shows frames 0 and 2.
                continue;
            }
            if (i == crashed && frame == 0 && std::strncmp(image->name, "libobjc.", 8) == 0) {
                objectProbe = true;
            }
            char line[256];
            FyxFrameLine(line, sizeof line, frame, *image, ip, false);
            FyxReportAppend(line);
            if (g_fyxAllNames.Add(image->name)) {
                FyxCaptureText("AS", image->name);
            }
            // The crashed thread's frames are also stored one by one: the image's name at its
            // first appearance, then offset and printed line for each frame, in this order. With a
            // noted exception these records are left out.
            if (i == crashed && !g_fyxHasException) {
                if (g_fyxCrashNames.Add(image->name)) {
                    FyxCaptureText("KS", image->name);
                }
                FyxSafeFormat(numbers, sizeof numbers, "%" PRIu64, ip - image->header);
                FyxCaptureText("OF", numbers);
                FyxCaptureText("ST", line);
            }
        }
    }

    // Registers of the crashed thread.
    FyxReportFormat("\nThread %u crashed with X86-64 Thread State:", static_cast<unsigned>(crashed));
#if defined(__x86_64__)
    // Without a context the heading above stands alone, as there are no registers to print.
    if (context != nullptr) {
        const greg_t* r = context->uc_mcontext.gregs;
        auto u = [r](int index) { return static_cast<unsigned long long>(r[index]); };
        FyxReportFormat("    rax: %#018llx    rbx: %#018llx    rcx: %#018llx    rdx: %#018llx", u(REG_RAX),
                        u(REG_RBX), u(REG_RCX), u(REG_RDX));
        FyxReportFormat("    rdi: %#018llx    rsi: %#018llx    rbp: %#018llx    rsp: %#018llx", u(REG_RDI),
                        u(REG_RSI), u(REG_RBP), u(REG_RSP));
        FyxReportFormat("     r8: %#018llx     r9: %#018llx    r10: %#018llx    r11: %#018llx", u(REG_R8),
                        u(REG_R9), u(REG_R10), u(REG_R11));
        FyxReportFormat("    r12: %#018llx    r13: %#018llx    r14: %#018llx    r15: %#018llx", u(REG_R12),
                        u(REG_R13), u(REG_R14), u(REG_R15));
        FyxReportFormat("    rip: %#018llx    rflags: %#010llx\n ", u(REG_RIP), u(REG_EFL));
    }
#endif

    // The receiver's class and the selector of a crashed message send, read without faulting.
    uint64_t receiver = 0;
    uint64_t selector = 0;
    // Tried only when the top frame lies in the object runtime, as elsewhere the two argument
    // registers need not hold an object and a selector.
    if (objectProbe && FyxMessageArguments(context, &receiver, &selector)) {
        FyxReportAppend("x-detect:", false);
        char className[64];
        char selectorName[64];
        const bool classRead = FyxReadOwnText(FyxClassNameAddress(receiver), className, sizeof className);
        const bool selectorRead = FyxReadOwnText(selector, selectorName, sizeof selectorName);
        // One readable text is enough; the other then prints as empty.
        if (classRead || selectorRead) {
            char detected[160];
            FyxSafeFormat(detected, sizeof detected, " %s %s ", className, selectorName);
            FyxReportAppend(detected);
            char amended[1024 + sizeof detected];
            FyxSafeFormat(amended, sizeof amended, "%s %s", error, detected);
            // Adds a second ER record, with the receiver's class and the selector behind the error
            // text. The first one stays in the file, so a reader meets both in this order.
            FyxCaptureText("ER", amended);
        }
    }

    // Images: the application always, libraries only when a stack touched them.
    FyxReportAppend("Binary Images:");
    for (int i = 0; i < g_fyxImageCount; ++i) {
        const ImageInfo& image = g_fyxImages[i];
        // Compares full paths, because a library may carry the same file name as the application.
        const bool application = std::strcmp(image.path, g_fyxExePath) == 0;
        if (!application && !g_fyxAllNames.Has(image.name)) {
            continue;
        }
        char uuid[33];
        hexUUID(image.uuid, uuid);
        char base[32];
        FyxSafeFormat(base, sizeof base, "%#10llx", static_cast<unsigned long long>(image.header));
        // The application's image has keys starting with P, a library's has keys starting with B,
        // so a reader can tell them apart without comparing paths.
        if (application) {
            FyxCaptureText("PN", image.name);
            FyxCaptureText("PA", image.arch);
            FyxCaptureText("PU", uuid);
            FyxCaptureText("PB", base);
        } else {
            FyxCaptureText("BN", image.name);
            FyxCaptureText("BU", uuid);
            FyxCaptureText("BA", image.arch);
            FyxCaptureText("BB", base);
        }
        // The range is printed with its last address included: a start of 0x400000 and a size of
        // 0x3000 end at 0x402fff.
        FyxReportFormat("%#10llx - %#10llx %s%s %s <%s> %s", static_cast<unsigned long long>(image.header),
                        static_cast<unsigned long long>(image.header + image.textSize - 1),
                        application ? "+" : " ", image.name, image.arch, uuid, image.path);
    }
    // Written when the text is complete. Should the buffer have filled up, this record holds the
    // part that fitted, while the separate records above are unaffected.
    FyxCaptureRecord("LG", g_fyxReport, g_fyxReportLength);

    // A crash right after start, or during an upload, gives the upload a moment.
    if (FyxCrashUploadHandler::isUploadingNow() || nowMs - t.startTimeMs <= 999) {
        FyxWriterLog(
            "FYX_WARN: crash less than 1s after start or isUplaoding, will wait a little for crash to "
            "uplaod");
        // Read once, so the whole wait uses the same function even if it is replaced meanwhile.
        const SleepFunction sleep = g_fyxSleep.load();
        // At most 30 steps of 0.1 s, so 3 seconds. The first five are taken regardless, which
        // gives half a second before the end of an upload can stop the wait.
        for (int step = 0; step < 30; ++step) {
            if (step >= 5 && !FyxCrashUploadHandler::isUploadingNow()) {
                break;
            }
            sleep(0.1);
        }
        FyxWriterLog("FYX_INFO: after sleep, continue...");
    }
    return true;
}

void FyxCrashReportWriter::SetSleepFunction(SleepFunction sleep) {
    // Null restores the real sleep, so the stored pointer can be called without a check.
    g_fyxSleep = sleep != nullptr ? sleep : &FyxDefaultSleep;
}

// Returns to the state before a crash. The buffers, the slots and the signal's handler stay, and
// the text of the last report can still be read until the next one starts.
void FyxCrashReportWriter::ResetInstance() {
    Release();
    // A list set by a test is not the process's: the next report lists the process's own again.
    if (g_fyxImagesForTesting) {
        g_fyxImagesLoaded = false;
        g_fyxImagesForTesting = false;
    }
    g_fyxSleep = &FyxDefaultSleep;
    g_fyxHasException = false;
    g_fyxAttachLength = 0;
    g_fyxInCrash = false;
}

std::string FyxCrashReportWriter::LastReportForTesting() {
    // Taken by length from the shared buffer; empty as long as Prepare has not made one.
    return g_fyxReport != nullptr ? std::string(g_fyxReport, g_fyxReportLength) : std::string();
}
