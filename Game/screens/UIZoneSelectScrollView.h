#pragma once

#include "engine/ui/UIScrollView.h"

#include <cstdint>

namespace Game {

// The world map's strip of zone icons, one item per child of the referenced layout, each a button named
// "zone_icon_" and its icon number. The icon nearest the centre line is the selected zone: a drag picks it,
// a move glides the chosen one to the centre, and every selection fires the icon's action and refreshes
// the open views 0.2 s later so the stage buttons follow. Layout type name "Zone Select ScrollView"; the
// game manager caches it for the stage buttons until its node unloads. Its content refresh updates the
// zone's star-progress panel.
class UIZoneSelectScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Zone Select ScrollView";
    static constexpr const char* kIconPrefix = "zone_icon_";
    static constexpr float kRefreshDelay = 0.2f;
    // A tap on an icon further off centre than this share of its width moves one zone.
    static constexpr float kTapMoveShare = 0.9f;
    // The glide waits while the strip coasts this fast or faster.
    static constexpr float kGlideMaxSpeed = 3.0f;
    static constexpr float kGlideRate = 10.0f;
    static constexpr float kGlideDeadZone = 0.0001f;
    static constexpr int32_t kTapBudget = 20;
    static constexpr float kTapMaxSpeedX = 1.0f;
    static constexpr const char* kStarPanelName = "star_progress";
    static constexpr int kStarQuestType = 23;
    static constexpr uint32_t kStarQuestCondition = 27;
    static constexpr uint32_t kQuestStateDone = 2;

    UIZoneSelectScrollView();
    UIZoneSelectScrollView(const UIZoneSelectScrollView&) = default;
    UIZoneSelectScrollView& operator=(const UIZoneSelectScrollView&) = default;
    ~UIZoneSelectScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    // Empties the game manager's cache.
    void OnUINodeUnloaded() override;
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    // Lays the icons out in a row from x and selects the nearest one while the user drags.
    void SetScrollOffset(bool hasX, bool hasY, float x, float y) override;

    // Moves with wrap-around; nothing while no zone is selected.
    void MoveToNextZone();
    void MoveToPreviousZone();
    // Selects an item; glides to it, or with immediately puts it at the centre at once and selects it anew.
    void MoveToZone(int item, bool immediately);
    void SelectZone(int item);
    // The number after the prefix in the item's name; 0 for an item not in the list.
    int GetZoneIconNumber(int item) const;
    int GetSelectedZone() const;
    int GetSelectedItem() const { return selectedItem; }
    int GetSelectedZoneIcon() const { return selectedZoneIcon; }
    // Queues the refresh of the open views; the zone itself is not used.
    void HideButtonsOfOtherZone(int zone);
    // Selects the icon holding the stage and sets the camera from it; without select, nothing is selected.
    void FocusZoneOfStage(int stageNumber, int stageId, bool select);
    // The camera zoom and position from the item's "txt_zone" text.
    void FocusCameraOnZone(int item);

    // Star progress of the selected zone.
    void UpdateStarProgress(int s);
    static void ShowStarProgress(int questType, int questId, int firstStage, int endStage);

    // Centre coordinate of an item's rectangle; 0 for an item not in the list.
    float GetItemCentre(int item) const;
    // The item list's node index of the item nearest the centre line; selectedItem without items.
    int FindNearestItem() const;

    int32_t selectedZoneIcon = 0;
    int32_t selectedItem = 0;
    int32_t targetItem = -1;
    bool tapArmed = false;
    int32_t tapBudget = 0;
    bool inBaseMouseInput = false;

private:
    void ResetZoneState();
    bool HasItem(int item) const;
};

} // namespace Game
