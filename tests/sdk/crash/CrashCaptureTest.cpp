/*
 * Crashes child processes on purpose and checks what they leave on disk, and drives the report
 * writer in-process to check layout, probes, stack walks and image lookup. For a crash, the child
 * installs the reporter and dies by a signal; the parent then calls Restart before it reads the
 * stored crash. In-process use runs Prepare, then writeCrashReport, then Release, and takes the
 * text from LastReportForTesting. ThreadsOfReport splits such a text into threads. The singletons,
 * the writer's image list and the sleep counter are shared by the whole process.
 */
#include "sdk/crash/FyxCrashReportWriter.h"
#include "sdk/crash/FyxSigHandler.h"

#include "platform/foundation/ThreadSignalStack.h"
#include "platform/log/Log.h"
#include "sdk/crash/CrashReporter.h"
#include "sdk/crash/FyxCrashData.h"
#include "sdk/crash/FyxCrashHandler.h"
#include "sdk/crash/FyxCrashUploadHandler.h"
#include "sdk/crash/FyxExpObj.h"
#include "sdk/crash/FyxExpParts.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxModelBase.h"
#include "tests/sdk/crash/CrashSdkFixture.h"

#include <link.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>
#include <signal.h>
#include <ucontext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// An unmapped address the compiler cannot see through, so that the write below is a real fault at run time.
volatile int* FaultAddress() {
    // The value comes back in the expectations as the address 0x0000000000000010, so both have to
    // change together.
    static volatile std::uintptr_t address = 0x10;
    return reinterpret_cast<volatile int*>(address);
}

// Holds 1000 bytes without a terminating zero, so its length travels beside it as sizeof.
char g_crashTestAttach[1000];
// The host's callback runs in the handler; its text was handed over before.
int32_t CrashTestCallback() {
    return 1;
}

class CrashCaptureTest : public CrashSdkFixture {
protected:
    void SetUp() override {
        CrashSdkFixture::SetUp();
        // Forked without a new start: the child writes into this test's folders.
        testing::FLAGS_gtest_death_test_style = "fast";
    }

    // In the child: the sanitizers' handlers out of the way, so the re-raise ends it by the signal.
    static void InstallInChild() {
        // Reset before install: the actions in force at that moment are the ones the handler saves
        // and later puts back.
        for (int s : FyxSigHandler::kSignals) {
            signal(s, SIG_DFL);
        }
        std::memset(g_crashTestAttach, 'a', sizeof g_crashTestAttach);
        crashMessageCallback = &CrashTestCallback;
        CrashReporter::sharedInstance().install(nullptr, true);
        // Attached before the crash: the handler writes the prepared bytes.
        CrashReporter::sharedInstance().setAttachLog(g_crashTestAttach, sizeof g_crashTestAttach);
    }

    static std::string AttachmentData(const FyxExpObj& crash, const std::string& name) {
        if (crash.attachmentList) {
            for (const auto& a : *crash.attachmentList) {
                if (a->fileName == name) {
                    return a->data;
                }
            }
        }
        return "<none>";
    }
};

// The child writes through 0x10 and its handler captures the fault; the parent turns that capture
// into one stored crash at its Restart. A forked child's memory is its own, so whatever the parent
// learns here has come through the files.
TEST_F(CrashCaptureTest, AFaultBecomesOneStoredCrashAtTheNextStart) {
    EXPECT_EXIT(
        {
            InstallInChild();
            *FaultAddress() = 1;
        },
        testing::KilledBySignal(SIGSEGV), "");
    Restart();
    CrashReporter& reporter = CrashReporter::sharedInstance();
    EXPECT_TRUE(reporter.isLastCloseByCrash());
    const auto crashes = FyxFilePersistHandler::sharedInstance().getAllCrashed(5);
    ASSERT_EQ(crashes.size(), 1u);
    const FyxExpObj& crash = *crashes[0];
    EXPECT_EQ(crash.exceptionType, "SIGSEGV");
    // Nothing is mapped at 0x10, which the kernel reports as SEGV_MAPERR; a mapped page without
    // write permission would give SEGV_ACCERR.
    EXPECT_EQ(crash.causedBy, "SEGV_MAPERR");
    EXPECT_EQ(crash.excepitonAddress, "0x0000000000000010");
    EXPECT_EQ(crash.crashType, "100");
    EXPECT_EQ(crash.dcount, 1);
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    const FyxCrashData& record = FyxCrashData::expData();
    // The addresses are dereferenced for the hash below, so a missing record has to end the test
    // here.
    ASSERT_TRUE(record.addresses);
    // The hash covers application id, version, build, exception type and captured addresses,
    // joined in this order with no separator. Two crashes of one build with the same type and
    // addresses therefore share a hash.
    EXPECT_EQ(crash.hash, FyxCrashHandler::crashHash(model.appId() + model.appVersion() +
                                                     model.appVerbuild() + "SIGSEGV" + *record.addresses));
    const std::string report = AttachmentData(crash, "crash.log");
    EXPECT_NE(report.find("Exception Type: SIGSEGV"), std::string::npos);
    EXPECT_NE(report.find("Exception Codes: SEGV_MAPERR at 0x0000000000000010"), std::string::npos);
    EXPECT_NE(report.find(" Crashed:"), std::string::npos);
    // Compares all 1000 bytes, so a shortened attachment or one with a byte added fails.
    EXPECT_EQ(AttachmentData(crash, "crash_attach.log"), std::string(sizeof g_crashTestAttach, 'a'));
    Platform::PlistValue time;
    EXPECT_TRUE(model.getKeyValue("last_crash_time", &time));
    EXPECT_GT(time.GetInteger(), 0);
    EXPECT_TRUE(reporter.isLastCloseByCrash()) << "the answer holds for the process";
    // A further start with no crash in between answers false: one crash counts for one start.
    Restart();
    EXPECT_FALSE(CrashReporter::sharedInstance().isLastCloseByCrash());
}

// An exception that leaves a thread's function ends in std::terminate and abort, hence SIGABRT.
// The stored type joins both facts, the C++ type first and the signal in brackets, and the text of
// what() becomes the cause.
TEST_F(CrashCaptureTest, AnUncaughtExceptionNamesItselfBeforeTheAbort) {
    EXPECT_EXIT(
        {
            InstallInChild();
            // Thrown on a thread of its own, where nothing catches it (the death test would catch it here).
            std::thread([] { throw std::runtime_error("boom"); }).join();
        },
        testing::KilledBySignal(SIGABRT), "");
    Restart();
    EXPECT_TRUE(CrashReporter::sharedInstance().checkCrash());
    const auto crashes = FyxFilePersistHandler::sharedInstance().getAllCrashed(5);
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0]->exceptionType, "std::runtime_error(SIGABRT)");
    EXPECT_EQ(crashes[0]->causedBy, "boom");
}

