// Messenger shares: the screenshot, the invite, the tower record and the honour gift, sent through the
// messenger of the stored login, and the share result told to the game.
#include "Game/manager/NativeBridge.h"
#include "engine/core/FileUtility.h"
#include "engine/resources/HttpDownload.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/SerialQueue.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/AlertView.h"
#include "shell/GLView.h"
#include "shell/ShellLoginState.h"
#include "shell/SystemMessages.h"
#include "shell/ViewController.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace Shell {
namespace {

constexpr const char* kProductName = "凯瓦林";
constexpr const char* kInviteTextMoorlo = "史上最酷炫动作卡牌手游，爽到停不下来，快来战个痛快吧!";
constexpr const char* kInviteTextPelta = "史上最酷炫动作卡牌手游，爽到停不下来，快来战个痛快吧！";
constexpr const char* kTowerRecordKind0 = "我在凯瓦林的千层塔里超越了你！不服来战!";
constexpr const char* kIconPath = "/kelvs/img/icon.png";
// The invite icon is a small picture: anything larger, or slower, is no icon.
constexpr long long kMaxIconBytes = 1LL << 20;
constexpr long kIconTotalTimeoutSeconds = 20;
// The sizes of the buffers the texts are built in, the terminating NUL included.
constexpr std::size_t kLongTextBuffer = 256;
constexpr std::size_t kTowerTextBuffer = 100;

const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.c_str());
}

int32_t StoredPlatform() {
    LoginRet record;
    record.flag = -1;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    return record.platform;
}

std::string IconUrl() {
    return Platform::AppInfo::GetInstance().GetValue("ContentHost") + kIconPath;
}

// The game-centre jump link of the invite; the player's open id ends it, percent-encoded.
std::string InviteLink() {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    std::string link = info.GetValue("GameCenterLink") + "?appid=" + info.GetValue("GameCenterAppId") +
                       "&pf=invite&plat=" + info.GetValue("GameCenterPlat", "pelta") +
                       "&from=" + info.GetValue("GameCenterFrom", "kelvarin") +
                       "&ADTAG=gameobj.msg_invite&originuin=" +
                       Platform::AppUrl::PercentEncode(ShellLoginState::GetInstance().openId.Text());
    return FitText(std::move(link), kLongTextBuffer);
}

// The product icon, through libcurl with certificates checked, bounded waits and a size cap; empty when it
// fails. Runs on the icon queue, never on the main thread.
std::string DownloadIcon() {
    const std::string target = Platform::AppFolders::GetInstance().GetCachesFolder() + "/share_icon.png";
    Engine::HttpDownload::Limits limits;
    limits.connectTimeout = 10;
    limits.lowSpeedLimit = 1;
    limits.lowSpeedTime = 10;
    limits.totalTimeout = kIconTotalTimeoutSeconds;
    limits.maxBytes = kMaxIconBytes;
    std::string bytes;
    if (Engine::HttpDownload::ToFile(IconUrl().c_str(), target.c_str(), limits, nullptr) == 0) {
        std::ifstream file(target, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::remove(target.c_str());
    return bytes;
}

// A friend message with `text` through the stored login's messenger.
void SendFriendMessage(const char* friendOpenId, const std::string& text, const char* gameTag) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    const std::string friendId = friendOpenId != nullptr ? friendOpenId : "";
    const std::string empty;
    switch (StoredPlatform()) {
    case ePlatform_MW:
        platform->ZKSendToMWGameFriend(Bytes(friendId), Bytes(kProductName), Bytes(text), Bytes(empty),
                                       Bytes(empty), Bytes(empty));
        break;
    case ePlatform_Pelta: {
        const std::string link = InviteLink();
        platform->ZKSendToPeltaGameFriend(1, Bytes(friendId), Bytes(kProductName), Bytes(text), Bytes(link),
                                          Bytes(IconUrl()), Bytes(empty), Bytes(gameTag));
        break;
    }
    default:
        break;
    }
}

} // namespace

std::string FitText(std::string text, std::size_t bufferSize) {
    if (bufferSize == 0) {
        return {};
    }
    if (text.size() < bufferSize) {
        return text;
    }
    std::size_t end = bufferSize - 1;
    // Back to the start of the character the cut would split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text;
}

