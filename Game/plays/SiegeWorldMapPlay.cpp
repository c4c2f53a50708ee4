/*
 * Runs the siege map. Load clears the castle ranks held in GCGuildData, puts the map scene in
 * place, has SiegeInfo update the map and then lets the tutorial process its step. Once the module
 * is loaded, the siege return flag in VillagePlay decides whether castle data is requested, and
 * this play clears that flag, so the two plays share it. The "Go to village." trigger leaves
 * again, changing the play before the packet is posted.
 */
#include "Game/plays/SiegeWorldMapPlay.h"

#include "Game/data/rules/GCRandom.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/GCGuildData.h"
#include "Game/social/SiegeInfo.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/scene/Scene.h"

namespace Game {

namespace {

constexpr uint32_t kSiegeMapScene = 20015;
constexpr const char* kSiegeMapMusic = "snd/bgm_01_siege.mp3";

} // namespace

SiegeWorldMapPlay::SiegeWorldMapPlay() : BaseGamePlay(kType) {
    Reset();
}

SiegeWorldMapPlay::~SiegeWorldMapPlay() {
    BaseGamePlay::Finalize();
    ReleaseScene();
    Reset();
}

void SiegeWorldMapPlay::Reset() {
    m_scene.Release();
}

void SiegeWorldMapPlay::Finalize() {
    BaseGamePlay::Finalize();
    ReleaseScene();
    Reset();
}

void SiegeWorldMapPlay::Load(int width, int height) {
    GCGuildData::GetInstance().ClearCastleRanks();
    BaseGamePlay::Load(width, height);
    SetScene(Scene::LoadById(kSiegeMapScene, -1), true);
    GameManager& manager = GameManager::GetInstance();
    manager.GetSiegeInfo().UpdateSiegeMap();
    manager.GetTutorial().Process(Tutorial::kNoStep, -1);
}

void SiegeWorldMapPlay::OnPlayModuleLoaded() {
    VillagePlay* village = static_cast<VillagePlay*>(PlayModuleManager::GetInstance().GetVillagePlay().Get());
    if (village == nullptr) {
        return;
    }
    // The flag is cleared before the castle is looked at, so it is used up even when no request
    // goes out.
    if (village->GetReturnFlag(VillagePlay::kReturnSiege) != 0) {
        village->ClearReturnToSiege();
        const int castle = GameManager::GetInstance().GetSiegeInfo().ownCastleLevel;
        // Cast to uint32_t, -1 would be sent as 4294967295, so it is filtered out here.
        if (castle != -1) {
            GameNetClient::GetInstance().SendRequest1369(static_cast<uint32_t>(castle));
        }
    }
    Action::PlayBGM(kSiegeMapMusic, true);
    // The 3 has to stay equal to the length of kGreetings.
    Action::PlaySound(kGreetings[GCRandom::Below(3)]);
}

void SiegeWorldMapPlay::OnMouseInput(const GameMouseInput& input) {
    if (Scene* scene = m_scene.Get()) {
        scene->DispatchMouseInput(input);
    }
}

bool SiegeWorldMapPlay::OnTriggerAction(Engine::WeakPointerTo<UINode>, const std::string& command,
                                        const std::basic_string<unsigned int>&) {
    if (command != "Go to village.") {
        return false;
    }
    PlayModuleManager::GetInstance().ChangePlay(VillagePlay::kType, true, false, false);
    PostLocalPacket3558();
    return true;
}

} // namespace Game
