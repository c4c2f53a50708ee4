/*
 * Shows an update popup with a message and two download sizes in megabytes, and keeps one shared
 * instance with weak references to the popup's nodes. ShowPopup only queues a task; when the queue
 * runs it, OpenPopup creates the instance if needed, opens the UI and fills its texts. Because the
 * references are weak, a popup that has been destroyed counts as closed and the next request can
 * open a new one.
 */
#include "Game/screens/ShelfoSaveUpdate.h"

#include "Game/manager/GameManager.h"
#include "engine/core/Task.h"
#include "engine/core/PointerTo.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TaskQueue.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"

#include <memory>
#include <utility>

namespace Game {

namespace {

constexpr uint32_t kShelfoPopupUIId = 479;
// The system-message text file, shared with the patch and login failure boxes.
constexpr uint32_t kShelfoTextFileId = 10028;
// A double, so dividing an integer byte count keeps the fraction: 1572864 bytes become 1.5.
constexpr double kShelfoBytesPerMB = 1048576.0;

// Returns the owning pointer by reference so that OpenPopup can fill it and ResetInstance can
// empty it. It is empty until the first popup is opened.
std::unique_ptr<ShelfoSaveUpdate>& ShelfoInstance() {
    static std::unique_ptr<ShelfoSaveUpdate> instance;
    return instance;
}

// Without a resource manager the key itself becomes the text.
ShelfoSaveUpdate::Text ShelfoText(const std::string& file, const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return Engine::StringToU32String(key);
    }
    const UTF8String text = resources->GetText(file.c_str(), key);
    return Engine::UTF8ToU32String(std::string(text.begin(), text.end()));
}

// Puts the label between the leading markup tag and the size; 5.0 is added as (5.0M).
ShelfoSaveUpdate::Text ShelfoLine(const ShelfoSaveUpdate::Text& label, double megabytes) {
    ShelfoSaveUpdate::Text line = Engine::StringToU32String("[#d0bf85]");
    line += label;
    line += Engine::StringToU32String("(" + Engine::FloatToString(megabytes, 1) + "M)");
    return line;
}

void ShelfoSetText(const Engine::PointerTo<UINode>& root, const char* name,
                   const ShelfoSaveUpdate::Text& text) {
    if (const Engine::PointerTo<UINode> node = root->FindNode(name, true)) {
        node->SetText(text);
    }
}

// The popup waits for the next run of the task queue, inside the frame update.
class ShowPopupTask : public Engine::Task {
public:
    // When the message holds no NUL, find returns npos and substr takes the whole text.
    void Run() override {
        // The message ends at its first NUL character.
        ShelfoSaveUpdate::OpenPopup(normalBytes, savingBytes, message.substr(0, message.find(0u)));
    }

    int32_t normalBytes = 0;
    int32_t savingBytes = 0;
    ShelfoSaveUpdate::Text message;
};

} // namespace

// Without a task queue the request is dropped. The message is taken by value so that it can be
// moved into the task, which outlives this call.
void ShelfoSaveUpdate::ShowPopup(int normalBytes, int savingBytes, Text message) {
    Engine::PointerTo<Engine::TaskQueue> queue = GameManager::GetInstance().GetTaskQueue();
    if (!queue) {
        return;
    }
    Engine::PointerTo<ShowPopupTask> task;
    ShowPopupTask* object = task.Create();
    object->normalBytes = normalBytes;
    object->savingBytes = savingBytes;
    object->message = std::move(message);
    queue->Push(Engine::PointerTo<Engine::Task>(task));
}

// A request that arrives while the popup is open is ignored, and the sizes and message on screen
// stay.
void ShelfoSaveUpdate::OpenPopup(int normalBytes, int savingBytes, const Text& message) {
    std::unique_ptr<ShelfoSaveUpdate>& instance = ShelfoInstance();
    if (instance && instance->IsPopupOpen()) {
        return;
    }
    if (!instance) {
        instance = std::make_unique<ShelfoSaveUpdate>();
    }
    instance->m_normalSize = normalBytes / kShelfoBytesPerMB;
    // A saving size of 0 falls back to the normal one: 10485760 and 0 bytes show 10.0 on both
    // lines.
    instance->m_savingSize = (savingBytes != 0 ? savingBytes : normalBytes) / kShelfoBytesPerMB;

    const std::string file =
        GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, kShelfoTextFileId);
    const Text savingLine = ShelfoLine(ShelfoText(file, "save_update"), instance->m_savingSize);
    const Text normalLine = ShelfoLine(ShelfoText(file, "common_update"), instance->m_normalSize);

    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    const Engine::PointerTo<UINode> popup =
        scene ? scene->OpenUIById(kShelfoPopupUIId, true, true) : Engine::PointerTo<UINode>();
    // The sizes are already stored here, but m_popup is not set, so IsPopupOpen stays false and a
    // later request can try again.
    if (!popup) {
        return;
    }
    ShelfoSetText(popup, "txt_update_msg", message);
    ShelfoSetText(popup, "txt_update1", savingLine);
    ShelfoSetText(popup, "txt_update2", normalLine);
    // Cleared first, as is the progress text below, so that a popup without this node does not
    // leave a reference from an earlier one.
    instance->m_gauge = Engine::WeakPointerTo<UIBarGauge>();
    if (const Engine::PointerTo<UINode> bar = popup->FindNode("patch_bar", true)) {
        if (auto* gauge = dynamic_cast<UIBarGauge*>(bar->GetView().Get())) {
            instance->m_gauge = Engine::WeakPointerTo<UIBarGauge>(gauge);
            gauge->SetValue(0.0f);
        }
    }
    instance->m_progressText = Engine::WeakPointerTo<UINode>();
    if (const Engine::PointerTo<UINode> progress = popup->FindNode("txt_update_gauge", true)) {
        instance->m_progressText = Engine::WeakPointerTo<UINode>(progress);
        progress->SetText(Text());
    }
    // Set last, so the popup counts as open only after its texts and gauge have been prepared.
    instance->m_popup = Engine::WeakPointerTo<UINode>(popup);
}

void ShelfoSaveUpdate::OnUpdateButton() {
    ClearProgressText();
}

void ShelfoSaveUpdate::ClearProgressText() {
    ShelfoSaveUpdate* instance = GetInstance();
    if (instance == nullptr || !instance->IsPopupOpen()) {
        return;
    }
    // The weak reference is turned into a strong one for the call, which keeps the node alive
    // while its text is set; a node already gone is skipped.
    if (const auto progress = Engine::PointerTo<UINode>(instance->m_progressText)) {
        progress->SetText(Engine::StringToU32String(""));
    }
}

bool ShelfoSaveUpdate::IsPopupOpen() const {
    return Engine::PointerTo<UINode>(m_popup).Get() != nullptr;
}

// Null before the first OpenPopup and after ResetInstance, so callers must check it.
ShelfoSaveUpdate* ShelfoSaveUpdate::GetInstance() {
    return ShelfoInstance().get();
}

// Destroys the shared object, so a pointer obtained earlier from GetInstance must not be used
// afterwards.
void ShelfoSaveUpdate::ResetInstance() {
    ShelfoInstance().reset();
}

} // namespace Game