// The trap compiles to an illegal instruction on x86, so the kernel raises SIGILL with the code
// ILL_ILLOPN. The abort that follows runs in a second child against the same folders.
TEST_F(CrashCaptureTest, TrapsAndAbortsEndByTheirOwnSignals) {
    EXPECT_EXIT(
        {
            InstallInChild();
            __builtin_trap();
        },
        testing::KilledBySignal(SIGILL), "");
    Restart();
    EXPECT_TRUE(CrashReporter::sharedInstance().checkCrash());
    auto crashes = FyxFilePersistHandler::sharedInstance().getAllCrashed(5);
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0]->exceptionType, "SIGILL");
    EXPECT_EQ(crashes[0]->causedBy, "ILL_ILLOPN");
    EXPECT_EXIT(
        {
            InstallInChild();
            abort();
        },
        testing::KilledBySignal(SIGABRT), "");
    Restart();
    EXPECT_TRUE(CrashReporter::sharedInstance().checkCrash());
    crashes = FyxFilePersistHandler::sharedInstance().getAllCrashed(5);
    // The earlier SIGILL crash is still stored after another start, so the second one makes two.
    ASSERT_EQ(crashes.size(), 2u);
}

TEST_F(CrashCaptureTest, InstallRegistersTheSixSignalsAndUninstallRestoresEachAction) {
    std::vector<std::string> lines;
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink(
        [&lines](Platform::LogLevel, const char*, const char* message) { lines.push_back(message); });
    CrashReporter::setLogLevel(1);
    // Filled in the order of kSignals; the later loops compare by the same index.
    struct sigaction before[FyxSigHandler::kSignalCount];
    for (int i = 0; i < FyxSigHandler::kSignalCount; ++i) {
        sigaction(FyxSigHandler::kSignals[i], nullptr, &before[i]);
    }
    FyxSigHandler& handler = FyxSigHandler::sharedInstance();
    // The second round shows that uninstall leaves the handler ready to be installed again, with
    // the earlier actions saved afresh.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(handler.install());
        for (int s : FyxSigHandler::kSignals) {
            struct sigaction now {};
            sigaction(s, nullptr, &now);
            EXPECT_EQ(now.sa_sigaction, &crashSignalHandler) << s;
            // SA_SIGINFO hands the handler the fault address and the register context; SA_ONSTACK
            // lets it run when the thread's own stack is used up. Masking leaves room for further
            // flags.
            EXPECT_EQ(now.sa_flags & (SA_ONSTACK | SA_SIGINFO), SA_ONSTACK | SA_SIGINFO);
        }
        // A second install is refused. Had it gone through, it would have saved crashSignalHandler
        // as the earlier action, and the uninstall below would put that back instead of the
        // original.
        EXPECT_FALSE(handler.install());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "FYX_ERROR: sighandler already installed");
        ASSERT_TRUE(handler.uninstall());
        for (int i = 0; i < FyxSigHandler::kSignalCount; ++i) {
            struct sigaction now {};
            sigaction(FyxSigHandler::kSignals[i], nullptr, &now);
            // On Linux sa_handler and sa_sigaction share storage, so this one comparison covers
            // both kinds of handler.
            EXPECT_EQ(now.sa_handler, before[i].sa_handler) << FyxSigHandler::kSignals[i];
        }
    }
    // A refused registration undoes those done.
    FyxSigHandler::FailRegistrationForTesting(3);
    // With a registration failing partway, the signals registered before it must get their earlier
    // actions back. The loop below therefore compares the whole table, not just the signal that
    // failed.
    EXPECT_FALSE(handler.install());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "FYX_ERROR: install sighandler fialed, uninstall it");
    for (int i = 0; i < FyxSigHandler::kSignalCount; ++i) {
        struct sigaction now {};
        sigaction(FyxSigHandler::kSignals[i], nullptr, &now);
        EXPECT_EQ(now.sa_handler, before[i].sa_handler);
    }
    EXPECT_FALSE(handler.IsInstalled());
}

