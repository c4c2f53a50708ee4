#include <cstdint>
#include <string>

#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/CInfo_Device.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/protocol/connection/GPPacket3000.h"
#include "Game/protocol/connection/GPPacket6.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/login/GPPacket12.h"
#include "Game/protocol/login/GPPacket130.h"
#include "Game/protocol/login/GPPacket21.h"
#include "Game/protocol/login/GPPacket22.h"
#include "Game/protocol/login/GPPacket3040.h"
#include "Game/protocol/login/GPPacket32.h"
#include "Game/protocol/login/GPPacket3501.h"
#include "Game/protocol/login/GPPacket3502.h"
#include "Game/protocol/login/GPPacket3504.h"
#include "Game/protocol/login/GPPacket3505.h"
#include "Game/protocol/login/GPPacket3541.h"
#include "Game/protocol/login/GPPacket41.h"
#include "Game/protocol/login/GPPacket42.h"
#include "Game/protocol/login/GPPacket82.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/Game_Login_Manager.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"

namespace {

constexpr uint32_t kLoginRestrictionChat = 2;
constexpr uint32_t kLoginRestrictionBlock = 6;
constexpr uint32_t kLoginEnterValue = 2;
constexpr uint32_t kLoginTitlePlayType = 12;
constexpr const char* kLoginFailedOne = "连接失败，请重试。(1)";
constexpr const char* kLoginFailedTwo = "连接失败，请重试。(2)";

// A retained request resent after the enter answer: the byte marking it as a repeat and the stage states
// in which it goes out again (none listed: always).
struct LoginResendRow {
    uint16_t id;
    int16_t markOffset; // -1: no mark
    uint32_t states[4];
};

constexpr LoginResendRow kLoginResendRows[] = {
    {290, 162, {19}},
    {340, 30, {19}},
    {380, 13, {19}},
    {3090, 17, {19}},
    {2806, -1, {}},
    {1347, 12, {19, 13}},
    {1375, 21, {19, 13, 39, 36}},
    {3411, 37, {13, 14}},
    {2100, 58, {}},
    {2103, 23, {}},
    {2110, 22, {}},
    {2120, 22, {}},
    {2130, 22, {}},
    {3023, -1, {}},
    {2160, 54, {}},
    {2170, 23, {}},
    {2180, 14, {}},
    {2020, 12, {}},
    {2200, 24, {}},
    {3160, 14, {}},
    {3163, 14, {}},
    {3166, 22, {}},
    {3172, 31, {}},
    {3175, 31, {}},
    {1353, 20, {}},
    {3419, 18, {}},
    {3422, 15, {}},
    {3426, 14, {}},
    {3429, 14, {}},
};

const LoginResendRow* FindLoginResendRow(uint16_t id) {
    for (const LoginResendRow& row : kLoginResendRows) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

void LoginResendSavedRequest() {
    GameNetClient& game = GameNetClient::GetInstance();
    const uint32_t length = game.GetSavedRequestLength();
    if (length < GPPacketBase::kHeaderSize) {
        return;
    }
    uint8_t* saved = game.GetSavedRequest();
    const uint16_t id = static_cast<uint16_t>(saved[2] | (saved[3] << 8));
    const LoginResendRow* row = FindLoginResendRow(id);
    if (row == nullptr) {
        return;
    }
    // The repeat mark lies inside the copy as it was sent; a shorter copy keeps its bytes.
    if (row->markOffset >= 0 && static_cast<uint32_t>(row->markOffset) < length) {
        saved[row->markOffset] = 1;
    }
    // The arena report goes again also once the arena result was reported.
    constexpr uint16_t kArenaReport = 1347;
    constexpr uint32_t kArenaReported = 3;
    bool send = row->states[0] == 0 ||
                (id == kArenaReport && Game::GameManager::GetInstance().battleResultState == kArenaReported);
    if (!send) {
        const GCGame* stage = GCClientManager::GetInstance().GetStageState();
        for (uint32_t state : row->states) {
            send = send || (stage != nullptr && state != 0 && stage->GetGameType() == state);
        }
    }
    if (send) {
        game.ResendSavedRequest();
    }
}

void LoginStoreAccountSerial(uint64_t serial) {
    GCClientManager::GetInstance().SetAccountSerial(serial);
}

} // namespace

bool GCPacketParser::OnPacket6(const GPPacketView& packet) {
    const GPPacket6* p = packet.As<GPPacket6>();
    if (p == nullptr) {
        return false;
    }
    Game::GameManager::GetInstance().OnServerInfoPacket(p);
    return true;
}

bool GCPacketParser::OnPacket7(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    Game::GameManager::GetInstance().OnServerInfoPacket(
        reinterpret_cast<const GPPacketBase*>(packet.GetData()));
    return true;
}

bool GCPacketParser::OnPacket12(const GPPacketView& packet) {
    const GPPacket12* p = packet.As<GPPacket12>();
    if (p == nullptr) {
        return false;
    }
    // The guest id is a login secret: it goes only into the owner-only settings file and the auth login.
    const std::string guestID(p->GetGuestID());
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // The hook takes the second field as a number; the wire carries it as text, read the engine's way
    // (0 when it is not a number).
    manager.OnGuestAccountIssued(guestID.c_str(), Engine::StringToInt(std::string(p->GetGuestLogin())));
    manager.SetOptionUserGuestLogin(guestID);
    GameNetClient::GetInstance().SendAuthLogin(GCClientManager::GetInstance().GetAppVersion(),
                                               manager.GetLoginPlatformCode(), guestID.c_str(), "",
                                               manager.HasPlatformUserID() ? 0 : 1, manager.GetChannelID());
    return false;
}

bool GCPacketParser::OnPacket15(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    ClearSessionData();
    Game::GameManager::GetInstance().OpenPopup406();
    return false;
}

bool GCPacketParser::OnPacket18(const GPPacketView& packet) {
    if (packet.IsValid()) {
        Game::GameManager::GetInstance().OpenPopup408();
    }
    return false;
}

bool GCPacketParser::OnPacket21(const GPPacketView& packet) {
    const GPPacket21* p = packet.As<GPPacket21>();
    if (p == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.SetAccountId(manager.GetLoginId());
    LoginStoreAccountSerial(p->GetAccountValue());
    // The two limits in the order of the version answer (6): the first recommends, the second requires.
    clients.SetUpdateRecommendedVersion(p->GetClientValue1());
    clients.SetUpdateEssentialVersion(p->GetClientValue2());
    GameNetClient& game = GameNetClient::GetInstance();
    if (p->GetResult() == 0) {
        RequestEnterGameServer(p);
    } else if (game.GetLoginState() == GameNetClient::None) {
        manager.ShowCreateAccountPopup(!manager.IsTestSignInMode());
    } else {
        game.SetLoginState(GameNetClient::None);
    }
    if (GCLocalUser* user = clients.GetUser()) {
        user->SetName(p->GetName());
    }
    manager.ClearTimetable();
    return false;
}

bool GCPacketParser::OnPacket22(const GPPacketView& packet) {
    const GPPacket22* p = packet.As<GPPacket22>();
    if (p == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    switch (p->GetCode()) {
    case 1: {
        Game::ResourceManager& resources = *Game::ResourceManager::GetInstance();
        const auto title = resources.GetUIText("msgbox_appupdate_essential_title");
        const auto message = resources.GetUIText("msgbox_appupdate_essential_msg");
        NativeShowUpdateDialog(reinterpret_cast<const char*>(title.c_str()),
                               reinterpret_cast<const char*>(message.c_str()), true);
        break;
    }
    case 4:
        manager.ShowServerEnterFailPopup();
        break;
    case 9:
        GameNetClient::GetInstance().SetLoginState(GameNetClient::AuthLoginReq);
        manager.ScheduleAuthLoginRetry();
        break;
    case 10:
        manager.OpenPopup407();
        break;
    case 11:
        NativeShowEmergencyNotice(kLoginFailedTwo);
        break;
    case 12:
        NativeShowEmergencyNotice("很抱歉！凯瓦林封测名额已满，您无法进入凯瓦林");
        break;
    case 13: {
        manager.ClearRestrictions();
        const GPDateTime* end = reinterpret_cast<const GPDateTime*>(p->GetRestrictionBytes().data());
        manager.SetRestriction(kLoginRestrictionBlock, *end);
        if (!manager.IsRestrictionOver(kLoginRestrictionBlock)) {
            manager.ShowRestrictionMessage(kLoginRestrictionBlock);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

bool GCPacketParser::OnPacket31(const GPPacketView& packet) {
    if (packet.IsValid()) {
        Game::GameManager& manager = Game::GameManager::GetInstance();
        manager.ShowAccountNameResult(0);
        manager.ResetAccountCheckButton();
    }
    return false;
}

bool GCPacketParser::OnPacket32(const GPPacketView& packet) {
    if (const GPPacket32* p = packet.As<GPPacket32>()) {
        Game::GameManager& manager = Game::GameManager::GetInstance();
        manager.ShowAccountNameResult(static_cast<int>(p->GetCode()));
        manager.ResetAccountCheckButton();
    }
    return false;
}

bool GCPacketParser::OnPacket41(const GPPacketView& packet) {
    const GPPacket41* p = packet.As<GPPacket41>();
    if (p == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    if (GCLocalUser* user = clients.GetUser()) {
        user->SetName(p->GetName());
    }
    if (!manager.IsTestSignInMode()) {
        Game::Action::CloseTopUIFile();
    }
    const Game::CInfo_Device& device = manager.GetDeviceInfo();
    GameNetClient::GetInstance().SendEnterGameServer(
        clients.GetAccountSerial(), p->GetName(), 0, kLoginEnterValue, device.GetText1(), device.GetText2(),
        device.GetText0(), manager.GetChannelID(), manager.GetPayInfoString1(), manager.GetPayInfoString2(),
        manager.GetPayInfoString3(), manager.GetPayInfoString4(), manager.GetPayInfoString5());
    return false;
}

bool GCPacketParser::OnPacket42(const GPPacketView& packet) {
    if (const GPPacket42* p = packet.As<GPPacket42>()) {
        Game::GameManager::GetInstance().ShowAccountNameResult(static_cast<int>(p->GetCode()));
    }
    return false;
}

bool GCPacketParser::OnPacket71(const GPPacketView& packet) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (!packet.IsValid() || user == nullptr) {
        return false;
    }
    GPUserName name;
    name.SetName(user->GetName());
    GameNetClient::GetInstance().SendRequest60(GCClientManager::GetInstance().GetAccountSerial(), &name, 1);
    return false;
}

bool GCPacketParser::OnPacket82(const GPPacketView& packet) {
    const GPPacket82* p = packet.As<GPPacket82>();
    if (p == nullptr) {
        return false;
    }
    if (p->GetValue() == 3) {
        Game::GameManager::GetInstance().RefreshMoorloToken();
    } else if (p->GetValue() == 1) {
        GameNetClient::GetInstance().SendRequest70();
    }
    return false;
}

bool GCPacketParser::OnPacket130(const GPPacketView& packet) {
    const GPPacket130* p = packet.As<GPPacket130>();
    if (p == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.ClearRestrictions();
    // The record bounds the entries by the count and the bytes received.
    for (int i = 0; i < p->GetRestrictionCount(); ++i) {
        const GPPacketDataRestriction* entry = p->GetRestriction(i);
        manager.SetRestriction(static_cast<uint32_t>(entry->GetKind()), *entry->GetTime());
    }
    return true;
}

bool GCPacketParser::OnPacket3040(const GPPacketView& packet) {
    const GPPacket3040* p = packet.As<GPPacket3040>();
    if (p == nullptr) {
        return true;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    const uint32_t type = p->GetRestrictionValue();
    manager.SetRestriction(type, *reinterpret_cast<const GPDateTime*>(packet.GetData() + 11));
    if (type == kLoginRestrictionChat) {
        manager.CloseLayout493AndRefreshChat();
        manager.ShowRestrictionMessage(type);
    }
    return true;
}

bool GCPacketParser::OnPacket3541(const GPPacketView& packet) {
    const GPPacket3541* p = packet.As<GPPacket3541>();
    if (p != nullptr && p->GetCode() == 5) {
        Game::GameManager::GetInstance().ShowMessageBox(403, "System", "msgbox_security_error_fail_msg");
    }
    return false;
}

bool GCPacketParser::OnPacket200(const GPPacketView& packet) {
    GCClientManager& clients = GCClientManager::GetInstance();
    if (!packet.IsValid() || clients.GetUser() == nullptr) {
        return false;
    }
    GameNetClient& game = GameNetClient::GetInstance();
    if (game.GetLoginState() == GameNetClient::EnterGameServerReq) {
        game.SetLoginState(GameNetClient::None);
    }
    GPChatServerList& servers = GPChatServerList::GetInstance();
    if (servers.GetChannelServerCount() >= 1) {
        servers.SetPreferredChannel(static_cast<int>(clients.GetUser()->GetUserIndex()));
        ChatNetClient::GetInstance().SetChatEnabled(true);
    }
    LoginResendSavedRequest();
    if (Game::GameManager::GetInstance().GetBalanceInquiryValue() == 0) {
        game.SendRequest2830();
    }
    return false;
}

namespace {

bool LoginPlatformAccepted(const GPPacketView& packet, uint64_t serial, bool valid) {
    Game::GameManager& manager = Game::GameManager::GetInstance();
    if (!valid) {
        manager.OnServerLoginFailed(true);
        return false;
    }
    (void)packet;
    GameNetClient::GetInstance().SetLoginState(GameNetClient::None);
    LoginStoreAccountSerial(serial);
    manager.OnServerLoginFailed(true);
    return true;
}

} // namespace

bool GCPacketParser::OnPacket3501(const GPPacketView& packet) {
    const GPPacket3501* p = packet.As<GPPacket3501>();
    return LoginPlatformAccepted(packet, p != nullptr ? p->GetAccountValue() : 0, p != nullptr);
}

bool GCPacketParser::OnPacket3504(const GPPacketView& packet) {
    const GPPacket3504* p = packet.As<GPPacket3504>();
    return LoginPlatformAccepted(packet, p != nullptr ? p->GetAccountValue() : 0, p != nullptr);
}

bool GCPacketParser::OnPacket3502(const GPPacketView& packet) {
    const GPPacket3502* p = packet.As<GPPacket3502>();
    if (p != nullptr && p->GetCode() == 1) {
        NativeShowEmergencyNotice(kLoginFailedOne);
    } else if (p != nullptr && p->GetCode() == 3) {
        NativeShowEmergencyNotice(kLoginFailedTwo);
    }
    Game::GameManager::GetInstance().OnServerLoginFailed(false);
    return p != nullptr;
}

bool GCPacketParser::OnPacket3505(const GPPacketView& packet) {
    const GPPacket3505* p = packet.As<GPPacket3505>();
    if (p != nullptr && p->GetCode() == 1) {
        NativeShowEmergencyNotice(kLoginFailedOne);
    }
    Game::GameManager::GetInstance().OnServerLoginFailed(false);
    return p != nullptr;
}

bool GCPacketParser::OnPacket3011(const GPPacketView&) {
    ClearSessionData();
    Game::GameManager& manager = Game::GameManager::GetInstance();
    if (manager.GetUIHandler()) {
        manager.GetUIHandler()->FinishLogout();
    }
    if (manager.IsReturnToLoginRequested()) {
        Game::Action::GoBackToLogin();
        manager.SetReturnToLoginRequested(false);
    }
    return true;
}

bool GCPacketParser::OnPacket3012(const GPPacketView&) {
    return true;
}

bool GCPacketParser::OnPacket3030(const GPPacketView&) {
    return true;
}

bool GCPacketParser::OnPacket3031(const GPPacketView&) {
    return true;
}

bool GCPacketParser::OnPacket3000(const GPPacketView& packet) {
    const GPPacket3000* p = packet.As<GPPacket3000>();
    if (p == nullptr) {
        return false;
    }
    if (p->GetNoticeKind() == 1 || p->GetNoticeKind() == 2) {
        Game::Action::PauseGame();
        Game::ResourceManager& resources = *Game::ResourceManager::GetInstance();
        const auto title = resources.GetUIText("msgbox_restriction_title");
        const auto message = resources.GetUIText("msgbox_duplicate_connect_msg2");
        const auto ok = resources.GetUIText("msgbox_ok_btn");
        NativeShowMessageBox(reinterpret_cast<const char*>(title.c_str()),
                             reinterpret_cast<const char*>(message.c_str()),
                             reinterpret_cast<const char*>(ok.c_str()), "", nullptr, nullptr, true);
    }
    // Whatever the kind, the account is in use elsewhere: no further requests.
    GCClientManager::GetInstance().SetDuplicateLoginBlocked(true);
    return false;
}

bool GCPacketParser::OnPacket3021(const GPPacketView&) {
    Engine::PointerTo<Game::UINode> offer = Game::GameManager::GetInstance().FindUINode("btn_review");
    if (offer) {
        Game::Action::CloseUIFile(offer);
    }
    const auto url = Game::ResourceManager::GetInstance()->GetUIText("review_url_ios");
    const std::string address(reinterpret_cast<const char*>(url.c_str()));
    // Only a web address goes to the system browser.
    if (address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0) {
        NativeOpenUrl(address.c_str());
    }
    GameNetClient::GetInstance().SendRequest2500(1, 0);
    Game::RefreshUIViewContents(false);
    return true;
}
