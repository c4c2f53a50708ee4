// The platform notices: the login notice and the two notice lists fetched on a thread at each start of the
// platform login, and the lists handed to the game on request.
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ThreadSignalStack.h"
#include "platform/foundation/WallClock.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/AlertView.h"
#include "shell/ShellLoginState.h"
#include "shell/SystemMessages.h"
#include "shell/ViewController.h"

#include <algorithm>
#include <cstdlib>

namespace Shell {
namespace {

constexpr int kNoticeAttempts = 21;
constexpr double kNoticeRetrySeconds = 0.5;

const unsigned char* SceneText(const char* scene) {
    return reinterpret_cast<const unsigned char*>(scene);
}

} // namespace

void ViewController::ClearNoticeLists() {
    std::lock_guard<std::mutex> lock(m_noticeMutex);
    m_alertNoticeListTwo.clear();
    m_alertNoticeListThree.clear();
}

void ViewController::StartNoticeThread() {
    m_noticeThreads.emplace_back([this] {
        const Platform::ThreadSignalStack signalStack;
        SetZELKITNotice();
    });
}

void ViewController::StopNoticeThreads() {
    const bool stopped = m_stopTimers.exchange(true);
    Platform::WallClock::NotifyWaiters();
    for (std::thread& thread : m_noticeThreads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    m_noticeThreads.clear();
    m_stopTimers.store(stopped);
}

bool ViewController::WaitNoticeRetry() {
    const double deadline = Platform::WallClock::Now() + kNoticeRetrySeconds;
    while (!m_stopTimers.load()) {
        const double remaining = deadline - Platform::WallClock::Now();
        if (remaining <= 0.0) {
            return true;
        }
        Platform::WallClock::WaitForChange(std::min(remaining, 0.25));
    }
    return false;
}

void ViewController::SetZELKITNotice() {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    std::vector<NoticeInfo> loginNotices;
    for (int attempt = 1; attempt <= kNoticeAttempts; ++attempt) {
        loginNotices = platform->ZKGetNoticeData(eMSG_NOTICETYPE_ALERT, SceneText("1"));
        if (!loginNotices.empty() || attempt == kNoticeAttempts || !WaitNoticeRetry()) {
            break;
        }
    }
    const NoticeInfo* emergency = nullptr;
    for (const NoticeInfo& notice : loginNotices) {
        if (notice.msg_title.compare(0, 2, "!!") == 0) {
            emergency = &notice;
            break;
        }
    }
    const auto fetchList = [&](const char* scene, std::vector<NoticeInfo> ViewController::*list) {
        for (int attempt = 1; attempt <= kNoticeAttempts; ++attempt) {
            std::vector<NoticeInfo> notices =
                platform->ZKGetNoticeData(eMSG_NOTICETYPE_ALERT, SceneText(scene));
            const bool found = !notices.empty();
            {
                std::lock_guard<std::mutex> lock(m_noticeMutex);
                this->*list = std::move(notices);
            }
            if (found) {
                PushSystemMessage("ZelkitNotice", "AfterLoginNoticeValid", "1");
                return true;
            }
            if (attempt == kNoticeAttempts) {
                PushSystemMessage("ZelkitNotice", "AfterLoginNoticeValid", "0");
                return true;
            }
            if (!WaitNoticeRetry()) {
                return false;
            }
        }
        return true;
    };
    if (!fetchList("2", &ViewController::m_alertNoticeListTwo) ||
        !fetchList("244", &ViewController::m_alertNoticeListThree)) {
        return;
    }
    // The alert is shown on the main thread; drawing pauses behind it.
    if (emergency != nullptr) {
        NativeSetRenderPaused(true);
        Platform::MainQueue::GetInstance().Post([content = emergency->msg_content] {
            ShowWithCompletion("紧急公告", content, "确认", {}, [](int) {
                NativeSetRenderPaused(false);
                QuitApplication();
            });
        });
    } else if (!loginNotices.empty()) {
        NativeSetRenderPaused(true);
        const NoticeInfo& last = loginNotices.back();
        Platform::MainQueue::GetInstance().Post([title = last.msg_title, content = last.msg_content] {
            ShowWithCompletion(title, content, "确认", {}, [](int) { NativeSetRenderPaused(false); });
        });
    }
}

void ViewController::ShowZELKITNotice(int kind, const std::string& scene, float scrollTime) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    LoginRet record;
    record.flag = -1;
    platform->ZKGetLoginRecord(record);
    if (kind == eMSG_NOTICETYPE_SCROLL) {
        if (platform->ZKGetNoticeData(eMSG_NOTICETYPE_SCROLL, SceneText(scene.c_str())).empty()) {
            return;
        }
        platform->ZKShowNotice(eMSG_NOTICETYPE_SCROLL, SceneText(scene.c_str()));
        if (scrollTime > 0.0f) {
            Platform::MainQueue::GetInstance().PostAfter(static_cast<double>(scrollTime),
                                                         [this] { HideScrollNotice(); });
        }
        return;
    }
    if (kind != eMSG_NOTICETYPE_ALERT) {
        return;
    }
    std::vector<NoticeInfo> notices;
    {
        std::lock_guard<std::mutex> lock(m_noticeMutex);
        if (scene == "244") {
            notices = m_alertNoticeListThree;
        } else if (scene == "2") {
            notices = m_alertNoticeListTwo;
        }
    }
    if (record.platform == ePlatform_Guest || Game::GameManager::GetInstance().IsAlternateServerMode()) {
        notices.clear();
    }
    for (const NoticeInfo& notice : notices) {
        PushSystemMessage("ShowZelkitNotice", "ItemBegin", kEmptyValue);
        PushSystemMessage("ShowZelkitNotice", "NoticeID", scene.c_str());
        PushSystemMessage("ShowZelkitNotice", "Title", notice.msg_title.c_str());
        PushSystemMessage("ShowZelkitNotice", "Content", notice.msg_content.c_str());
        PushSystemMessage("ShowZelkitNotice", "ItemEnd", kEmptyValue);
    }
    if (scrollTime < 0.0f) {
        PushSystemMessage("ShowZelkitNotice", "End", kEmptyValue);
    }
}

void ViewController::HideScrollNotice() {
    ZKPlatform::GetInstance()->ZKHideScrollNotice();
}

void ViewController::GetZELKITNotice() {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    for (const char* scene : {"1", "2", "39"}) {
        platform->ZKGetNoticeData(eMSG_NOTICETYPE_ALERT, SceneText(scene));
    }
    platform->ZKGetNoticeData(eMSG_NOTICETYPE_SCROLL, SceneText("38"));
}

} // namespace Shell
