#include "sdk/crash/FyxNSExpHandler.h"

#include "sdk/crash/FyxCrashReportWriter.h"
#include "sdk/crash/FyxLog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace {

std::terminate_handler g_fyxPreviousTerminate = nullptr;
bool g_fyxExpInstalled = false;

} // namespace

FyxNSExpHandler& FyxNSExpHandler::sharedInstance() {
    static FyxNSExpHandler handler;
    return handler;
}

void FyxNSExpHandler::ResetInstance() {
    if (g_fyxExpInstalled) {
        sharedInstance().uninstall();
    }
}

bool FyxNSExpHandler::install() {
    const std::terminate_handler current = std::get_terminate();
    // A second install must not take itself as the hook to hand over to.
    if (current != &uncaughtExceptionHandler) {
        g_fyxPreviousTerminate = current;
    }
    std::set_terminate(&uncaughtExceptionHandler);
    g_fyxExpInstalled = true;
    FYX_LOG("FYX_INFO: FyxNSExpHandler installed");
    return true;
}

bool FyxNSExpHandler::uninstall() {
    std::set_terminate(g_fyxPreviousTerminate);
    g_fyxExpInstalled = false;
    return true;
}

void uncaughtExceptionHandler() {
    std::string type = "unknown";
    std::string reason;
    if (const std::type_info* info = abi::__cxa_current_exception_type()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(info->name(), nullptr, nullptr, &status);
        type = status == 0 && demangled != nullptr ? demangled : info->name();
        std::free(demangled);
        try {
            throw;
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
        }
    }
    FYX_LOG("FYX_INFO: catch objc ns exception %s", type.c_str());
    FyxCrashReportWriter::NoteException(type.c_str(), reason.c_str());
    if (g_fyxPreviousTerminate != nullptr && g_fyxPreviousTerminate != &uncaughtExceptionHandler) {
        g_fyxPreviousTerminate();
    }
    std::abort();
}
