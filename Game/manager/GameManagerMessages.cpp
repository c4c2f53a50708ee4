// The shell's string-keyed messages: pause and resume, dialog buttons, store payments, coupons,
// screenshots, device facts and the many-values messages. The platform-login keys are in
// GameManagerPlatform.cpp.
#include "Game/manager/GameManager.h"

#include "Game/manager/CInfo_Device.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/NativeBridge.h"
#include "Game/manager/SystemMessage.h"
#include "Game/plays/MainPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/ShelfoSaveUpdate.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/ArrayOf.h"
#include "engine/core/Clock.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "platform/audio/AudioEngine.h"

#include <cmath>
#include <cstring>

namespace Game {

namespace {

// The same play type as kNetTitlePlayType in GameManagerNetwork.cpp; the two have to change
// together.
constexpr PlayType kMessagesTitlePlay = 12;
constexpr uint32_t kOutOfMemoryUIId = 363;
constexpr uint32_t kNetworkErrorUIId = 403;
constexpr uint32_t kMessageTextTableId = 10008;
// The shell's billing verification before the store has answered waits this long first.
constexpr unsigned int kBillingVerifyPauseMs = 300;
constexpr std::size_t kBillingVerifyParts = 5;
// The longest share text request 3510 carries.
constexpr std::size_t kShareTextMaxLength = 128;

// A null pointer becomes an empty string, so the handlers can compare and convert message fields
// without testing for null.
std::string MessageText(const char* text) {
    return text != nullptr ? text : "";
}

// Copies the table's UTF-8 bytes one for one. Without a resource manager the key itself is
// returned, so a box still has something to show.
std::string MessageUIText(const char* key) {
    if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
        const UTF8String text = resources->GetUIText(key);
        return std::string(text.begin(), text.end());
    }
    return key;
}

// Copies the value when it fits with its terminator; false leaves the buffer as it was.
template <std::size_t N> bool CopyWhenFits(char (&field)[N], const char* value) {
    if (value == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(value);
    // The terminator needs a place too: a field of 16 takes at most 15 characters, and a value of
    // 16 is refused.
    if (length >= N) {
        return false;
    }
    // Clearing the whole field supplies the terminator and removes the tail of a longer earlier
    // value, as memcpy brings over the characters alone.
    std::memset(field, 0, N);
    std::memcpy(field, value, length);
    return true;
}

// The three texts are kept in locals because the native call takes raw pointers, which must stay
// valid until it returns.
void ShowNativeOkBox(const char* titleKey, const char* messageKey) {
    const std::string title = MessageUIText(titleKey);
    const std::string message = MessageUIText(messageKey);
    const std::string button = MessageUIText("msgbox_ok_btn");
    NativeShowMessageBox(title.c_str(), message.c_str(), button.c_str(), "", nullptr, nullptr, false);
}

} // namespace

// Handles one message in a fixed order: the current play sees it first, then OnPlatformMessage,
// and the key chain below gets it just when that returned false. A key without a branch is
// ignored. Depending on the key, the payload is in the subkey, the value or both.
void GameManager::OnSystemMessage(const SystemMessage* message) {
    if (message == nullptr) {
        return;
    }
    const std::string key = MessageText(message->key);
    const std::string subKey = MessageText(message->subKey);
    const std::string value = MessageText(message->value);

    {
        // Held: the play may switch plays while it handles the message.
        Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetCurrentPlay();
        if (BaseGamePlay* object = play.Get()) {
            // Every message reaches the play through this call, whatever its key, and the play
            // cannot stop the handling that follows.
            object->OnBackButtonPressed(key.c_str(), subKey.c_str(), value.c_str());
        }
    }

    if (OnPlatformMessage(key, subKey, value)) {
        return;
    }
    if (key == "OutOfMemoryWarning") {
        Action::PauseGame();
        Action::OpenUIFileById(kOutOfMemoryUIId, false);
    } else if (key == "AppPaused") {
        PauseForBackground();
    } else if (key == "AppResumed") {
        ResumeFromBackground();
    } else if (key == "MessageBoxButtonPressed") {
        if (subKey == "ButtonID") {
            OnMessageBoxButton(value);
        }
    } else if (key == "GameLogOut") {
        RefreshMoorloToken();
    } else if (key == "OnPurchaseFail") {
        if (subKey == "Message") {
            ShowNativeOkBox("msgbox_fail_buy_title", "msgbox_fail_buy_msg");
        }
    } else if (key == "KestraBillingVerifyRequest") {
        if (subKey == "PurchaseData") {
            // Blocks the calling thread for the pause. The "OnGetRemain" key below goes to the
            // same handler without waiting.
            Engine::Clock().Sleep(kBillingVerifyPauseMs);
            OnBillingVerifyRequest(value, 0);
        }
    } else if (key == "KestraBillingVerifyRequestOnGetRemain") {
        if (subKey == "PurchaseData") {
            OnBillingVerifyRequest(value, 1);
        }
    } else if (key == "ReceiveCouponReward") {
        // "Success" names the field and the value holds the verdict, so a refused coupon also
        // arrives under "Success", with the value "false".
        if (subKey == "Success" && value == "true") {
            GameNetClient::GetInstance().SendRequest2807();
        } else if (subKey == "Success" && value == "false") {
            ShowNativeOkBox("msgbox_coupon_fail_title", "msgbox_coupon_fail_msg");
        } else if (subKey == "Action" && value == "WebviewClosed") {
            Action::UpdateUIViewContents(false);
        }
    } else if (key == "SetQuenmarMessangerPlatform") {
        // A value other than these three leaves the earlier choice in place.
        if (value == "pelta") {
            m_messengerPlatform = 0;
        } else if (value == "moorlo") {
            m_messengerPlatform = 1;
        } else if (value == "guest") {
            m_messengerPlatform = 2;
        }
    } else if (key == "AndroidScreenShot") {
        OnScreenshotMessage(subKey, value);
    } else if (key == "SetDeviceMemorySize") {
        // Whole megabytes, rounded up so that a size just above the low-memory limit stays above it.
        const double size = Engine::StringToFloat(subKey);
        // The size comes in the subkey: 1500.2 is stored as 1501. The range test gives 0 for zero,
        // negative, NaN or huge sizes, and so keeps the cast to int within range. The size is set
        // before ApplyDeviceMemorySize runs.
        SetDeviceMemorySize(size > 0.0 && size < 1.0e9 ? static_cast<int>(std::ceil(size)) : 0);
        ApplyDeviceMemorySize();
    } else if (key == "PopupNetworkError") {
        ShowMessageBox(kNetworkErrorUIId, "network_error_001", "network_error_002");
    } else if (key == "UnHideLoginButton") {
        UnhideLoginButtons();
    } else if (key == "CorraPayResult") {
        OnStorePayResult(subKey);
    } else if (key == "CorraVipResult") {
        if (subKey == "Success") {
            GameNetClient::GetInstance().SendRequest3545();
        }
    } else if (key == "BuyItem") {
        Action::BuyItem();
    } else if (key == "ChannelID") {
        m_channelId = Engine::StringToInt(value);
    } else if (key == "SetMoorloNotInstall") {
        m_moorloNotInstalled = subKey == "true" ? 0 : 1;
    } else if (key == "ZelkitOnShareNotifyCallback") {
        Action::CancelGachaBoast();
    } else if (key == "ZKRefreshLogin") {
        // Sends the five strings as the last "SendCorraInfoToNative" message left them; this
        // message brings none of its own.
        GameNetClient::GetInstance().SendRequest3542(m_payInfoString1, m_payInfoString2, m_payInfoString3,
                                                     m_payInfoString4, m_payInfoString5);
    }
}

// Each key here has a fixed number of values, tested before any is indexed. A message with another
// count is dropped whole, so nothing is half applied for want of a value.
void GameManager::OnSystemMessageValues(const SystemMessageValues* message) {
    if (message == nullptr) {
        return;
    }
    const std::string key = MessageText(message->key);
    const std::vector<const char*>& values = message->values;
    if (key == "SendCorraInfoToNative") {
        if (values.size() != 5) {
            return;
        }
        // Each string is copied on its own: a null or overlong value keeps that field's earlier
        // content while the others are still updated.
        CopyWhenFits(m_payInfoString1, values[0]);
        CopyWhenFits(m_payInfoString2, values[1]);
        CopyWhenFits(m_payInfoString3, values[2]);
        CopyWhenFits(m_payInfoString4, values[3]);
        CopyWhenFits(m_payInfoString5, values[4]);
    } else if (key == "DeviceInfo") {
        if (values.size() != 3) {
            return;
        }
        CInfo_Device& device = CInfo_Device::GetSingleton();
        // The message's order differs from the device's numbering: the first two values become
        // texts 1 and 2, the third becomes text 0.
        device.SetText1(values[0]);
        device.SetText2(values[1]);
        device.SetText0(values[2]);
    } else if (key == "SnsInfoForWyrd") {
        if (values.size() != 2) {
            return;
        }
        // Any number but 0 counts as success and is sent as 1. The two log values in the request
        // were stored earlier by SetShareLog.
        const int success = Engine::UTF8ToInt(MessageText(values[0]));
        std::string text = Engine::UTF8ToNarrowString(MessageText(values[1]));
        // A longer text would not fit the request's field; it goes empty rather than cut.
        if (text.size() > kShareTextMaxLength) {
            // The limit itself still passes: 128 bytes are sent, 129 become an empty text. The
            // request goes out in both cases.
            text.clear();
        }
        GameNetClient::GetInstance().SendRequest3510(static_cast<uint32_t>(m_shareLogValue1),
                                                     static_cast<uint32_t>(m_shareLogValue2), m_shareLogText,
                                                     success != 0 ? 1 : 0, text.c_str());
    } else if (key == "shelfoShowSaveUpdateDlg") {
        // Only the complete message is shown; a short one has nothing to fill the popup with.
        if (values.size() != 3) {
            return;
        }
        const std::basic_string<unsigned int> text = Engine::UTF8ToU32String(MessageText(values[0]));
        ShelfoSaveUpdate::ShowPopup(Engine::UTF8ToInt(MessageText(values[1])),
                                    Engine::UTF8ToInt(MessageText(values[2])), text);
    }
}

// Stops sound, lets the device sleep and holds a running resource patcher, remembering what it
// changed so that ResumeFromBackground undoes just that.
void GameManager::PauseForBackground() {
    Platform::AudioEngine::GetInstance().PauseAll();
    m_savedAutoSleep = ::IsAutoSleepEnabled() ? 1 : 0;
    ::SetAutoSleep(true);
    // A patcher this pause holds already stays marked, so that the resume lets it go even after a
    // second pause.
    if (m_patchStoppedByPause == 0 || m_resourcePatcher == nullptr) {
        m_patchStoppedByPause = 0;
        // A patcher that is already holding for another reason is not marked, so the resume will
        // not start it against that reason.
        if (m_resourcePatcher != nullptr && !m_resourcePatcher->IsHolding()) {
            m_patchStoppedByPause = 1;
            m_resourcePatcher->Pause();
        }
    }
    Action::CancelGachaBoast();
}

void GameManager::ResumeFromBackground() {
    Platform::AudioEngine::GetInstance().ResumeAll();
    // -1 means that nothing is saved. Setting it after the restore keeps a second resume in a row
    // from overwriting a setting changed in between.
    if (m_savedAutoSleep != -1) {
        ::SetAutoSleep(m_savedAutoSleep != 0);
        m_savedAutoSleep = -1;
    }
    // Both tests are needed: the patcher may be gone since the pause, or may have been held by
    // something else.
    if (m_resourcePatcher != nullptr && m_patchStoppedByPause == 1) {
        m_resourcePatcher->Resume();
    }
    m_patchStoppedByPause = 0;
    StartRefreshRetry();
}

// A button id names the box and the answer in one string. An id not listed here does nothing.
void GameManager::OnMessageBoxButton(const std::string& buttonId) {
    if (buttonId == "RestartPatchOK" || buttonId == "ExitPatchProcessCancel") {
        ClearPatcherStop();
    } else if (buttonId == "RestartPatchCancel" || buttonId == "RetryLoginCancel") {
        Action::ExitGame();
    } else if (buttonId == "OndriLoginProcessFailOK") {
        Action::GoBackToLogin();
    } else if (buttonId == "UpdateAppRecommendCancel") {
        PlayModuleManager& plays = PlayModuleManager::GetInstance();
        // The type number is tested first and the cast confirms the class, so a play of another
        // class is passed over. The local pointer holds the play while its method runs, even if
        // that switches plays.
        if (plays.GetCurrentPlayType() == kMessagesTitlePlay) {
            Engine::PointerTo<BaseGamePlay> play = plays.GetCurrentPlay();
            if (MainPlay* title = dynamic_cast<MainPlay*>(play.Get())) {
                title->OnUpdateRecommendCancelled();
            }
        }
    }
}

// Finishes a store payment. Success sends request 2800 with the same stored argument that
// UpdateIdleConnection uses for its delayed one; "Cancel" sends 2803, and other subkeys do
// nothing.
void GameManager::OnStorePayResult(const std::string& subKey) {
    if (subKey == "Success") {
        // Purchasing is set just when it is not set yet, so a purchase already under way does not
        // go through SetPurchasing a second time.
        if (!IsPurchasing()) {
            SetPurchasing(true);
        }
        GameNetClient::GetInstance().SendRequest2800(m_delayedRequestArgument);
        m_storePaymentDone = 1;
    } else if (subKey == "Cancel") {
        GameNetClient::GetInstance().SendRequest2803();
    }
}

void GameManager::OnBillingVerifyRequest(const std::string& value, int /*kind*/) {
    const std::basic_string<unsigned char> bytes(value.begin(), value.end());
    Engine::ArrayOf<std::basic_string<unsigned char>> pieces = Engine::SplitUTF8String(bytes, '&');
    std::string parts[kBillingVerifyParts];
    // Both limits matter: missing parts stay empty and parts past the fifth are ignored.
    // "a&b&c&d&e" fills all five, and the middle three join to "bcd".
    for (uint32_t i = 0; i < pieces.count && i < kBillingVerifyParts; ++i) {
        parts[i].assign(pieces[i].begin(), pieces[i].end());
    }
    // The verification record (first part, the three middle ones joined, the last) has no layout the
    // server takes in this edition: its request sends nothing.
    const std::string joined = parts[1] + parts[2] + parts[3];
    (void)joined;
    // CheckRequestTimeout gives this request the long time limit, so a change of its number has to
    // be made there too.
    GameNetClient::GetInstance().SendRequest2806();
}

void GameManager::OnScreenshotMessage(const std::string& subKey, const std::string& value) {
    if (subKey == "Success") {
        // Stored before the callback runs, so the callback can already read the new path.
        m_screenshotPath = Engine::UTF8ToNarrowString(value);
        if (m_screenshotCallback) {
            // Emptied before it runs, so an action that asks for another screenshot keeps its new one.
            std::function<void()> callback = std::move(m_screenshotCallback);
            // A moved-from std::function has an unspecified state, so it is emptied explicitly;
            // otherwise a later "Success" might find it still set.
            m_screenshotCallback = nullptr;
            callback();
        }
    } else if (subKey == "Failure") {
        // The waiting action is dropped without being run, and the path of the last good
        // screenshot stays.
        m_screenshotCallback = nullptr;
    }
}

// Needs a scene with a UI root and both buttons in it. If either button is missing, neither is
// changed.
void GameManager::UnhideLoginButtons() {
    Engine::PointerTo<Scene>& scene = GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    if (root == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> pelta = root->FindNode("btn_PELTA_login", true);
    Engine::PointerTo<UINode> moorlo = root->FindNode("btn_Moorlo_login", true);
    if (!pelta || !moorlo) {
        return;
    }
    pelta->SetFlag(UINode::kFlagHidden, false);
    // A value of 1 keeps this button hidden; "SetMoorloNotInstall" stores it for a subkey other
    // than "true".
    moorlo->SetFlag(UINode::kFlagHidden, m_moorloNotInstalled == 1);
}

const CInfo_Device& GameManager::GetDeviceInfo() const {
    return CInfo_Device::GetSingleton();
}

// Keeps the share's details until "SnsInfoForWyrd" reports how the share ended; request 3510 then
// carries both numbers.
void GameManager::SetShareLog(int value1, int value2, const char* text) {
    m_shareLogValue1 = value1;
    m_shareLogValue2 = value2;
    SetBoastText(text);
}

void GameManager::RefreshMoorloToken() {
    NativeRefreshMoorloToken();
}

} // namespace Game

// --- The shell's message entries ---

void GamePushSystemMessage(const Game::SystemMessage* message) {
    // Runs the handling before it returns. The three strings are copied before any handler sees
    // them, so the caller may release the message afterwards.
    Game::GameManager::GetInstance().OnSystemMessage(message);
}

void GamePushSystemMessageValues(const Game::SystemMessageValues* message) {
    Game::GameManager::GetInstance().OnSystemMessageValues(message);
}
