// What the packet handlers ask of the game manager: account creation and name checks, the account
// restrictions, and (until the login flow lands) the least forms of the login steps they call.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPDateTime.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/Game_Login_Manager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/DataPath.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINode.h"
#include "platform/log/Log.h"

namespace Game {

namespace {

constexpr const char* kHandlersTag = "Handlers";
constexpr uint32_t kCreateAccountUIId = 393;
constexpr uint32_t kChattingUIId = 493;
constexpr PlayType kHandlersTitlePlay = 12;
constexpr int kAccountTextCount = 7;

// The end of a restriction as local calendar time; -1 when the fields make no time.
std::time_t RestrictionEnd(const std::array<uint8_t, 16>& bytes) {
    auto field = [&bytes](int i) { return static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
    std::tm when = {};
    when.tm_year = field(0) - 1900;
    when.tm_mon = field(1) - 1;
    when.tm_mday = field(2);
    when.tm_hour = field(3);
    when.tm_min = field(4);
    when.tm_sec = field(5);
    when.tm_isdst = -1;
    return std::mktime(&when);
}

} // namespace

void GameManager::ClearTimetable() {
    SetTimetable(0, 0, 0);
    const std::string path = std::string(Engine::GetDataDirectoryBuffer()) + "/timetable";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    // Flag, 64-bit time and 32-bit count, all zero.
    const uint8_t cleared[13] = {};
    std::fwrite(cleared, 1, sizeof cleared, file);
    std::fclose(file);
}

void GameManager::ScheduleAuthLoginRetry() {
    if (PlayModuleManager::GetInstance().GetCurrentPlayType() == kHandlersTitlePlay && m_uiHandler) {
        m_uiHandler->loginBusy = 0;
    }
    Game_Login_Manager::GetInstance().ArmAuthWait();
}

void GameManager::RefreshMoorloToken() {
    NativeRefreshMoorloToken();
}

void GameManager::ShowMessageBox(uint32_t uiId, const std::string& titleKey, const std::string& messageKey) {
    Platform::Log(Platform::LogLevel::Info, kHandlersTag, "message box %u: %s / %s", uiId, titleKey.c_str(),
                  messageKey.c_str());
    Action::OpenUIFileById(uiId, false);
}

void GameManager::ShowServerEnterFailPopup() {
    Action::OpenUIFile("boot2/ux/ui_popup_server_request.vyu", false);
}

void GameManager::ShowCreateAccountPopup(bool open) {
    if (open) {
        Action::OpenUIFileById(kCreateAccountUIId, false);
        return;
    }
    // The name entered before goes out again.
    const GPUserName name(m_createAccountName.c_str(), 0);
    GameNetClient::GetInstance().SendRequest40(&name, static_cast<uint32_t>(GetLoginPlatformCode()), "", 0);
}

void GameManager::ShowAccountNameResult(int code) {
    // Code -> the text that explains it; other codes show none.
    static constexpr int kShownText[] = {0, 4, 1, 6, 5, 5, 2};
    for (int i = 0; i < kAccountTextCount; ++i) {
        Engine::PointerTo<UINode> text = FindUINode("txt_account_" + std::to_string(i));
        if (text) {
            const bool shown = code >= 0 && code < kAccountTextCount && kShownText[code] == i;
            text->SetFlag(UINode::kFlagHidden, !shown);
        }
    }
    Engine::PointerTo<UINode> button = FindUINode("account_check_btn");
    if (button) {
        button->SetFlag(UINode::kFlagDisabled, false);
        button->SetDarkness(0.0f);
        if (auto* view = dynamic_cast<UIButton*>(button->GetView().Get())) {
            view->SetPressEffect(true);
        }
    }
}

void GameManager::SetRestriction(uint32_t type, const GPDateTime& end) {
    std::array<uint8_t, 16> bytes{};
    std::memcpy(bytes.data(), end.GetBytes(), bytes.size());
    m_restrictions[type] = bytes;
}

bool GameManager::IsRestrictionOver(uint32_t type) const {
    auto found = m_restrictions.find(type);
    if (found == m_restrictions.end()) {
        return true;
    }
    const std::time_t end = RestrictionEnd(found->second);
    return end == static_cast<std::time_t>(-1) || std::time(nullptr) > end;
}

void GameManager::ShowRestrictionMessage(uint32_t type) {
    m_shownRestrictionMessage = type;
    Platform::Log(Platform::LogLevel::Info, kHandlersTag, "restriction message %u", type);
}

void GameManager::CloseChatting() {
    // The chat screens close their layout and refresh the live chat line when they land.
    Platform::Log(Platform::LogLevel::Info, kHandlersTag, "chat layout %u to close", kChattingUIId);
}

} // namespace Game
