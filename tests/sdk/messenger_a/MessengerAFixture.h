#pragma once

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpTransport.h"
#include "sdk/messenger_a/QMSdkSettings.h"
#include "devworld/LoopbackHttpServer.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/TempDir.h"
#include "devworld/TestCertificateAuthority.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// Every messenger-A endpoint on one loopback HTTPS server (verification on, against the test authority), and
// the application's Documents folder in a temporary folder.
class MessengerAFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::HttpRequest::SetDefaultCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
        Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
        Platform::AppFolders::GetInstance().SetCachesFolder(m_dir.Path());
        Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kSystemVersionKey, "7.1.2");
        QMSdkSettings& settings = QMSdkSettings::GetInstance();
        settings.openApiBase = m_server.GetBaseUrl();
        settings.connectBase = m_server.GetBaseUrl();
        settings.reportBase = m_server.GetBaseUrl();
        settings.socialBase = m_server.GetBaseUrl();
        settings.authorizeBase = m_server.GetBaseUrl();
    }

    // Every transfer ended and everything it posted was run (after `path` was asked `count` times, when
    // given).
    void Settle(const std::string& path = std::string(), int count = 1) {
        if (!path.empty()) {
            m_server.WaitForRequests(path, count, 20000);
        }
        TestSupport::PumpMainQueueUntil(
            [] { return Platform::HttpTransport::GetInstance().GetActiveCount() == 0; });
        TestSupport::PumpMainQueueIdle();
    }

    static std::map<std::string, std::string> QueryOf(const std::string& query) {
        std::map<std::string, std::string> pairs;
        std::size_t start = 0;
        while (start < query.size()) {
            std::size_t end = query.find('&', start);
            if (end == std::string::npos) {
                end = query.size();
            }
            const std::string piece = query.substr(start, end - start);
            const auto eq = piece.find('=');
            pairs[piece.substr(0, eq)] = eq == std::string::npos ? "" : Decode(piece.substr(eq + 1));
            start = end + 1;
        }
        return pairs;
    }

    static std::string Decode(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    TestSupport::TempDir m_dir;
    TestSupport::LoopbackHttpServer m_server{TestSupport::TestCertificateAuthority::Shared()};
};
