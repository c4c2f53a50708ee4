/*
 * Collects the parts of one crash in a single shared record. The append operations create their
 * list or text on first use, so a null pointer means that nothing was reported, which the crash
 * handler writes as "nil" or leaves out. The mutex covers only the creation of the record, not its
 * fields.
 */
#include "sdk/crash/FyxCrashData.h"

#include <algorithm>
#include <new>

namespace {

std::mutex g_fyxCrashDataMutex;

// Keeps first-seen order and drops repeats: A, B, A is stored as A, B. A null name is ignored.
void FyxAppendUnique(std::shared_ptr<std::vector<std::string>>& list, const std::string* name) {
    if (name == nullptr) {
        return;
    }
    if (!list) {
        list = std::make_shared<std::vector<std::string>>();
    }
    if (std::find(list->begin(), list->end(), *name) == list->end()) {
        list->push_back(*name);
    }
}

void FyxAppendText(std::shared_ptr<std::string>& text, const std::string& more) {
    if (!text) {
        text = std::make_shared<std::string>();
    }
    *text += more;
}

} // namespace

FyxCrashData& FyxCrashData::expData() {
    std::lock_guard<std::mutex> lock(g_fyxCrashDataMutex);
    static FyxCrashData* data = new FyxCrashData();
    return *data;
}

// Destroyed and rebuilt at the same address, so references from expData() stay usable, but the old
// contents are gone.
void FyxCrashData::ResetInstance() {
    FyxCrashData& data = expData();
    data.~FyxCrashData();
    new (&data) FyxCrashData();
}

// A null text is logged as the word "nil" instead of being skipped.
void FyxCrashData::appendLogString(const std::string* text, bool newLine) {
    FyxAppendText(crashlog, text != nullptr ? *text : std::string("nil"));
    if (newLine) {
        *crashlog += "\n";
    }
}

void FyxCrashData::appendCrashStackLine(const std::string& line) {
    FyxAppendText(errorStack, line + "\n");
}

void FyxCrashData::appendCrashStackAddress(uint64_t offset) {
    FyxAppendText(addresses, std::to_string(offset));
}

void FyxCrashData::appendStackShortName(const std::string* name) {
    FyxAppendUnique(crashStackShortNames, name);
}

void FyxCrashData::appendAllStackShortName(const std::string* name) {
    FyxAppendUnique(allStackShortNames, name);
}

void FyxCrashData::setAppInfo(const std::string& name, const std::string& arch, const std::string& uuid,
                              const std::string& base) {
    processArch = arch;
    processName = name;
    processUUID = uuid;
    processAddr = base;
}

void FyxCrashData::addCrashBinInfo(const std::string& name, const std::string& arch, const std::string& uuid,
                                   const std::string& base) {
    if (!crashBinInfos) {
        crashBinInfos = std::make_shared<std::vector<CrashBinInfo>>();
    }
    // The struct's order is name, uuid, arch, base, while the parameters come as name, arch, uuid,
    // base. Both middle values are strings, so the compiler would not notice a swap.
    crashBinInfos->push_back({name, uuid, arch, base});
}
