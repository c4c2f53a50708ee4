#pragma once

#include <cstdint>
#include <string>

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 3: the world map. One of two region scenes, the zone selector focused on the next stage, the
// markers of the next stage and the next boss, the region's music and a camera kept inside the map.
class WorldMapPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 3;
    static constexpr uint32_t kRegion1Scene = 20016;
    static constexpr uint32_t kRegion2Scene = 20017;

    WorldMapPlay();
    ~WorldMapPlay() override;

    const char* GetTypeName() const override { return "WorldMapPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void Update(double dt, double scaledDt, double realTotal, double gameTotal) override;
    void OnPlayModuleLoaded() override;
    void OnMouseInput(const GameMouseInput& input) override;
    bool OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& command,
                         const std::basic_string<unsigned int>& text) override;

    // Loads the region's scene unless it is the one loaded; false when nothing was loaded.
    bool SetRegion(uint32_t region);
    // Focuses the zone selector on the stage to play next and plays the region music when pending.
    void FocusCameraToFocusingStage();
    // The stage to focus: the next stage's number in its zone (101 for its first) in the stored zone or
    // the next stage's own.
    int GetFocusStageId(bool useStoredZone) const;
    // The next-stage and next-boss markers.
    void UpdateStageMarkers();
    // Keeps the camera inside the scene's background; centred on an axis narrower than the view.
    void ClampCamera();

    uint32_t GetRegion() const { return m_region; }
    uint8_t IsMusicPending() const { return m_musicPending; }

    // The zone of a stage id: (s below 100000 ? s : s mod 10000) / 1000.
    static uint32_t ZoneOfStage(uint32_t stage);
    // The boss stage after the latest stage: the next multiple of five.
    static uint32_t BossStageAfter(uint32_t latestStage);
    // The focus marker's animation and angle in degrees for the stage node number n; dx and dy are the
    // offset to the next node (ignored for the still pose).
    static void FocusPose(uint32_t n, float dx, float dy, bool nextBeyond, int& animation, float& degrees);
    // Whether a release at the distance d from the press moves the zone, and which way: -1 previous, +1
    // next, 0 none.
    static int SwipeDirection(float d);

    void Reset();

private:
    uint8_t m_musicPending = 0;
    uint32_t m_region = 0;
    uint8_t m_swipeTracking = 0;
    float m_swipeStartX = 0;
};

} // namespace Game
