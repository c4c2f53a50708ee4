#pragma once

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/log/Log.h"
#include "sdk/messenger_a/PeltaApi/PeltaApi.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiInterface.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace PeltaApiTesting {

// The web page's answer scheme ("quenmar" and the app id) and the plug-in scheme the messenger answers on.
constexpr const char* kAppScheme = "quenmar100200";
constexpr const char* kPluginScheme = "Pelta000187AC";
constexpr const char* kAppId = "100200";

// The message API's surroundings: pasteboards and documents in a temporary folder, the app's information,
// the main queue on its test clock and every log line kept.
class PeltaApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Pasteboard::SetRootFolder(m_dir.File("pasteboards"));
        Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
        Platform::AppFolders::GetInstance().SetPackageFolder(m_dir.File("package"));
        auto& info = Platform::AppInfo::GetInstance();
        info.SetValue(Platform::AppInfo::kIdentifierKey, "com.example.game");
        info.SetValue("CFBundleDisplayName", "Kelvarin");
        info.SetValue("CFBundleVersion", "1.2.3");
        Platform::MainQueue::GetInstance().UseTestClock(0.0);
        Platform::SetLogLevel(Platform::LogLevel::Debug);
        Platform::SetLogSink(
            [this](Platform::LogLevel, const char*, const char* message) { m_log.push_back(message); });
        Platform::AppUrl::GetInstance().SetOwnSchemes({kAppScheme, kPluginScheme});
    }
    void TearDown() override {
        Platform::SetLogSink(nullptr);
        Platform::SetLogLevel(Platform::LogLevel::Off);
    }

    // Whether some kept log line contains `text`.
    bool Logged(const std::string& text) const {
        for (const auto& line : m_log) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Messenger A on the device owning `schemes`; it keeps every URL it is opened with.
    void InstallPelta(const std::vector<std::string>& schemes) {
        Platform::AppUrl::GetInstance().RegisterApp(PeltaApi::kPeltaAppIdentifier, schemes,
                                                    [this](const std::string& url, const std::string&) {
                                                        m_peltaUrls.push_back(url);
                                                        return true;
                                                    });
    }
    void Register() {
        PeltaApi::registerPeltaConnectAppId(std::string(kAppId));
        PeltaApi::registerPluginWithId(std::string(kPluginScheme));
    }
    // The query items of a URL.
    static std::map<std::string, std::string> Items(const std::string& url) {
        std::map<std::string, std::string> items;
        const auto parsed = Platform::AppUrl::Parse(url);
        if (parsed) {
            for (const auto& [name, value] : parsed->queryItems) {
                items[name] = value;
            }
        }
        return items;
    }
    // The URLs the app opened, delivered.
    void Deliver() { Platform::MainQueue::GetInstance().Drain(); }

    TestSupport::TempDir m_dir;
    std::vector<std::string> m_log;
    std::vector<std::string> m_peltaUrls;
};

// Keeps what the message API hands to its delegate.
class RecordingPeltaDelegate : public PeltaApiInterfaceDelegate {
public:
    void onReq(const PeltaBaseReq& request) override {
        if (const auto* show = dynamic_cast<const ShowMessageFromPeltaReq*>(&request)) {
            showRequests.push_back(show->message);
        } else if (request.isMemberOfClass<GetMessageFromPeltaReq>()) {
            ++getRequests;
        }
    }
    void onResp(const PeltaBaseResp& response) override {
        if (response.isMemberOfClass<SendMessageToPeltaResp>()) {
            answers.push_back(static_cast<const SendMessageToPeltaResp&>(response));
        }
    }
    std::vector<std::shared_ptr<PeltaApiObject>> showRequests;
    int getRequests = 0;
    std::vector<SendMessageToPeltaResp> answers;
};

} // namespace PeltaApiTesting
