/*
 * Gives the platform-SDK tests a fixture that points process-wide platform singletons at a
 * temporary folder and fixed clocks, and an observer that records the SDK's callbacks. The
 * loopback peer is lazy: the first call of Server() creates it and writes its address, certificate
 * file and app keys into the settings, so a test has to call Server() before the code under test
 * looks up its address. Bodies cross the peer enciphered; LastBody() and EncipheredReply()
 * translate them from and to JSON with the same key.
 */
#pragma once

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "platform/keychain/Keychain.h"
#include "sdk/platform/TeaCipher.h"
#include "sdk/platform/ZKPlatformObserver.h"
#include "platform/http/HttpRequest.h"
#include "devworld/LoopbackHttpServer.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/TempDir.h"
#include "devworld/TestCertificateAuthority.h"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Every platform-SDK test runs in its own data folder: Documents, Caches, the user defaults and the
// keychain live in a temporary folder, the wall clock is set, and the messenger app ids are configured.
class PlatformSdkTest : public ::testing::Test {
protected:
    // Fixed, so that values derived from the wall clock come out the same in every run.
    static constexpr double kNow = 1700000000.0;

    void SetUp() override {
        Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
        Platform::AppFolders::GetInstance().SetCachesFolder(m_dir.Path());
        Platform::UserDefaults::GetInstance().SetFilePath(m_dir.File("defaults.txt"));
        Platform::Keychain::GetInstance().SetStoreFolder(m_dir.File("keychain"));
        Platform::WallClock::SetTestTime(kNow);
        // The queue's clock is separate from the wall clock and starts at 0, not at kNow.
        Platform::MainQueue::GetInstance().UseTestClock(0.0);
        auto& info = Platform::AppInfo::GetInstance();
        info.SetValue("PeltaAppID", "100200");
        info.SetValue("MWAppID", "mwa1b2");
        info.SetValue(Platform::AppInfo::kIdentifierKey, "com.example.game");
    }

    std::string LogText() const { return TestSupport::TempDir::Read(m_dir.File("zelkit.log")); }

    // The SDK's server as a loopback HTTPS peer that records every request (started on first use).
    TestSupport::LoopbackHttpServer& Server() {
        // The address and the keys are written once, together with the peer. Later calls return
        // the same peer and leave alone whatever a test has changed in the settings since. The
        // request helpers below come through here too, so merely asking for a count starts the
        // peer.
        if (!m_server) {
            m_server = std::make_unique<TestSupport::LoopbackHttpServer>(
                TestSupport::TestCertificateAuthority::Shared());
            Platform::HttpRequest::SetDefaultCaFile(
                TestSupport::TestCertificateAuthority::Shared().GetCaFile());
            Platform::AppInfo::GetInstance().SetValue("ZELKIT_URL", m_server->GetBaseUrl());
            Platform::AppInfo::GetInstance().SetValue("PeltaAppKey", "peltakey");
            Platform::AppInfo::GetInstance().SetValue("MWAppKey", "mwkey");
        }
        return *m_server;
    }
    // Waits until the peer has received `count` requests on `path`.
    bool WaitForRequests(const std::string& path, std::size_t count) {
        // More requests than asked for also satisfy this, so an exact number needs RequestCount()
        // afterwards.
        return TestSupport::PumpMainQueueUntil([&] { return Server().GetRequests(path).size() >= count; });
    }
    std::size_t RequestCount(const std::string& path) { return Server().GetRequests(path).size(); }
    // The deciphered JSON body of the latest request on `path`; null when there is none.
    nlohmann::json LastBody(const std::string& path) {
        const auto requests = Server().GetRequests(path);
        if (requests.empty()) {
            return nullptr;
        }
        const std::string& body = requests.back().body;
        std::string out(body.size(), '\0');
        // Holds the capacity on entry and the length of the text on return. The text is at least
        // ten bytes shorter than its cipher, so the body's own size is room enough.
        int32_t length = static_cast<int32_t>(body.size());
        if (!TeaDecryptPadded(reinterpret_cast<const uint8_t*>(body.data()),
                              static_cast<uint32_t>(body.size()),
                              reinterpret_cast<const uint8_t*>("pqwzpqwzpqwzpqwz"),
                              reinterpret_cast<uint8_t*>(out.data()), &length)) {
            return nullptr;
        }
        out.resize(static_cast<std::size_t>(length));
        // With exceptions turned off, malformed JSON gives a discarded value, while null stands
        // for no request or a body that does not decipher.
        return nlohmann::json::parse(out, nullptr, false);
    }

    // A reply as the SDK's server sends it: the JSON enciphered with the body key.
    static TestSupport::LoopbackHttpServer::Reply EncipheredReply(const std::string& json, int status = 200) {
        // A cipher takes the text plus ten bytes, rounded up to a multiple of eight, which is at
        // most 17 more than the text. For "{}" the buffer has 19 bytes and is cut to 16 below.
        std::string cipher(json.size() + 17, '\0');
        uint64_t length = 0;
        TeaEncryptPadded(reinterpret_cast<const uint8_t*>(json.data()), static_cast<uint32_t>(json.size()),
                         reinterpret_cast<const uint8_t*>("pqwzpqwzpqwzpqwz"),
                         reinterpret_cast<uint8_t*>(cipher.data()), &length);
        cipher.resize(static_cast<std::size_t>(length));
        TestSupport::LoopbackHttpServer::Reply reply;
        reply.status = status;
        reply.body = cipher;
        reply.headers = {{"Content-Encrypt", "zelkittea"}};
        return reply;
    }

    // Declared before m_server and therefore destroyed after it, so the folder outlives the peer.
    TestSupport::TempDir m_dir;
    std::unique_ptr<TestSupport::LoopbackHttpServer> m_server;
};

// Keeps every callback it receives.
class RecordingPlatformObserver : public ZKPlatformObserver {
public:
    // The argument is a reference to the caller's object; storing a copy lets a test read it after
    // the callback has returned.
    void OnLoginNotify(LoginRet& ret) override { logins.push_back(ret); }
    void OnShareNotify(ShareRet& ret) override { shares.push_back(ret); }
    void OnWakeupNotify(WakeupRet& ret) override { wakeups.push_back(ret); }
    void OnRelationNotify(RelationRet& ret) override { relations.push_back(ret); }
    void OnLocationNotify(RelationRet& ret) override { locations.push_back(ret); }
    void OnLocationGotNotify(LocationRet& ret) override { locationsGot.push_back(ret); }
    void OnFeedbackNotify(int flag, const std::string& desc) override { feedback.emplace_back(flag, desc); }
    std::string OnCrashExtMessageNotify() override { return crashText; }

    std::vector<LoginRet> logins;
    std::vector<ShareRet> shares;
    std::vector<WakeupRet> wakeups;
    std::vector<RelationRet> relations;
    std::vector<RelationRet> locations;
    std::vector<LocationRet> locationsGot;
    std::vector<std::pair<int, std::string>> feedback;
    // Answer given by OnCrashExtMessageNotify(), which records nothing. A test fills it before the
    // callback is due.
    std::string crashText;
};
