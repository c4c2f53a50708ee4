// The platform SDK's messages: login results, the player's profile and token, both friend lists, the
// platform notices and the outcome of messages sent to messenger friends.
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"

#include "Game/manager/ZelkitNotice.h"
#include "Game/plays/MainPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/FileUtility.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePath.h"
#include "platform/log/Log.h"

#include <cstring>

namespace Game {

namespace {

constexpr PlayType kPlatformTitlePlay = 12;
// The name table's entry for the text file of the login failure boxes.
constexpr uint32_t kLoginFailureTextFileId = 10028;
constexpr uint32_t kNoticeUIId = 562;
constexpr uint32_t kNoticeFallbackUIId = 364;
constexpr int kFameMessageKind = 1;
constexpr int kInviteMessageKind = 2;

MainPlay* PlatformTitlePlay() {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    if (plays.GetCurrentPlayType() != kPlatformTitlePlay) {
        return nullptr;
    }
    return dynamic_cast<MainPlay*>(plays.GetCurrentPlay().Get());
}

// The field of a friend-list entry a sub-key names; the two lists spell their sub-keys differently.
std::string OndriUserData::*FriendField(const std::string& subKey, bool quenmarSpelling) {
    struct Spelling {
        const char* ondri;
        const char* quenmar;
        std::string OndriUserData::*field;
    };
    static const Spelling kSpellings[] = {
        {"user_id", "UserID", &OndriUserData::userId},
        {"nickname", "NickName", &OndriUserData::nickname},
        {"profile_image_url", "ProfileImageUrl", &OndriUserData::profileImageUrl},
        {"friend_nickname", "friend_nickname", &OndriUserData::friendNickname},
        {"supported_device", nullptr, &OndriUserData::supportedDevice},
        {"message_blocked", "message_blocked", &OndriUserData::messageBlocked},
        {"hashed_talk_user_id", "hashed_talk_user_id", &OndriUserData::hashedTalkUserId},
    };
    for (const Spelling& spelling : kSpellings) {
        const char* name = quenmarSpelling ? spelling.quenmar : spelling.ondri;
        if (name != nullptr && subKey == name) {
            return spelling.field;
        }
    }
    return nullptr;
}

} // namespace

bool GameManager::OnPlatformMessage(const std::string& key, const std::string& subKey,
                                    const std::string& value) {
    // Keys only: the values carry ids and tokens.
    Platform::Log(Platform::LogLevel::Debug, "Game", "platform message %s %s", key.c_str(), subKey.c_str());
    if (key == "OndriLoginOK") {
        m_platformLoginSucceeded = 1;
        m_platformLoginAnswered = 1;
    } else if (key == "OndriNeedsLogin") {
        m_platformLoginSucceeded = 0;
        m_platformLoginAnswered = 1;
    } else if (key == "OndriLoginFail") {
        m_platformLoginSucceeded = 0;
        m_platformLoginAnswered = 1;
        ShowPlatformLoginFailureBox("msgbox_ondri_login_fail_title", "msgbox_ondri_login_fail_msg", "");
    } else if (key == "OndriLoginProcessOK") {
        m_platformLoginSucceeded = 1;
        m_platformLoginAnswered = 1;
        if (m_platformLoginPending != 0 && PlatformTitlePlay() != nullptr) {
            Action::CloseTopUIFile();
            StartResourcePatch();
        }
    } else if (key == "OndriLoginProcessFail") {
        OnLoginProcessFailed(subKey, value);
    } else if (key == "GoBackToOndriLogin") {
        GoBackToOndriLogin();
    } else if (key == "OndriUserDataFail" || key == "OndriFriendsDataFail") {
        if (MainPlay* title = PlatformTitlePlay()) {
            title->OnPlatformDataFailed(key == "OndriUserDataFail" ? 1 : 2);
        }
    } else if (key == "OndriFriendsDataOK") {
        m_quenmarFriends.Clean();
        m_ondriFriends.Clean();
    } else if (key == "OndriUserDataOK" || key == "OndriFriendListAll") {
        // Known keys the game takes no action on.
    } else if (key == "OndriUserData") {
        OnUserDataMessage(subKey, value);
    } else if (key == "OndriFriendList") {
        OnFriendListMessage(m_ondriFriends, false, subKey, value);
    } else if (key == "QuenmarFriendList") {
        OnFriendListMessage(m_quenmarFriends, true, subKey, value);
    } else if (key == "ShowZelkitNotice") {
        OnNoticeMessage(subKey, value);
    } else if (key == "SendFameOndriMessageOK" || key == "SendFameOndriMessageFail" ||
               key == "SendInviteOndriMessageOK" || key == "SendInviteOndriMessageFail") {
        OnMessengerMessage(key, subKey, value);
    } else {
        return false;
    }
    return true;
}

void GameManager::OnLoginProcessFailed(const std::string& subKey, const std::string& value) {
    if (subKey == "OndriStatus" && value == "InvalidGrant") {
        m_platformLoginSucceeded = 0;
        m_platformLoginAnswered = 1;
        Action::GoBackToLogin();
    } else if (subKey == "OndriStatus" && value == "UnregisteredUser") {
        m_platformLoginSucceeded = 0;
        m_platformLoginAnswered = 1;
        Action::GoBackToLogin();
        return;
    }
    m_platformLoginSucceeded = 0;
    m_platformLoginAnswered = 1;
    ShowPlatformLoginFailureBox("msgbox_ondri_login_process_fail_title",
                                "msgbox_ondri_login_process_fail_msg", "OndriLoginProcessFailOK");
}

void GameManager::ShowPlatformLoginFailureBox(const char* titleKey, const char* messageKey,
                                              const char* buttonId) {
    const std::string file =
        GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, kLoginFailureTextFileId);
    std::string texts[3] = {titleKey, messageKey, "msgbox_ok_btn"};
    if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
        for (std::string& text : texts) {
            const UTF8String found = resources->GetText(file.c_str(), text);
            text.assign(found.begin(), found.end());
        }
    }
    NativeShowMessageBox(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), buttonId, "", "", false);
}

