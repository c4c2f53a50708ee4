#include "Game/plays/VillagePlay.h"

namespace Game {

VillagePlay::VillagePlay() : BaseGamePlay(kType) {
    Reset();
}

VillagePlay::~VillagePlay() {
    Reset();
}

void VillagePlay::Reset() {
    m_returnPopup = 0;
    m_refreshFlag = 0;
    m_rankUpPending = 0;
    for (uint8_t& flag : m_returnFlags) {
        flag = 0;
    }
}

void VillagePlay::AddCharacter(GCUser* owner, GPMoveObject* hero, const Engine::Vector3<float>* position) {
    BaseGamePlay::AddCharacter(owner, hero, position);
}

void VillagePlay::Load(int width, int height) {
    BaseGamePlay::Load(width, height);
}

void VillagePlay::Finalize() {
    BaseGamePlay::Finalize();
    Reset();
}

void VillagePlay::OnPlayModuleLoaded() {
    BaseGamePlay::OnPlayModuleLoaded();
}

void VillagePlay::OnMouseInput(const GameMouseInput& input) {
    BaseGamePlay::OnMouseInput(input);
}

bool VillagePlay::OnTriggerAction(Engine::WeakPointerTo<UINode>, const std::string&,
                                  const std::basic_string<unsigned int>&) {
    return false;
}

} // namespace Game

namespace Game {

const char* VillagePlay::BackgroundByHour(int hour) {
    if (hour >= 4 && hour <= 8) {
        return "bg/main_00.vys";
    }
    if (hour >= 9 && hour <= 17) {
        return "bg/main_01.vys";
    }
    if (hour >= 18 && hour <= 19) {
        return "bg/main_02.vys";
    }
    return "bg/main_03.vys";
}

std::string VillagePlay::ChooseBackground(int customBackground, int customCount,
                                          const std::string& customEntry, uint32_t latestStage, int hour) {
    if (customBackground != 0 && customBackground <= customCount) {
        const std::string path = customEntry.substr(0, customEntry.find(','));
        return path == "bg/main_00.vys" ? BackgroundByHour(hour) : path;
    }
    if (latestStage <= 3800) {
        return BackgroundByHour(hour);
    }
    if (latestStage <= 3900) {
        return "bg/8_main_01.vys";
    }
    if (latestStage <= 3910) {
        return "bg/9_main_01.vys";
    }
    if (latestStage <= 3920) {
        return "bg/9_main_02.vys";
    }
    return "bg/10_main_01.vys";
}

bool TouchVillageHero(BaseGamePlay&, const GameMouseInput&) {
    return false;
}

void PoseVillageHero(BaseGamePlay&, uint64_t) {}

} // namespace Game
