// The resource patch on screen: the patch layout with its file counter, percentage and gauge, the failure
// box, the hand-over to the end of the patch phase, and the after-patch step.
#include "Game/manager/GameManager.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/manager/NativeBridge.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "platform/audio/AudioEngine.h"

#include <cstdio>
#include <string>

namespace Game {

namespace {

constexpr const char* kPatchCounterNode = "txt_progress";
constexpr const char* kPatchPercentNode = "txt_progress_percent";
constexpr const char* kPatchGaugeNode = "resource_patch_gauge_percent";
constexpr const char* kPatchGaugeBackNode = "resource_patch_gauge_percent_bg";

// The texts of a download whose size is not known yet; each stays for four reports.
constexpr const char* kPatchDots[] = {"......", ".", "..", "...", "....", "....."};
constexpr int kPatchDotRepeat = 4;
int g_patchDotCounter = 0;

// The chat list's values after the patch.
constexpr int kAfterPatchChannelsPerServer = 100;
constexpr int kAfterPatchChatValue1 = 150;
constexpr int kAfterPatchChatValue2 = 20;
constexpr uint32_t kAfterPatchSendMode = 2;

Engine::PointerTo<UINode> FindPatchNode(GameManager& manager, const char* name) {
    const Engine::PointerTo<Scene>& scene = manager.GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    return root != nullptr ? root->FindNearestNode(name, true, nullptr) : Engine::PointerTo<UINode>();
}

void SetPatchNodeHidden(const Engine::PointerTo<UINode>& node, bool hidden) {
    if (UINode* object = node.Get()) {
        object->SetFlag(UINode::kFlagHidden, hidden);
    }
}

// The node texts here are ASCII.
UINode::UIString ToPatchText(const std::string& text) {
    return UINode::UIString(text.begin(), text.end());
}

std::string PatchBoxText(const char* file, const char* key) {
    const UTF8String text = ResourceManager::GetInstance()->GetText(file, key);
    return std::string(text.begin(), text.end());
}

} // namespace

void GameManager::HidePatchNodes() {
    for (const char* name : {kPatchCounterNode, kPatchPercentNode, kPatchGaugeNode, kPatchGaugeBackNode}) {
        SetPatchNodeHidden(FindPatchNode(*this, name), true);
    }
}

void GameManager::OnPatchStart() {
    Action::StopAllSounds();
    Platform::AudioEngine::GetInstance().StopAllEffects();
    SetAutoSleep(false);
    Action::OpenUIFileById(kPatchScreenUIId, true);
    HidePatchNodes();
    m_patchDownloadActive = 0;
}

void GameManager::OnPatchFileProgress(const char* /*name*/, int current, int total) {
    const Engine::PointerTo<UINode> counter = FindPatchNode(*this, kPatchCounterNode);
    UINode* node = counter.Get();
    if (node == nullptr) {
        return;
    }
    if (current == 0 || current == -1) {
        node->SetFlag(UINode::kFlagHidden, true);
        return;
    }
    node->SetFlag(UINode::kFlagHidden, false);
    node->SetText(ToPatchText(std::to_string(current) + "/" + std::to_string(total)));
}

void GameManager::OnPatchDownloadProgress(const char* /*name*/, double downloadTotal, double downloadNow,
                                          double /*uploadTotal*/, double /*uploadNow*/) {
    const Engine::PointerTo<UINode> percent = FindPatchNode(*this, kPatchPercentNode);
    const Engine::PointerTo<UINode> gauge = FindPatchNode(*this, kPatchGaugeNode);
    if (percent && gauge) {
        SetPatchNodeHidden(FindPatchNode(*this, kPatchGaugeBackNode), false);
        SetPatchNodeHidden(percent, false);
        SetPatchNodeHidden(gauge, false);
        const double fraction = downloadTotal > 0 ? downloadNow / downloadTotal : 0;
        if (auto* bar = dynamic_cast<UIBarGauge*>(gauge->GetView().Get())) {
            bar->SetValue(static_cast<float>(fraction));
        }
        if (fraction > 0) {
            g_patchDotCounter = 0;
            const int hundredths = static_cast<int>(fraction * 10000);
            char text[32];
            std::snprintf(text, sizeof text, "%02d.%02d%%", hundredths / 100, hundredths % 100);
            percent->SetText(ToPatchText(text));
            SetPatchNodeHidden(FindPatchNode(*this, kPatchCounterNode), false);
        } else {
            const int step = g_patchDotCounter / kPatchDotRepeat;
            if (step < static_cast<int>(std::size(kPatchDots))) {
                percent->SetText(ToPatchText(kPatchDots[step]));
            } else {
                g_patchDotCounter = 0;
            }
            ++g_patchDotCounter;
        }
    }
    m_patchDownloadActive = 1;
}

void GameManager::OnPatchFinished(bool succeeded) {
    NativeOnPatchFinished();
    HidePatchNodes();
    if (m_resourcePatcher != nullptr) {
        ResourcePatcher* patcher = m_resourcePatcher;
        const bool owned = m_ownsResourcePatcher;
        m_resourcePatcher = nullptr;
        m_ownsResourcePatcher = false;
        patcher->Reset();
        // One handed in by SetResourcePatcher belongs to its caller.
        if (owned) {
            delete patcher;
        }
    }
    if (succeeded) {
        Action::CloseTopUIFile();
        OnResourcesReady();
    }
    m_patchDownloadActive = 0;
    SetAutoSleep(GetOptionPowerSavingMode());
}

void GameManager::OnPatchFailed(int /*code*/, const char* /*message*/) {
    std::string file;
    GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, kPatchTextFileId, file);
    const std::string title = PatchBoxText(file.c_str(), "msgbox_alert_title");
    const std::string message = PatchBoxText(file.c_str(), "msgbox_retrypatch_msg");
    const std::string retry = PatchBoxText(file.c_str(), "msgbox_retry_btn");
    const std::string exit = PatchBoxText(file.c_str(), "msgbox_exit_btn");
    NativeShowMessageBox(title.c_str(), message.c_str(), retry.c_str(), "RestartPatchOK", exit.c_str(),
                         "RestartPatchCancel", false);
    SetAutoSleep(GetOptionPowerSavingMode());
}

void GameManager::OnPatchCheckBegin() {}

void GameManager::OnPatchUpdateStarted() {}

void GameManager::OnPatchUpdateFinished() {}

void GameManager::OnPatchWaitingForResume() {
    ClearPatcherStop();
}

void GameManager::OnPatchEnded() {}

void GameManager::ApplyAfterPatchSettings() {
    ServerSettings& settings = ServerSettings::GetInstance();
    m_alternateServerFlag = settings.IsAlternateServerMode() ? 1 : 0;
    m_friendInviteHidden = m_alternateServerFlag;
    m_cashEventHidden = m_alternateServerFlag;
    m_serverKind = settings.GetEnvironmentName();

    GPChatServerList& chat = GPChatServerList::GetInstance();
    chat.SetChannelsPerServer(kAfterPatchChannelsPerServer);
    chat.SetChatValue1(kAfterPatchChatValue1);
    chat.SetChatValue2(kAfterPatchChatValue2);
    GCClientManager& client = GCClientManager::GetInstance();
    client.SetGameSendMode(kAfterPatchSendMode);
    client.SetChatSendMode(kAfterPatchSendMode);
    if (GCLocalUser* user = client.GetUser()) {
        user->SetSkillLogicFlags(GCLocalUser::kAllSkillLogic);
    }
}

} // namespace Game
