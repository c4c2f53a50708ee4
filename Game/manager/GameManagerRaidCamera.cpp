// The raid camera and the extra-slot success popups.
#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionCustomCamera.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceManager.h"

namespace Game {

namespace {

// Reads a setting's text and converts it to a whole number; without a resource manager the result
// is 0, which leaves the camera offset at nothing.
int RaidCameraSettingInt(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return 0;
    }
    const UTF8String text = resources->GetSettingText(key);
    return Engine::StringToInt(std::string(text.begin(), text.end()));
}

} // namespace

// Falls back to 0 while no play camera exists, so callers need no check of their own.
float GameManager::GetCameraZoom() const {
    Engine::PointerTo<Engine::Camera> camera = GetCurrentPlayCamera();
    return camera ? camera->GetCustomZoom() : 0.0f;
}

Engine::Vector3<float> GameManager::GetCameraPosition() const {
    Engine::PointerTo<Engine::Camera> camera = GetCurrentPlayCamera();
    return camera ? camera->GetPosition() : Engine::Vector3<float>(0, 0, 0);
}

// Zooms and moves the play camera. The dragon target is relative to the camera's position, the
// other target is the stored raid camera position.
void GameManager::MoveRaidCamera(float zoom, bool toDragon) {
    Engine::PointerTo<Engine::Camera> camera = GetCurrentPlayCamera();
    if (!camera) {
        return;
    }
    // Taken before the zoom changes, so the dragon offset starts from where the camera stood at
    // the call.
    const Engine::Vector3<float> at = camera->GetPosition();
    camera->SetCustomZoom(zoom);
    const int dx = RaidCameraSettingInt("raid_dragon_point_x");
    const int dz = RaidCameraSettingInt("raid_dragon_point_z");
    if (toDragon) {
        // A camera at x 10, z 5 with settings 3 and -2 goes to x 13, z 3. Another call starts from
        // wherever the camera is by then.
        Action::MoveCustomCamera(at.x + static_cast<float>(dx), at.z + static_cast<float>(dz), zoom, 0.0f);
    } else {
        Action::MoveCustomCamera(m_raidCameraPosition.x, m_raidCameraPosition.z, zoom, 0.0f);
    }
}

void GameManager::ShowExtraSlotSuccess(bool heroSlot) {
    Action::OpenUIFile(heroSlot ? "ux/extra_slot/ui_popup_extra_hero_slot_success.vyu"
                                : "ux/extra_slot/ui_popup_extra_item_slot_success.vyu",
                       false);
}

void GameManager::ResetManagerViewsState() {
    // -1 stands for no mark; ShowGuildRenameResult would take 0 as a selected mark.
    m_selectedGuildMark = -1;
    m_guildNameRuleAgreed = 0;
    m_guildNoticeRuleAgreed = 0;
    m_chatBlockState = 0;
    m_chatBlockUntilMs = 0;
    m_selectedFormation = 0;
    m_enchantItemUid = 0;
    m_enchantItemLevel = 0;
    m_enchantItemExp = 0;
    m_enchantItemTemplateId = 0;
    m_enchantMaterialUid = 0;
    m_enchantMaterialTemplateId = 0;
    m_enchantMaterialLevel = 0;
    m_selectBoxId = 0;
    m_selectBoxChoice = 0;
    m_disabledNode.Release();
    m_raidCameraZoom = 0;
    m_raidCameraPosition = Engine::Vector3<float>(0, 0, 0);
    m_upgradeResultGrade = 0;
}

} // namespace Game