void GameManager::GoBackToOndriLogin() {
    m_platformLoginSucceeded = 0;
    m_platformLoginAnswered = 0;
    m_serverReloginMode = 0;
    // The next login must not carry this account's credentials (a guest login sends the token on).
    std::memset(m_platformAccessToken, 0, sizeof(m_platformAccessToken));
    std::memset(m_payInfoString1, 0, sizeof(m_payInfoString1));
    std::memset(m_payInfoString2, 0, sizeof(m_payInfoString2));
    std::memset(m_payInfoString3, 0, sizeof(m_payInfoString3));
    std::memset(m_payInfoString4, 0, sizeof(m_payInfoString4));
    std::memset(m_payInfoString5, 0, sizeof(m_payInfoString5));
    if (UIHandler* handler = m_uiHandler.Get()) {
        handler->loginBusy = 0;
        handler->guestTestChosen = 0;
        handler->guestBusy = 0;
    }
    GameNetClient::GetInstance().SendRequest3010();
    PlayModuleManager::GetInstance().ChangePlay(kPlatformTitlePlay, true, true, true);
}

void GameManager::OnUserDataMessage(const std::string& subKey, const std::string& value) {
    if (subKey == "UserID") {
        m_platformUser.userId = value;
        SendDeferredAuthLogin();
    } else if (subKey == "Nickname") {
        m_platformUser.nickname = value;
    } else if (subKey == "ProfileImageURL") {
        m_platformUser.profileImageUrl = value;
    } else if (subKey == "MessageBlocked") {
        m_platformUser.messageBlocked = value;
    } else if (subKey == "HashedTalkUserID") {
        m_platformUser.hashedTalkUserId = value;
    } else if (subKey == "AccessToken") {
        const std::string token = Engine::UTF8ToNarrowString(value);
        std::memset(m_platformAccessToken, 0, sizeof(m_platformAccessToken));
        // Cut, the token would fail at the server as someone else's; refused, the login asks again.
        if (token.size() > kMaxAccessTokenLength) {
            Platform::Log(Platform::LogLevel::Warning, "GameManager",
                          "access token of %zu bytes refused (at most %zu)", token.size(),
                          kMaxAccessTokenLength);
            return;
        }
        std::memcpy(m_platformAccessToken, token.data(), token.size());
    }
}