void FetchInviteIcon(std::function<void(std::string icon)> done) {
    // libcurl's global set-up is not thread-safe: done here, on the main thread.
    Engine::HttpDownload::EnsureGlobalInit();
    // One queue for the process: invites fetch one after the other, and the queue outlives every caller.
    static Platform::SerialQueue queue("invite icon");
    queue.Async([done = std::move(done)]() mutable {
        std::string icon = DownloadIcon();
        Platform::MainQueue::GetInstance().Post(
            [done = std::move(done), icon = std::move(icon)]() mutable { done(std::move(icon)); });
    });
}

std::string TowerRecordText(int kind, int floor) {
    if (kind == 1) {
        return FitText("哈哈,我登上了 " + std::to_string(floor) + " 层千层塔,超越你了喔！", kTowerTextBuffer);
    }
    return kind == 0 ? std::string(kTowerRecordKind0) : std::string();
}

std::string HeartText(const std::string& senderName) {
    return FitText(senderName + " 给你赠送了荣誉，赶快登录游戏领取吧", kLongTextBuffer);
}

void ViewController::OnShareNotify(const ShareRet& shareRet) {
    if (shareRet.flag == eFlag_Pelta_NotInstall) {
        ShowAlert("", "当前没有安装Pelta应用", "确认");
    } else if (shareRet.flag == eFlag_MW_NotInstall) {
        ShowAlert("", "当前没有安装默洛应用", "确认");
    }
    PushSystemMessage("ZelkitOnShareNotifyCallback", kEmptyValue, kEmptyValue);
    LoginRet record;
    record.flag = -1;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    PushSystemMessageManyValue("SnsInfoForWyrd", kEmptyValue,
                               {record.flag == eFlag_Succ ? "1" : "0", record.desc});
}

} // namespace Shell

void NativeShareScreenShot(int toFeed, const char* /*text*/) {
    Shell::ScreenShotState& screenShot = Shell::GetScreenShotState();
    if (!screenShot.ready) {
        return;
    }
    ZKPlatform* platform = ZKPlatform::GetInstance();
    const int length = static_cast<int>(screenShot.data.size());
    switch (Shell::StoredPlatform()) {
    case ePlatform_MW: {
        int scene = toFeed != 0 ? 1 : 0;
        platform->ZKSendPhotoToMWWithExt(scene, Shell::Bytes("mediaTag"), screenShot.data.data(), length,
                                         Shell::Bytes("messageExt"), Shell::Bytes("MOORLO_SNS_JUMP_APP"));
        break;
    }
    case ePlatform_Pelta: {
        int scene = toFeed != 0 ? 1 : 2;
        platform->ZKSendPhotoToPelta(scene, screenShot.data.data(), length);
        break;
    }
    default:
        break;
    }
    Shell::ShellLoginState::GetInstance().SetShareCallbackPending();
}

void NativeShareInvite() {
    // Only a messenger login invites: a guest fetches no icon either.
    const int32_t messenger = Shell::StoredPlatform();
    if (messenger != ePlatform_MW && messenger != ePlatform_Pelta) {
        return;
    }
    // The icon comes from the network: the message goes once it is there (or known to be missing), so the
    // frame loop never waits on a content server.
    Shell::FetchInviteIcon([messenger](std::string icon) {
        ZKPlatform* platform = ZKPlatform::GetInstance();
        switch (messenger) {
        case ePlatform_MW:
            platform->ZKSendAppMessageToMWFriend(
                Shell::Bytes(Shell::kProductName), Shell::Bytes(Shell::kInviteTextMoorlo),
                Shell::Bytes("mediaTag_mwAppInvite"), Shell::Bytes(icon), static_cast<int>(icon.size()),
                Shell::Bytes("extend message"));
            break;
        case ePlatform_Pelta: {
            const std::string link = Shell::InviteLink();
            int scene = 2;
            platform->ZKSendAppMessageToPelta(scene, Shell::Bytes(Shell::kProductName),
                                              Shell::Bytes(Shell::kInviteTextPelta), Shell::Bytes(link),
                                              Shell::Bytes(icon), static_cast<int>(icon.size()));
            break;
        }
        default:
            break;
        }
    });
}

void NativeShareTowerRecord(const char* friendOpenId, int kind, int floor) {
    if (kind != 0 && kind != 1) {
        return;
    }
    Shell::SendFriendMessage(friendOpenId, Shell::TowerRecordText(kind, floor), "MSG_FRIEND_EXCEED");
}

void NativeSendHeartToFriend(const char* friendOpenId, const char* senderName) {
    Shell::SendFriendMessage(friendOpenId, Shell::HeartText(senderName != nullptr ? senderName : ""),
                             "MSG_HEART_SEND");
}
