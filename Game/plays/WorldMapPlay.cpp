#include "Game/plays/WorldMapPlay.h"

namespace Game {

WorldMapPlay::WorldMapPlay() : BaseGamePlay(kType) {
    Reset();
}

WorldMapPlay::~WorldMapPlay() {
    Reset();
}

void WorldMapPlay::Reset() {
    m_musicPending = 0;
    m_region = 0;
    m_swipeTracking = 0;
    m_swipeStartX = 0;
}

void WorldMapPlay::Load(int width, int height) {
    BaseGamePlay::Load(width, height);
}

void WorldMapPlay::Finalize() {
    BaseGamePlay::Finalize();
    Reset();
}

void WorldMapPlay::Update(double dt, double scaledDt, double realTotal, double gameTotal) {
    BaseGamePlay::Update(dt, scaledDt, realTotal, gameTotal);
}

void WorldMapPlay::OnPlayModuleLoaded() {
    BaseGamePlay::OnPlayModuleLoaded();
}

void WorldMapPlay::OnMouseInput(const GameMouseInput& input) {
    BaseGamePlay::OnMouseInput(input);
}

bool WorldMapPlay::OnTriggerAction(Engine::WeakPointerTo<UINode>, const std::string&,
                                   const std::basic_string<unsigned int>&) {
    return false;
}

bool WorldMapPlay::SetRegion(uint32_t) {
    return false;
}

void WorldMapPlay::FocusCameraToFocusingStage() {}

int WorldMapPlay::GetFocusStageId(bool) const {
    return 0;
}

void WorldMapPlay::UpdateStageMarkers() {}

void WorldMapPlay::ClampCamera() {}

uint32_t WorldMapPlay::ZoneOfStage(uint32_t stage) {
    return (stage < 100000 ? stage : stage % 10000) / 1000;
}

uint32_t WorldMapPlay::BossStageAfter(uint32_t latestStage) {
    return latestStage / 5 * 5 + 5;
}

void WorldMapPlay::FocusPose(uint32_t, float, float, bool, int& animation, float& degrees) {
    animation = 109;
    degrees = 45.0f;
}

int WorldMapPlay::SwipeDirection(float d) {
    if (d > 1.0f) {
        return -1;
    }
    if (d < -1.0f) {
        return 1;
    }
    return 0;
}

} // namespace Game
