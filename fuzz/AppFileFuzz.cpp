// The program's own files, as another program, a damaged disk or an older version may have left them: the
// first byte picks the file, the rest is its contents, written where the program reads it:
//   0  the user defaults;                 1  the keychain's file of the program's own group;
//   2  a stored crash;                    3  a crash record and a user-info record;
//   4  the crash strategy;                5  the common crash strategy;
//   6  the crash table and the user-info list, read as the crash store starts (two bytes give the table's
//      length, little-endian; the list is the rest);
//   7  the payment key file.
#include "devworld/TempDir.h"
#include "fuzz/FuzzSupport.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/keychain/Keychain.h"
#include "sdk/crash/FyxCrashMetaData.h"
#include "sdk/crash/FyxExpObj.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxSummaryInfo.h"
#include "sdk/payment/RZKeyManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace AppFileFuzzTarget {

volatile std::size_t g_appFileSink;

const TestSupport::TempDir& AppFileFuzzSetUp() {
    static bool done = false;
    const TestSupport::TempDir& dir = TestSupport::TempDir::ForProcess();
    if (done) {
        return dir;
    }
    done = true;
    FuzzSupport::UseTemporaryAppFolders();
    Platform::Keychain::GetInstance().SetStoreFolder(dir.File("keychain"));
    return dir;
}

void Write(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

void ReadDefaults(const TestSupport::TempDir& dir, const std::string& contents) {
    const std::string path = dir.File("defaults.txt");
    Write(path, contents);
    Platform::UserDefaults& defaults = Platform::UserDefaults::GetInstance();
    defaults.SetFilePath(path);
    g_appFileSink = g_appFileSink + defaults.GetString("zelkitDeviceToken").value_or("").size() +
                    static_cast<std::size_t>(defaults.GetInteger("count"));
    // What the file held is written back whole with one more value, and reads back the same.
    const std::optional<std::string> before = defaults.GetString("ZELKIT_OPENID");
    if (defaults.SetString("fuzz", "a value\nwith a line break")) {
        defaults.SetFilePath(path);
        if (defaults.GetString("fuzz") != "a value\nwith a line break" ||
            defaults.GetString("ZELKIT_OPENID") != before) {
            std::abort();
        }
    }
}

void ReadKeychain(const std::string& contents) {
    Platform::Keychain& keychain = Platform::Keychain::GetInstance();
    const std::string folder = keychain.GetStoreFolder();
    std::filesystem::create_directories(folder);
    Write(folder + "/" + keychain.GetApplicationGroup() + Platform::Keychain::kFileSuffix, contents);
    std::vector<Platform::KeychainItem> items;
    keychain.CopyAll(Platform::KeychainQuery{}, &items);
    Platform::KeychainItem item;
    Platform::KeychainQuery query;
    query.account = "account";
    keychain.CopyMatching(query, &item);
    g_appFileSink = g_appFileSink + items.size() + item.data.size();
}

void ReadCrashStore(const TestSupport::TempDir& dir, int which, const std::string& contents) {
    FyxFilePersistHandler::ResetInstance();
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    const std::string folder = dir.File("crash");
    if (!store.changeDbPath(folder)) {
        return;
    }
    switch (which) {
    case 4:
        Write(folder + "/" + FyxFilePersistHandler::kStrategyFile, contents);
        g_appFileSink = g_appFileSink + (store.loadStrategyFile() != nullptr);
        break;
    case 5:
        Write(folder + "/" + FyxFilePersistHandler::kCommonStrategyFile, contents);
        g_appFileSink = g_appFileSink + (store.loadCommonStrategyFile() != nullptr);
        break;
    default: {
        // Two bytes give the table's length (little-endian); the list is the rest.
        const std::size_t length =
            contents.size() < 2 ? 0
                                : static_cast<uint8_t>(contents[0]) | static_cast<uint8_t>(contents[1]) << 8;
        const std::string files = contents.size() < 2 ? std::string() : contents.substr(2);
        Write(folder + "/" + FyxFilePersistHandler::kMetaFile,
              files.substr(0, std::min(length, files.size())));
        Write(folder + "/" + FyxFilePersistHandler::kUserInfoFile,
              files.substr(std::min(length, files.size())));
        store.loadAllDatas();
        g_appFileSink = g_appFileSink + store.GetAllMetas().size() + store.getAllDatas().size() +
                        store.getAllCrashed(4).size();
        break;
    }
    }
}

} // namespace AppFileFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace AppFileFuzzTarget;
    const TestSupport::TempDir& dir = AppFileFuzzSetUp();
    if (size == 0) {
        return 0;
    }
    const std::string contents(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 8) {
    case 0:
        ReadDefaults(dir, contents);
        break;
    case 1:
        ReadKeychain(contents);
        break;
    case 2: {
        FyxExpObj crash;
        g_appFileSink = g_appFileSink + crash.setEncodeData(contents);
        break;
    }
    case 3: {
        FyxCrashMetaData meta;
        FyxSummaryInfo summary;
        g_appFileSink = g_appFileSink + meta.setEncodeData(contents) + summary.setEncodeData(contents);
        break;
    }
    case 7: {
        Write(RZKeyManager::KeyFilePath(), contents);
        RZKeyManager& keys = RZKeyManager::sharedInstance();
        keys.loadKeyByOfferid("1450000000", "open-id");
        g_appFileSink = g_appFileSink + keys.CurrentKey().size() + keys.SecretKey().size();
        break;
    }
    default:
        ReadCrashStore(dir, data[0] % 8, contents);
        break;
    }
    Platform::MainQueue::GetInstance().Drain();
    return 0;
}