// Known numbers give names and unknown ones their decimal text: code 9 of SIGSEGV becomes "9", and
// signal 77 with code 3 becomes "77" and "3". Code 0 has a NOOP name for SIGSEGV, SIGBUS, SIGILL
// and SIGFPE, but stays "0" for SIGABRT and SIGTRAP.
TEST_F(CrashCaptureTest, SignalAndCodeNamesComeFromTheHostsTable) {
    const struct {
        int signal;
        int code;
        const char* name;
        const char* codeName;
    } cases[] = {
        {SIGSEGV, 1, "SIGSEGV", "SEGV_MAPERR"}, {SIGSEGV, 9, "SIGSEGV", "9"},
        {SIGBUS, 2, "SIGBUS", "BUS_ADRERR"},    {SIGABRT, 0, "SIGABRT", "0"},
        {SIGFPE, 1, "SIGFPE", "FPE_INTDIV"},    {77, 3, "77", "3"},
        {SIGSEGV, 0, "SIGSEGV", "SEGV_NOOP"},   {SIGBUS, 0, "SIGBUS", "BUS_NOOP"},
        {SIGILL, 0, "SIGILL", "ILL_NOOP"},      {SIGFPE, 0, "SIGFPE", "FPE_NOOP"},
        {SIGTRAP, 0, "SIGTRAP", "0"},
    };
    for (const auto& c : cases) {
        // Kept in scope beside the two pointers until both names have been compared, since a
        // number's text needs storage that a constant name does not.
        char buffer[30];
        const char* name = nullptr;
        const char* code = nullptr;
        FyxCrashReportWriter::getSignalAndCodeName(c.signal, c.code, buffer, &name, &code);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(code, c.codeName);
    }
    // Linux on this processor numbers SIGBUS 7, where Darwin has 10; a table built on the other
    // numbering would give wrong names.
    EXPECT_EQ(SIGBUS, 7);
    const unsigned char uuid[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // Sixteen bytes at two digits each, plus the terminating zero, make 33. Small bytes keep their
    // leading zero: 10 is written "0a".
    char text[33];
    FyxCrashReportWriter::hexUUID(uuid, text);
    EXPECT_STREQ(text, "000102030405060708090a0b0c0d0e0f");
}

TEST_F(CrashCaptureTest, ImagesHoldTheirWholeTextAndSymbolLinesAreBounded) {
    FyxCrashReportWriter::loadImageInfos();
    ASSERT_GT(FyxCrashReportWriter::ImageCount(), 0);
    // The address of a function linked into this program must fall within one of the listed
    // images.
    const FyxCrashReportWriter::ImageInfo* image =
        FyxCrashReportWriter::FindImage(reinterpret_cast<uint64_t>(&FyxCrashReportWriter::hexUUID));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(FyxCrashReportWriter::FindImage(image->header), image);
    // The upper end belongs to the image: with a header at 0x1000 and a text size of 0x100, the
    // address 0x1100 is still found.
    EXPECT_EQ(FyxCrashReportWriter::FindImage(image->header + image->textSize), image);
    char line[100];
    FyxCrashReportWriter::symbolicateAddress(reinterpret_cast<uint64_t>(&abort), line);
    EXPECT_NE(std::string(line).find("abort"), std::string::npos);
    // The line buffer has 100 bytes, and the text may fill at most 98 of them, however long the
    // symbol is.
    EXPECT_LE(std::strlen(line), 98u);
    // Address 8 lies in no image. The buffer still holds the line for abort, so the empty result
    // shows that a failed lookup clears it and does not leave old text behind.
    FyxCrashReportWriter::symbolicateAddress(8, line);
    EXPECT_STREQ(line, "");
}

// Counts the writer's waiting steps in place of spending the time. The length of each step is
// dropped, so the expectations below are about numbers of steps.
std::atomic<int> g_crashTestSleeps{0};
void CrashTestCountSleep(double) {
    ++g_crashTestSleeps;
}

TEST_F(CrashCaptureTest, TheReportFollowsItsLayoutAndWaitsAfterAnEarlyCrash) {
    FyxCrashReportWriter::SetSleepFunction(&CrashTestCountSleep);
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    // Started now to the millisecond (a start cut to the second would leave the crash anywhere from 0 to
    // 999 ms of the one-second window, by the clock's fraction).
    timeval now{};
    gettimeofday(&now, nullptr);
    // Microseconds are cut to milliseconds: 1700000000 s and 456789 us give 1700000000456. The
    // cast comes first so that the product is formed in 64 bits.
    model.setStartTime(static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000);
    // Prepared after the start time is set, so that the writer works with the new value. A change
    // made later needs RefreshModelTexts, as further down.
    ASSERT_TRUE(FyxCrashReportWriter::Prepare());
    ucontext_t context{};
    // A context taken from the running function gives the walk real registers to start from; only
    // the signal information is made up by hand.
    getcontext(&context);
    siginfo_t info{};
    info.si_code = SEGV_MAPERR;
    info.si_addr = reinterpret_cast<void*>(0x10);
    // At this level the writer's FYX_WARN and FYX_INFO lines reach stderr, where they are
    // captured. The level goes back to 0 before the checks on the text, so a failed one does not
    // leave logging on.
    CrashReporter::setLogLevel(4);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(FyxCrashReportWriter::writeCrashReport(&context, SIGSEGV, &info));
    const std::string logged = testing::internal::GetCapturedStderr();
    CrashReporter::setLogLevel(0);
    EXPECT_EQ(g_crashTestSleeps.load(), 5);
    // The text is matched letter for letter, spelling included. The second message is searched
    // from the position of the first, which proves their order.
    const size_t waiting = logged.find("FYX_WARN: crash less than 1s after start or isUplaoding, will wait a "
                                       "little for crash to uplaod\n");
    ASSERT_NE(waiting, std::string::npos) << logged;
    EXPECT_NE(logged.find("FYX_INFO: after sleep, continue...\n", waiting), std::string::npos) << logged;
    const std::string report = FyxCrashReportWriter::LastReportForTesting();
    const char* expected[] = {
        "Handler:Sig Handler\n",
        "\nHardware Model: ",
        "Identifier: com.quenmar.kvr\n",
        "Version: 2.1.0(2103)\n",
        "Code Type: X86-64 (Native)\n",
        "OS Version: iPhone OS 8.1.2\n",
        "Report Version: 104\n",
        "KVR SDK Identifier: quenmar.mpelta.analytics\n",
        "KVR SDK Version: 1.8.0\n",
        "KVR Registed Uin : 10000\n",
        "KVR APP KEY: com.quenmar.kvr\n",
        "\nException Type: SIGSEGV\n",
        "Exception Codes: SEGV_MAPERR at 0x0000000000000010\n",
        "\nThread 0 crashed with X86-64 Thread State:\n",
        "Binary Images:\n",
    };
    // Each text is searched from where the one before was found, so the loop checks order as well
    // as presence. The search resumes at the start of the last match, not after it, so a newline
    // that ends one text may also open the next.
    size_t at = 0;
    for (const char* text : expected) {
        const size_t found = report.find(text, at);
        ASSERT_NE(found, std::string::npos) << text;
        at = found;
    }
    // No GUID was given: its line is left out; the build identifier has one.
    EXPECT_NE(report.find("KVR Unique Identifier: build-uuid-1\n"), std::string::npos);
    // Searches for the label without a value, so a line with an empty GUID would fail too.
    EXPECT_EQ(report.find("KVR GUID"), std::string::npos);
    EXPECT_NE(report.find(" +"), std::string::npos) << "the application is listed with +";
    EXPECT_NE(report.find("+0800\n"), std::string::npos);

    // A busy upload keeps it waiting thirty steps at most.
    g_crashTestSleeps = 0;
    FyxCrashUploadHandler::sharedInstance().SetUploadingForTesting(true);
    // A start at 0 lies far outside the one-second window, so the early-crash wait drops out and
    // the steps counted come from the upload alone.
    model.setStartTime(0);
    // The writer is already prepared, so the changed start time has to be handed to it before the
    // next report.
    FyxCrashReportWriter::RefreshModelTexts();
    FyxCrashReportWriter::writeCrashReport(&context, SIGSEGV, &info);
    EXPECT_EQ(g_crashTestSleeps.load(), 30);
    FyxCrashUploadHandler::sharedInstance().SetUploadingForTesting(false);
    g_crashTestSleeps = 0;
    // With neither an early crash nor a running upload there is no reason to wait, and the report
    // is written without a single step.
    FyxCrashReportWriter::writeCrashReport(&context, SIGSEGV, &info);
    EXPECT_EQ(g_crashTestSleeps.load(), 0);
    FyxCrashReportWriter::Release();
}

// The last value captured under `key` in the capture file: what the next start reads into the record.
std::string LastCaptured(const std::string& key) {
    // An entry is a two-letter key, one separator byte, a decimal length, a colon, the value and
    // one closing byte. For key ER, length 4 and value "boom" the colon is at 4, the value at 5 to
    // 8, and the next entry starts at 10.
    const std::string text = TestSupport::TempDir::Read(FyxFilePersistHandler::sharedInstance().folderPath() +
                                                        "/" + FyxCrashHandler::kCaptureFileName);
    std::string value = "<none>";
    size_t pos = 0;
    // The shortest useful start of an entry is the key, the separator and one digit or colon;
    // fewer bytes than that end the scan.
    while (pos + 4 <= text.size()) {
        const size_t colon = text.find(':', pos);
        if (colon == std::string::npos) {
            break;
        }
        // The length decides where the value ends, so a colon or a newline inside a value does not
        // disturb the scan.
        const size_t length = std::stoul(text.substr(pos + 3, colon - pos - 3));
        // The loop goes on after a match, so a later entry replaces an earlier one. The runtime
        // probe below depends on this, as it writes several reports in one test and wants the
        // newest.
        if (text.compare(pos, 2, key) == 0) {
            value = text.substr(colon + 1, length);
        }
        pos = colon + 1 + length + 1;
    }
    return value;
}

// An object as this platform's object runtime lays it out: the object's first word points at its class,
// whose third word points at the class name.
struct ProbeClass {
    // The order and size of these fields are the layout the probe reads: with 8-byte pointers the
    // name sits at byte 16. Reordering them would make the probe follow the wrong word.
    const void* metaClass;
    const void* superClass;
    const char* name;
};
struct ProbeObject {
    const ProbeClass* isa;
};
// Objects with static storage have addresses that stay readable through all the cases, which the
// probe needs when it follows object, class and name in turn.
const ProbeClass g_probeClass{nullptr, nullptr, "KVRHeroView"};
const ProbeObject g_probeObject{&g_probeClass};
const char g_probeSelector[] = "attackTarget:";

// The probe runs when the crashed frame lies in an image with the object runtime's library name.
// It takes the receiver from RDI and the selector from RSI, the registers that carry the first two
// arguments in the x86-64 System V convention. A pointer that cannot be read is left out instead
// of causing another fault. What it finds goes both into the report's x-detect section and into
// the captured ER value.
TEST_F(CrashCaptureTest, ACrashInsideTheObjectRuntimeProbesTheReceiverAndTheSelector) {
#if defined(__x86_64__)
    FyxCrashReportWriter::SetSleepFunction(&CrashTestCountSleep);
    FyxModelBase::getDefualtAnaModel().setStartTime(0);
    ASSERT_TRUE(FyxCrashReportWriter::Prepare());
    ucontext_t context{};
    getcontext(&context);
    const uint64_t pc = static_cast<uint64_t>(context.uc_mcontext.gregs[REG_RIP]);
    siginfo_t info{};
    info.si_code = SEGV_MAPERR;
    // This lies in the unmapped lowest page, so a probe that followed it without checking would
    // crash the test itself.
    const uint64_t unreadable = 0x10;
    const struct {
        const char* name;
        const char* imagePath;
        uint64_t receiver;
        uint64_t selector;
        const char* probe;
        const char* error;
    } cases[] = {
        {"not in the runtime", "/usr/lib/libfoo.so.1", reinterpret_cast<uint64_t>(&g_probeObject),
         reinterpret_cast<uint64_t>(g_probeSelector), nullptr, "SEGV_MAPERR"},
        {"nothing readable", "/usr/lib/libobjc.so.4", unreadable, unreadable, "\nx-detect:Binary Images:\n",
         "SEGV_MAPERR"},
        {"selector only", "/usr/lib/libobjc.so.4", unreadable, reinterpret_cast<uint64_t>(g_probeSelector),
         "\nx-detect:  attackTarget: \nBinary Images:\n", "SEGV_MAPERR   attackTarget: "},
        {"both", "/usr/lib/libobjc.so.4", reinterpret_cast<uint64_t>(&g_probeObject),
         reinterpret_cast<uint64_t>(g_probeSelector),
         "\nx-detect: KVRHeroView attackTarget: \nBinary Images:\n",
         "SEGV_MAPERR  KVRHeroView attackTarget: "},
    };
    for (const auto& c : cases) {
        // The crashed frame lies in the one listed image.
        FyxCrashReportWriter::ImageInfo image{};
        std::snprintf(image.path, sizeof image.path, "%s", c.imagePath);
        // The name points into this image's own path, so the path must be written first and the
        // structure must stay in place while the name is used.
        image.name = std::strrchr(image.path, '/') + 1;
        // Puts the program counter 16 bytes into a 64-byte image, which then spans from pc - 16 to
        // pc + 48. Whatever code the context was really taken from, the crashed frame now seems to
        // belong to the library of this case.
        image.header = pc - 16;
        image.textSize = 64;
        std::snprintf(image.arch, sizeof image.arch, "x86_64");
        FyxCrashReportWriter::SetImagesForTesting(&image, 1);
        // The context is shared by the cases, so both argument registers are written anew in each
        // round.
        context.uc_mcontext.gregs[REG_RDI] = static_cast<greg_t>(c.receiver);
        context.uc_mcontext.gregs[REG_RSI] = static_cast<greg_t>(c.selector);
        ASSERT_TRUE(FyxCrashReportWriter::writeCrashReport(&context, SIGSEGV, &info)) << c.name;
        const std::string report = FyxCrashReportWriter::LastReportForTesting();
        // A null probe means that the section must be missing altogether. This differs from the
        // case where nothing is readable: there the heading is written and the next section
        // follows it directly.
        if (c.probe == nullptr) {
            EXPECT_EQ(report.find("x-detect:"), std::string::npos) << c.name;
        } else {
            EXPECT_NE(report.find(c.probe), std::string::npos) << c.name << "\n" << report;
        }
        EXPECT_EQ(LastCaptured("ER"), c.error) << c.name;
    }
    FyxCrashReportWriter::Release();
#else
    GTEST_SKIP() << "the probe reads the x86-64 argument registers here";
#endif
}

// A thread parked in read(2) on a pipe nothing writes to, until Finish; its kernel state is "S" once parked.
class ParkedReader {
public:
    // Returns once the thread is really asleep in the kernel, so a caller may ask for its
    // registers at once and find it inside the read.
    explicit ParkedReader(bool blockSignals) {
        if (pipe(m_pipe) != 0) {
            throw std::runtime_error("pipe");
        }
        m_thread = std::thread([this, blockSignals] {
            // A signal mask belongs to one thread, so it is set here, and before the thread id is
            // published. Whoever sees the id finds the signals already blocked.
            if (blockSignals) {
                sigset_t all;
                sigfillset(&all);
                pthread_sigmask(SIG_BLOCK, &all, nullptr);
            }
            m_tid = syscall(SYS_gettid);
            char byte = 0;
            ssize_t ignored = read(m_pipe[0], &byte, 1);
            (void)ignored;
        });
        // An id of 0 means that the thread has not begun. It is tested first, so that no state is
        // looked up for a thread still without an id.
        while (m_tid == 0 || ThreadState(m_tid) != 'S') {
            std::this_thread::yield();
        }
    }
    // Closing the write end makes the parked read return with end of file, which lets the thread
    // finish and the join return. The read end is closed last because the thread uses it until
    // then.
    ~ParkedReader() {
        close(m_pipe[1]);
        m_thread.join();
        close(m_pipe[0]);
    }
    long Tid() const { return m_tid; }
    pthread_t Handle() { return m_thread.native_handle(); }

    static char ThreadState(long tid) {
        const std::string stat =
            TestSupport::TempDir::Read("/proc/self/task/" + std::to_string(tid) + "/stat");
        // The thread's name stands in brackets and may contain spaces and brackets itself, so the
        // last closing one is taken. In "42 (kvr) S 1" it is at 7 and the state letter at 9. A
        // missing or short file gives '?', and the constructor keeps waiting.
        const size_t close = stat.rfind(')');
        return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
    }

private:
    int m_pipe[2] = {-1, -1};
    std::atomic<long> m_tid{0};
    std::thread m_thread;
};

TEST_F(CrashCaptureTest, StacksAreWalkedFromAContextOrFromTheThreadsOwnRegisters) {
    ASSERT_TRUE(FyxCrashReportWriter::Prepare());
    const long self = syscall(SYS_gettid);
    ucontext_t context{};
    ASSERT_TRUE(FyxCrashReportWriter::getThreadState(self, &context));
    uint64_t frames[FyxCrashReportWriter::kMaxFrames] = {};
    // Without a context the walk has to fetch the thread's registers itself, here for the calling
    // thread.
    const int own = FyxCrashReportWriter::backtraceThread(nullptr, self, frames, true);
    EXPECT_GT(own, 1);
    EXPECT_NE(FyxCrashReportWriter::FindImage(frames[0]), nullptr) << "the walk starts in this program";

    // From a given context the walk starts at its program counter.
    getcontext(&context);
    uint64_t fromContext[FyxCrashReportWriter::kMaxFrames] = {};
    // A given context decides where the walk starts; the thread id of 0 names no thread here.
    ASSERT_GT(FyxCrashReportWriter::backtraceThread(&context, 0, fromContext, false), 0);
#if defined(__x86_64__)
    EXPECT_EQ(fromContext[0], static_cast<uint64_t>(context.uc_mcontext.gregs[REG_RIP]));
    const greg_t pc = context.uc_mcontext.gregs[REG_RIP];
    // The step is signed, so 4 forward and 4 back must end at the original counter.
    FyxCrashReportWriter::advanceContextPC(&context, 4);
    EXPECT_EQ(context.uc_mcontext.gregs[REG_RIP], pc + 4);
    FyxCrashReportWriter::advanceContextPC(&context, -4);
    EXPECT_EQ(context.uc_mcontext.gregs[REG_RIP], pc);

    // Another thread gives the registers it is stopped with: inside read(2), on its own stack.
    ParkedReader reader(false);
    ucontext_t state{};
    ASSERT_TRUE(FyxCrashReportWriter::getThreadState(reader.Tid(), &state));
    const uint64_t ip = static_cast<uint64_t>(state.uc_mcontext.gregs[REG_RIP]);
    const uint64_t sp = static_cast<uint64_t>(state.uc_mcontext.gregs[REG_RSP]);
    const FyxCrashReportWriter::ImageInfo* stoppedIn = FyxCrashReportWriter::FindImage(ip);
    ASSERT_NE(stoppedIn, nullptr);
    // A search from the back limited to position 0 is a prefix test, so "libc.so.6" matches
    // whatever its suffix.
    EXPECT_EQ(std::string(stoppedIn->name).rfind("libc.so", 0), 0u) << stoppedIn->name;
    pthread_attr_t attributes;
    // The bounds come as lowest address and size. A stack pointer inside them belongs to the
    // reader and not to the thread that asked.
    ASSERT_EQ(pthread_getattr_np(reader.Handle(), &attributes), 0);
    void* stack = nullptr;
    size_t stackSize = 0;
    pthread_attr_getstack(&attributes, &stack, &stackSize);
    pthread_attr_destroy(&attributes);
    EXPECT_GE(sp, reinterpret_cast<uint64_t>(stack));
    EXPECT_LT(sp, reinterpret_cast<uint64_t>(stack) + stackSize);
    // Its walk starts where it stopped and goes back into this program's code that started it.
    uint64_t walked[FyxCrashReportWriter::kMaxFrames] = {};
    const int count = FyxCrashReportWriter::backtraceThread(nullptr, reader.Tid(), walked, true);
    ASSERT_GT(count, 1);
    // The reader is still parked, so this second request finds it at the same instruction as the
    // first.
    EXPECT_EQ(walked[0], ip);
    // Frame 0 lies in the C library, so the search begins one later. The image of frames[0] stands
    // for this program, as checked at the top.
    EXPECT_TRUE(std::any_of(walked + 1, walked + count, [&](uint64_t address) {
        return FyxCrashReportWriter::FindImage(address) == FyxCrashReportWriter::FindImage(frames[0]);
    }));
#endif

    // A thread that blocks the signal cannot answer: no state, and the ask gives up.
    ParkedReader deaf(true);
    ucontext_t unread{};
    EXPECT_FALSE(FyxCrashReportWriter::getThreadState(deaf.Tid(), &unread));
    FyxCrashReportWriter::Release();
}

// Parked where the report must find it: the walk starts in the stopped call and reaches this function.
[[gnu::noinline]] void SpinUntil(const std::atomic<bool>& stop) {
    // The loop stays in this program's own code and makes no system call, so a thread stopped here
    // has its first frame in this program, unlike the parked reader.
    while (!stop.load()) {
    }
}

// One thread of a crash report: its title, name and frame lines.
struct ReportThread {
    int index = -1;
    std::string name;
    bool crashed = false;
    std::vector<std::string> frames;
};

// Reads from the heading "Crashed Thread: " up to the register section marked by " crashed with ".
// A line such as "Thread 3 Name : kvr-reader" comes before its title "Thread 3:" and is held until
// that title opens a new entry; the lines after it are frames. Without the heading the result is
// empty and crashedIndex is left alone, which is why callers start it at -2, an index no thread
// has.
std::vector<ReportThread> ThreadsOfReport(const std::string& report, int* crashedIndex) {
    std::vector<ReportThread> threads;
    const size_t start = report.find("Crashed Thread: ");
    if (start == std::string::npos) {
        return threads;
    }
    *crashedIndex = std::stoi(report.substr(start + 16));
    std::string name;
    size_t pos = report.find('\n', start) + 1;
    while (pos < report.size()) {
        const size_t end = report.find('\n', pos);
        const std::string line = report.substr(pos, end - pos);
        // A last line without a newline sets the position to the end, so the loop stops instead of
        // wrapping round.
        pos = end == std::string::npos ? report.size() : end + 1;
        if (line.empty()) {
            continue;
        }
        if (line.find(" crashed with ") != std::string::npos) {
            break;
        }
        const size_t named = line.find(" Name : ");
        if (line.rfind("Thread ", 0) == 0 && named != std::string::npos) {
            // The marker " Name : " has 8 characters; what follows them is the name.
            name = line.substr(named + 8);
        } else if (line.rfind("Thread ", 0) == 0 && line.back() == ':') {
            ReportThread thread;
            // "Thread " has 7 characters, and stoi stops at the first non-digit, so "Thread 12
            // Crashed:" gives 12.
            thread.index = std::stoi(line.substr(7));
            thread.crashed = line.find(" Crashed:") != std::string::npos;
            thread.name = name;
            // Names are optional. Without clearing, an unnamed thread would inherit the name of
            // the thread before it.
            name.clear();
            threads.push_back(thread);
        } else if (!threads.empty()) {
            threads.back().frames.push_back(line);
        }
    }
    return threads;
}

// The child holds three kinds of thread at the moment of the crash: one asleep in the kernel, one
// running in this program and one that faults. Their names let the parent find them again in the
// report.
TEST_F(CrashCaptureTest, EveryThreadOfACrashedProcessIsWalkedAndTheCrashedOneMarked) {
    EXPECT_EXIT(
        {
            InstallInChild();
            std::atomic<bool> stop{false};
            std::atomic<long> spinner{0};
            ParkedReader reader(false);
            pthread_setname_np(reader.Handle(), "kvr-reader");
            std::thread spinning([&] {
                pthread_setname_np(pthread_self(), "kvr-spinner");
                spinner = syscall(SYS_gettid);
                SpinUntil(stop);
            });
            std::thread crashing([&] {
                pthread_setname_np(pthread_self(), "kvr-crasher");
                // Waits until the spinner has set its name and published its id, so that the
                // report can show it by name. The reader needs no such wait, since its constructor
                // returns only when it is parked.
                while (spinner == 0) {
                    std::this_thread::yield();
                }
                *FaultAddress() = 1;
            });
            crashing.join();
        },
        testing::KilledBySignal(SIGSEGV), "");
    Restart();
    EXPECT_TRUE(CrashReporter::sharedInstance().checkCrash());
    const auto crashes = FyxFilePersistHandler::sharedInstance().getAllCrashed(5);
    ASSERT_EQ(crashes.size(), 1u);
    const std::string report = AttachmentData(*crashes[0], "crash.log");
    int crashedIndex = -2;
    const std::vector<ReportThread> threads = ThreadsOfReport(report, &crashedIndex);
    // The main thread, the three of the test, and whatever the SDK runs: every one walked.
    ASSERT_GE(threads.size(), 4u) << report;
    // The parent looks up a name in its own image list; the list that the child built went away
    // with the child. Both run the same program, so the name is the same.
    FyxCrashReportWriter::ensureImageInfos();
    const std::string program = FyxCrashReportWriter::FindImage(reinterpret_cast<uint64_t>(&SpinUntil))->name;
    for (size_t i = 0; i < threads.size(); ++i) {
        const ReportThread& thread = threads[i];
        EXPECT_EQ(thread.index, static_cast<int>(i));
        // Compares the mark on each title with the index in the heading, so a second marked thread
        // would fail as well.
        EXPECT_EQ(thread.crashed, thread.index == crashedIndex) << thread.index;
        EXPECT_FALSE(thread.frames.empty()) << "thread " << thread.index << " " << thread.name << "\n"
                                            << report;
    }
    const auto named = [&](const char* name) {
        return std::find_if(threads.begin(), threads.end(),
                            [&](const ReportThread& thread) { return thread.name == name; });
    };
    // The lookup gives end() for an unknown name, so each one is asserted before it is
    // dereferenced.
    ASSERT_NE(named("kvr-crasher"), threads.end()) << report;
    EXPECT_TRUE(named("kvr-crasher")->crashed);
    EXPECT_EQ(named("kvr-crasher")->index, crashedIndex);
    ASSERT_NE(named("kvr-reader"), threads.end()) << report;
    ASSERT_NE(named("kvr-spinner"), threads.end()) << report;
    // The reader stopped inside read(2) in the C library; the spinner in this program's own code. Both walks
    // go back into this program.
    const auto inImage = [](const std::string& frame, const std::string& image) {
        // The image name starts at column 3 of a frame line and must be followed by a space, so
        // "libc.so" does not match "libc.so.6". For that nine-letter name the space is at 12. The
        // length is tested first because compare throws for a start beyond the end.
        return frame.size() > 3 && frame.compare(3, image.size(), image) == 0 &&
               frame[3 + image.size()] == ' ';
    };
    const std::vector<std::string>& read = named("kvr-reader")->frames;
    const std::vector<std::string>& spun = named("kvr-spinner")->frames;
    ASSERT_FALSE(read.empty()) << report;
    ASSERT_FALSE(spun.empty()) << report;
    EXPECT_TRUE(inImage(read[0], "libc.so.6")) << read[0];
    EXPECT_NE(read[0].find("read"), std::string::npos) << read[0];
    EXPECT_TRUE(std::any_of(read.begin(), read.end(), [&](const std::string& f) {
        return inImage(f, program);
    })) << report;
    EXPECT_TRUE(inImage(spun[0], program)) << report;
}

// Whether a frame line of a report lies in the image named `image`.
bool FrameInImage(const std::string& frame, const std::string& image) {
    // The line must be longer than column 3 plus the name, so that the index of the space after it
    // exists: at least 13 characters for a name of nine.
    return frame.size() > 3 + image.size() && frame.compare(3, image.size(), image) == 0 &&
           frame[3 + image.size()] == ' ';
}

// Writes a report of a fault at this call and tells whether its crashed thread's walk starts in `program`;
// the report goes to stderr when it does not.
[[gnu::noinline]] bool ReportStartsIn(const std::string& program, int number) {
    ucontext_t context{};
    // Taken here, in a function that is not inlined, so the walk's first frame belongs to this
    // program.
    getcontext(&context);
    siginfo_t info{};
    info.si_code = SEGV_MAPERR;
    info.si_addr = reinterpret_cast<void*>(0x10);
    const bool written = FyxCrashReportWriter::writeCrashReport(&context, SIGSEGV, &info);
    const std::string report = FyxCrashReportWriter::LastReportForTesting();
    int crashedIndex = -2;
    const std::vector<ReportThread> threads = ThreadsOfReport(report, &crashedIndex);
    const auto crashed = std::find_if(threads.begin(), threads.end(),
                                      [](const ReportThread& thread) { return thread.crashed; });
    // The order matters: the thread is looked into only after it was found, and its first frame
    // only when there is one.
    const bool resolved = written && crashed != threads.end() && !crashed->frames.empty() &&
                          FrameInImage(crashed->frames[0], program);
    if (!resolved) {
        std::fprintf(stderr, "report %d of the process, walk not in %s:\n%s\n", number, program.c_str(),
                     report.c_str());
    }
    return resolved;
}

TEST_F(CrashCaptureTest, ImagesListedBeforeTheWriterIsPreparedResolveTheFramesOfEachReport) {
    // A process of its own from its start: forked, the child would take over whatever list and buffers the
    // tests before this one left prepared.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The child answers through its exit code, 0 if the program was found and both reports
    // resolved. The second report shows that writing the first leaves the image list usable. _Exit
    // ends the child without running destructors or exit handlers.
    EXPECT_EXIT(
        {
            FyxCrashReportWriter::SetSleepFunction(&CrashTestCountSleep);
            // A lookup before any report lists the images; the writer prepared afterwards keeps that list.
            FyxCrashReportWriter::ensureImageInfos();
            const FyxCrashReportWriter::ImageInfo* own =
                FyxCrashReportWriter::FindImage(reinterpret_cast<uint64_t>(&ReportStartsIn));
            const std::string program = own != nullptr ? own->name : "";
            const bool prepared = FyxCrashReportWriter::Prepare();
            const bool first = prepared && ReportStartsIn(program, 1);
            const bool second = prepared && ReportStartsIn(program, 2);
            std::_Exit(!program.empty() && first && second ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Starts `body` on a thread begun as the program's own threads begin: with the alternate signal stack their
// entry functions set up, and no other (the one a sanitizer's runtime gives every thread is taken away
// first).
template <class Body> std::thread ProgramThread(Body body) {
    return std::thread([body] {
        stack_t none{};
        none.ss_flags = SS_DISABLE;
        sigaltstack(&none, nullptr);
        // Lives until after the body returns, so the whole body runs with this alternate stack in
        // place.
        const Platform::ThreadSignalStack signalStack;
        body();
    });
}

// Recurses until the thread's stack runs out (the flag only keeps the compiler from seeing an endless call).
volatile bool g_keepDescending = true;
// Each level takes at least the 512 bytes of its frame, so a stack of 8 MiB ends in fewer than
// 16384 levels. Reading frame[0] after the inner call keeps the compiler from turning the
// recursion into a loop that uses no more stack.
[[gnu::noinline]] int Overflow(int depth) {
    volatile char frame[512];
    // The remainder keeps the index within 0 to 511: a depth of 513 writes to element 1.
    frame[depth % sizeof frame] = static_cast<char>(depth);
    return g_keepDescending ? Overflow(depth + 1) + frame[0] : frame[0];
}

// At the fault the thread's own stack has no room for a handler, so the report can be written only
// from the alternate stack that ProgramThread sets up. The thread's name in the report proves that
// the right thread was walked.
TEST_F(CrashCaptureTest, AThreadThatOverflowsItsStackStillLeavesItsReport) {
    EXPECT_EXIT(
        {
            InstallInChild();
            ProgramThread([] {
                pthread_setname_np(pthread_self(), "kvr-overflow");
                Overflow(0);
            }).join();
        },
        testing::KilledBySignal(SIGSEGV), "");
    Restart();
    EXPECT_TRUE(CrashReporter::sharedInstance().checkCrash());
    const auto crashes = FyxFilePersistHandler::sharedInstance().getAllCrashed(5);
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0]->exceptionType, "SIGSEGV");
    const std::string report = AttachmentData(*crashes[0], "crash.log");
    int crashedIndex = -2;
    const std::vector<ReportThread> threads = ThreadsOfReport(report, &crashedIndex);
    const auto crashed = std::find_if(threads.begin(), threads.end(),
                                      [](const ReportThread& thread) { return thread.crashed; });
    ASSERT_NE(crashed, threads.end()) << report;
    EXPECT_EQ(crashed->name, "kvr-overflow") << report;
    ASSERT_FALSE(crashed->frames.empty()) << report;
    FyxCrashReportWriter::ensureImageInfos();
    const auto* image = FyxCrashReportWriter::FindImage(reinterpret_cast<uint64_t>(&Overflow));
    ASSERT_NE(image, nullptr);
    EXPECT_NE(crashed->frames[0].find(image->name), std::string::npos) << report;
}

// Goes down the stack until less than `room` bytes are left below the frame, then spins there until released.
[[gnu::noinline]] void DescendAndPark(std::uintptr_t floor, std::uintptr_t room, std::atomic<bool>& parked,
                                      const std::atomic<bool>& release) {
    // Each call takes this much more of the stack; reading it back after the inner call keeps the call from
    // becoming a jump that reuses the frame.
    volatile char frame[256];
    frame[0] = 0;
    // The difference is what is left between this frame and the stack's lowest address. With a
    // room of 2048, a frame with 2304 bytes left goes one level deeper, and that level, at least
    // 256 bytes lower, parks. The step has to stay smaller than the room, or the descent would run
    // past the end.
    if (reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) - floor > room) {
        DescendAndPark(floor, room, parked, release);
        frame[1] = frame[0];
        return;
    }
    // Set once the depth is reached, so whoever sees it knows that the thread is already in its
    // tight corner.
    parked = true;
    while (!release.load()) {
    }
}

TEST_F(CrashCaptureTest, AThreadStoppedNearItsStacksEndStillGivesItsWalk) {
    // Less room than the kernel's signal frame alone takes: the thread can only answer on its alternate
    // stack.
    constexpr std::uintptr_t room = 2048;
    EXPECT_EXIT(
        {
            FyxCrashReportWriter::Prepare();
            std::atomic<long> tid{0};
            std::atomic<bool> parked{false};
            std::atomic<bool> release{false};
            std::thread near = ProgramThread([&] {
                // Stored before the thread parks, so the id is valid by the time the main thread
                // sees the parked flag.
                tid = syscall(SYS_gettid);
                pthread_attr_t attributes;
                pthread_getattr_np(pthread_self(), &attributes);
                void* low = nullptr;
                size_t size = 0;
                pthread_attr_getstack(&attributes, &low, &size);
                pthread_attr_destroy(&attributes);
                // The lowest address of the stack serves as the floor, since the stack grows down
                // towards it.
                DescendAndPark(reinterpret_cast<std::uintptr_t>(low), room, parked, release);
            });
            // The thread parks or the child dies of an overflow; the limit only ends a run that does neither.
            const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (!parked) {
                if (std::chrono::steady_clock::now() > limit) {
                    // A code of its own sets a run out of time apart from a failed walk, which
                    // exits with 1.
                    std::_Exit(2);
                }
                std::this_thread::yield();
            }
            uint64_t frames[FyxCrashReportWriter::kMaxFrames] = {};
            const int count = FyxCrashReportWriter::backtraceThread(nullptr, tid, frames, true);
            release = true;
            near.join();
            const auto* program =
                FyxCrashReportWriter::FindImage(reinterpret_cast<uint64_t>(&DescendAndPark));
            std::_Exit(count > 1 && FyxCrashReportWriter::FindImage(frames[0]) == program ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The result follows the order of the image list, not that of the request: "libB.so" is asked for
// first but comes second. A name that matches no image, such as "zzz", is passed over without an
// entry.
TEST_F(CrashCaptureTest, AppInfosNameTheListedImagesAskedForInListOrder) {
    FyxCrashReportWriter::ImageInfo images[3]{};
    const char* paths[] = {"/opt/kvr/kelvarin", "/usr/lib/libA.so", "/usr/lib/libB.so"};
    for (int i = 0; i < 3; ++i) {
        std::snprintf(images[i].path, sizeof images[i].path, "%s", paths[i]);
        images[i].name = std::strrchr(images[i].path, '/') + 1;
        // Gives the bases 0x1000, 0x2000 and 0x3000. As text they are padded on the left to ten
        // characters, so the first is four spaces and "0x1000".
        images[i].header = 0x1000u * static_cast<uint64_t>(i + 1);
        images[i].textSize = 0x100;
        // Only the last byte differs between the images, so the third has a UUID text ending in
        // 02.
        images[i].uuid[15] = static_cast<unsigned char>(i);
        std::snprintf(images[i].arch, sizeof images[i].arch, i == 2 ? "arm64" : "x86_64");
    }
    FyxCrashReportWriter::SetImagesForTesting(images, 3);
    const std::vector<std::string> asked = {"libB.so", "zzz", "kelvarin"};
    const auto infos = FyxCrashReportWriter::appInfosForImageNames(&asked);
    ASSERT_TRUE(infos);
    ASSERT_EQ(infos->size(), 2u);
    EXPECT_EQ((*infos)[0]->processName, "kelvarin");
    EXPECT_EQ((*infos)[0]->processBaseAddr, "    0x1000");
    EXPECT_EQ((*infos)[0]->processUUID, "00000000000000000000000000000000");
    EXPECT_EQ((*infos)[0]->cpuArchVersion, "x86_64");
    EXPECT_EQ((*infos)[1]->processName, "libB.so");
    EXPECT_EQ((*infos)[1]->processBaseAddr, "    0x3000");
    EXPECT_EQ((*infos)[1]->processUUID, "00000000000000000000000000000002");
    EXPECT_EQ((*infos)[1]->cpuArchVersion, "arm64");

    const std::vector<std::string> none;
    const std::vector<std::string> unknown = {"libC.so"};
    // No names given, an empty list and a list without a match all give a null result, not an
    // empty list, so a caller has to test the pointer.
    EXPECT_FALSE(FyxCrashReportWriter::appInfosForImageNames(nullptr));
    EXPECT_FALSE(FyxCrashReportWriter::appInfosForImageNames(&none));
    EXPECT_FALSE(FyxCrashReportWriter::appInfosForImageNames(&unknown));
}

// A POSIX zone string counts hours west of Greenwich as positive, so its sign is the reverse of
// the printed one: "CST-8" is eight hours east and prints +0800. The half-hour zone shows that
// minutes are kept.
TEST_F(CrashCaptureTest, DateLinesShowTheZone) {
    const struct {
        const char* tz;
        const char* suffix;
    } cases[] = {{"CST-8", "+0800\n"}, {"IST-5:30", "+0530\n"}, {"UTC0", "+0000\n"}};
    for (const auto& c : cases) {
        setenv("TZ", c.tz, 1);
        // The C library takes up the changed variable here, and Prepare comes after it, so each
        // round works with its own zone.
        tzset();
        ASSERT_TRUE(FyxCrashReportWriter::Prepare());
        ucontext_t context{};
        getcontext(&context);
        siginfo_t info{};
        FyxCrashReportWriter::writeCrashReport(&context, SIGABRT, &info);
        const std::string report = FyxCrashReportWriter::LastReportForTesting();
        const size_t date = report.find("Date/Time: ");
        ASSERT_NE(date, std::string::npos);
        const size_t end = report.find('\n', date);
        // The offset fills the five characters before the newline, so six characters from end - 5
        // include the newline and prove that nothing follows the zone.
        EXPECT_EQ(report.substr(end - 5, 6), c.suffix) << c.tz;
        FyxCrashReportWriter::Release();
    }
}

} // namespace

// The crash walk's libunwind exports the unwinding calls of C++ exceptions too; the program's throws keep the
// compiler's unwinder (libunwind's version reads each frame behind a signal-mask call, several times slower).
// The first library in load order that defines them serves them (a sanitizer's interceptor hands on to the
// next), so the compiler's unwinder must load before libunwind.
TEST(CrashUnwinderTest, ThrowsUnwindWithTheCompilersUnwinderNotTheCrashWalks) {
    std::vector<std::string> loaded;
    // Objects are visited in load order, and returning 0 keeps the iteration going to the last
    // one.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* names) {
            static_cast<std::vector<std::string>*>(names)->emplace_back(
                info->dlpi_name != nullptr ? info->dlpi_name : "");
            return 0;
        },
        &loaded);
    const auto position = [&](const char* library) {
        // Matches part of the name, because the entries are usually full paths with a version
        // suffix.
        return std::find_if(loaded.begin(), loaded.end(),
                            [&](const std::string& name) { return name.find(library) != std::string::npos; });
    };
    ASSERT_NE(position("libgcc_s"), loaded.end());
    ASSERT_NE(position("libunwind.so"), loaded.end());
    // Both were found above, so comparing the two iterators of one vector compares their places in
    // load order.
    EXPECT_LT(position("libgcc_s"), position("libunwind.so"));
    // A real throw and catch shows that the unwinder serving the program works.
    EXPECT_THROW(throw std::runtime_error("unwound"), std::runtime_error);
}
