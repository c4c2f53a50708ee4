#pragma once

#include "Game/screens/UIScrollBarListView.h"

#include <cstdint>

class GPMDBLimitlessTowerFloor;

namespace Game {

class SceneEffect;

// The limitless tower's floor list (layout type name "Limitless ScrollView"): one entry per floor, the top
// floor first. The list never rests between two entries: once released and slow it glides the nearest
// entry onto its centre line, and the entry that arrives there becomes the selected floor. The scene view
// "sce_bg" behind the list shows the tower, its camera following the scroll position.
class UILimitlessTowerScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Limitless ScrollView";
    static constexpr const char* kTypeName = "UILimitlessTowerScrollView";
    static constexpr const char* kBackgroundName = "sce_bg";
    static constexpr const char* kHighlightName = "floor_select";
    // Settling waits while the list moves faster than this.
    static constexpr float kSettleMaxSpeed = 3.0f;
    // An entry this close to the centre line counts as resting; within kSelectDistance it is selected.
    static constexpr float kRestDistance = 0.0001f;
    static constexpr float kSelectDistance = 0.01f;
    static constexpr float kSettleRate = 10.0f;
    // The camera shows no less than this share of the tower scene on screens narrower than 16:9.
    static constexpr float kNarrowestCameraFactor = 0.935f;
    static constexpr uint32_t kCurrentFloorEffectId = 31019;

    UILimitlessTowerScrollView();
    UILimitlessTowerScrollView(const UILimitlessTowerScrollView&) = default;
    UILimitlessTowerScrollView& operator=(const UILimitlessTowerScrollView&) = default;
    ~UILimitlessTowerScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    void UpdateContent() override { FillFloorList(); }
    void SetScrollOffset(bool hasX, bool hasY, float x, float y) override;
    float ClampScrollY() override;

    // Selection and snap target cleared, no base spring-back or free overscroll, the effect reference
    // dropped (the effect itself keeps playing); the background node stays.
    void ResetTowerState();
    // The list slot of the selected entry (1 is the top floor); 0 without a selected entry.
    int GetSelectedFloor() const;
    // The selected position when the list holds it, else 0.
    int GetSelectedIndex() const;
    // Selects and centres the entry at that position; nothing outside the list.
    void FocusEntry(int position);
    void FocusEntrySlot(int slot);
    // Moves the highlight and the selection to the entry of that slot and updates the tower screen.
    void SelectFloorEntry(int slot);
    // Places the entries for the vertical offset y and moves the background camera with it.
    void LayoutEntries(bool hasY, float y);
    // Rebuilds one entry per floor, top floor first, then centres the selected (or bottom) entry again.
    void FillFloorList();

    // The camera factor of a screen aspect (width / height).
    static float CameraFactor(double aspect);
    // The cut name of a floor's reward icon, or null when the floor's reward keeps the template's cut.
    static const char* RewardCutName(int ruby, int gold, int fame, int randomBoxId, int randomBoxKind,
                                     int randomBoxGrade, bool randomBoxFound, int selectBoxId,
                                     int selectBoxType, bool selectBoxFound);

    int32_t snapTargetSlot = -1;
    Engine::PointerTo<UINode> backgroundNode;
    Engine::PointerTo<SceneEffect> currentFloorEffect;

protected:
    const char* GetScrollBarName() const override { return ""; }
    bool OnListTap(float x, float y, bool baseResult) override { return SelectRowAt(x, y, baseResult); }

private:
    // The slot of the entry at a position, 0 for none; the position of a slot, the entry count for none.
    int SlotAt(int position) const;
    int PositionOf(int slot) const;
    UINode* EntryOfSlot(int slot);
    // The entry's centre height relative to the rest line.
    static float CentreOf(UINode& entry);
    // False when the entry has no effect node.
    bool PlayCurrentFloorEffect(UINode& entry);
    void FillFriendBadges(UINode& entry, int stage);
    void FillEntryState(UINode& entry, int floor, int record, const GPMDBLimitlessTowerFloor* rec);
};

} // namespace Game