void GameManager::OnFriendListMessage(Engine::ArrayOf<OndriUserData>& list, bool quenmarSpelling,
                                      const std::string& subKey, const std::string& value) {
    if (subKey == "Begin") {
        list.Clean();
    } else if (subKey == "ItemBegin") {
        list.PushBack(OndriUserData());
    } else if (std::string OndriUserData::*field = FriendField(subKey, quenmarSpelling)) {
        // A field before any entry has nothing to fill.
        if (list.count != 0) {
            list[list.count - 1].*field = value;
        }
    }
}

void GameManager::OnNoticeMessage(const std::string& subKey, const std::string& value) {
    ZelkitNotice* notice = m_zelkitNotice.get();
    if (notice == nullptr) {
        return;
    }
    std::vector<ZelkitNotice::Notice>& notices = notice->notices;
    if (subKey == "ItemBegin") {
        notices.emplace_back();
    } else if (subKey == "NoticeID" || subKey == "Title" || subKey == "Content") {
        if (notices.empty()) {
            return;
        }
        ZelkitNotice::Notice& last = notices.back();
        (subKey == "NoticeID" ? last.noticeId : subKey == "Title" ? last.title : last.content) = value;
    } else if (subKey == "End") {
        if (notices.empty()) {
            return;
        }
        const std::string layout =
            GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, kNoticeUIId);
        const bool exists = !layout.empty() && Engine::IsFileExist(ResourcePath(layout).c_str());
        Action::OpenUIFileById(exists ? kNoticeUIId : kNoticeFallbackUIId, false);
    }
}

void GameManager::OnMessengerMessage(const std::string& key, const std::string& subKey,
                                     const std::string& value) {
    const bool invite = key == "SendInviteOndriMessageOK" || key == "SendInviteOndriMessageFail";
    const bool failed = key == "SendFameOndriMessageFail" || key == "SendInviteOndriMessageFail";
    if (!failed) {
        if (subKey != "ReceiverOndriUserID") {
            return;
        }
        if (invite) {
            m_friendState.SetInviteState(0);
            if (const OndriUserData* found = FindOndriFriend(value.c_str())) {
                GameNetClient::GetInstance().SendRequest26_2(found->hashedTalkUserId.c_str());
            }
        }
        // The friend screens hear a success as result code 0, as they hear a failure.
        m_friendState.OnMessengerMessageResult(invite ? kInviteMessageKind : kFameMessageKind, 0, value);
        return;
    }
    if (subKey == "ReceiverOndriUserID") {
        m_lastMessengerReceiver = value;
    } else if (subKey == "ErrorCode") {
        if (invite) {
            m_friendState.SetInviteState(0);
        }
        const int code = Engine::StringToInt(Engine::UTF8ToNarrowString(value));
        m_friendState.OnMessengerMessageResult(invite ? kInviteMessageKind : kFameMessageKind, code,
                                               std::string(m_lastMessengerReceiver));
    }
}

void GameManager::ClearPlatformUserData() {
    m_platformUser.userId.clear();
    m_platformUser.nickname.clear();
    m_platformUser.profileImageUrl.clear();
    m_ondriFriends.Clean();
    m_quenmarFriends.Clean();
}

namespace {

// The first entry whose id has exactly the bytes of `userId` read as code points below 256 in UTF-8.
OndriUserData* FindFriendById(Engine::ArrayOf<OndriUserData>& list, const char* userId) {
    if (userId == nullptr) {
        return nullptr;
    }
    const std::basic_string<unsigned char> encoded = Engine::StringToUTF8(userId);
    return FindOndriUserById(list, std::string(encoded.begin(), encoded.end()));
}

} // namespace

OndriUserData* GameManager::FindOndriFriend(const char* userId) {
    return FindFriendById(m_ondriFriends, userId);
}

bool GameManager::IsVillageEntered() const {
    return m_zelkitNotice != nullptr && m_zelkitNotice->afterLoginNoticesShown != 0;
}

void GameManager::SetVillageEntered(bool entered) {
    if (m_zelkitNotice != nullptr) {
        m_zelkitNotice->afterLoginNoticesShown = entered ? 1 : 0;
    }
}

OndriUserData* GameManager::FindPlatformFriend(const char* userId) {
    return FindFriendById(m_quenmarFriends, userId);
}

} // namespace Game
