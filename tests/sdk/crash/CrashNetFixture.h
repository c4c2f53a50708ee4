#pragma once

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/WallClock.h"
#include "platform/log/Log.h"
#include "sdk/crash/CrashReporter.h"
#include "sdk/crash/FyxDispatch.h"
#include "sdk/crash/FyxNetRequestDelegate.h"
#include "sdk/crash/FyxPayloadProtocols.h"
#include "tests/sdk/crash/CrashSdkFixture.h"
#include "tests/support/CrashUploadPeer.h"
#include "tests/support/MainQueuePump.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The crash SDK against its upload peer: background work run by the test, the main queue's clock and the
// wall clock set by the test, the network reported routed, every SDK line collected.
class CrashNetFixture : public CrashSdkFixture {
protected:
    void SetUp() override {
        CrashSdkFixture::SetUp();
        Prepare();
    }

    void Prepare() {
        FyxDispatch::SetManual(true);
        Platform::MainQueue::GetInstance().UseTestClock(1000.0);
        Platform::WallClock::SetTestTime(kNow);
        Platform::Reachability::GetInstance().SetRoutedForTesting(true);
        m_peer.Configure();
        Platform::SetLogLevel(Platform::LogLevel::Debug);
        Platform::SetLogSink([this](Platform::LogLevel, const char*, const char* message) {
            std::lock_guard<std::mutex> lock(m_linesMutex);
            m_lines.emplace_back(message);
        });
        CrashReporter::setLogLevel(4);
    }

    void RestartNet() {
        Restart();
        Prepare();
    }

    // Runs background work and the main queue until `done` (bounded; not a timing test).
    bool Settle(const std::function<bool()>& done) {
        return TestSupport::PumpMainQueueUntil([&] {
            FyxDispatch::RunBackground();
            return done();
        });
    }

    // Moves both clocks on and runs what became due.
    void Advance(double seconds) {
        Platform::WallClock::SetTestTime(Platform::WallClock::Now() + seconds);
        Platform::MainQueue::GetInstance().AdvanceClock(seconds);
        Platform::MainQueue::GetInstance().Drain();
        FyxDispatch::RunBackground();
    }

    bool Logged(const std::string& text) {
        std::lock_guard<std::mutex> lock(m_linesMutex);
        for (const std::string& line : m_lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // 2015-03-07 09:05:01 +0800.
    static constexpr double kNow = 1425690301.0;

    TestSupport::CrashUploadPeer m_peer;
    std::mutex m_linesMutex;
    std::vector<std::string> m_lines;
};

// Records the one result of each request.
class CrashRecordingDelegate : public FyxNetRequestDelegate {
public:
    void failWithResponse(std::shared_ptr<FyxError> error,
                          std::shared_ptr<FyxRequestPackage> reqPkg) override {
        std::lock_guard<std::mutex> lock(mutex);
        failures.push_back(error);
        packages.push_back(reqPkg);
    }
    void finishWithResponse(std::shared_ptr<FyxResponsePackage> response,
                            std::shared_ptr<FyxRequestPackage> reqPkg) override {
        std::lock_guard<std::mutex> lock(mutex);
        replies.push_back(response);
        packages.push_back(reqPkg);
    }
    std::size_t Results() {
        std::lock_guard<std::mutex> lock(mutex);
        return failures.size() + replies.size();
    }

    std::mutex mutex;
    std::vector<std::shared_ptr<FyxError>> failures;
    std::vector<std::shared_ptr<FyxResponsePackage>> replies;
    std::vector<std::shared_ptr<FyxRequestPackage>> packages;
};

// A payload that writes the given bytes.
class CrashBytesPayload : public FyxPayloadObject, public FyxObjTransToYnxBufferProtocol {
public:
    explicit CrashBytesPayload(std::string text) : m_text(std::move(text)) {}
    void setDataToBuffer(analyticsplo::YnxWriter* stream) override {
        if (stream != nullptr) {
            stream->write(m_text, 0);
        }
    }

private:
    std::string m_text;
};
