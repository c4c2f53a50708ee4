#pragma once

#include "Game/screens/UIScrollBarListView.h"

#include <cstdint>
#include <map>
#include <string>

class GCPacketDataFriend;

namespace Game {

struct OndriUserData;

// One friend of the messenger, game-friend and request tabs: the messenger side (tab 1 only) and the
// friend's record.
struct eOndriDataTemp {
    std::string nickname;
    std::string profileImageUrl;
    GCPacketDataFriend* record = nullptr;
};

// The list of one tab of the friend screen. The tab comes from the node's name; the friend state refreshes
// it after every friend answer. Rows are laid out by the pitch, the shared scroll bar shows while the list
// moves, and tab 3 gives fame one friend at a time during an automatic run.
class UIFriendScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Friend ScrollView";
    static constexpr int kTabCount = 6;
    // Node names of tabs 1..6.
    static const char* GetTabNodeName(int tab);

    using TextMap = std::multimap<std::basic_string<unsigned int>, eOndriDataTemp>;
    using NumberMap = std::multimap<int32_t, eOndriDataTemp>;

    UIFriendScrollView() = default;
    UIFriendScrollView(const UIFriendScrollView&) = default;
    UIFriendScrollView& operator=(const UIFriendScrollView&) = default;
    ~UIFriendScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    // Only Refresh refills the list.
    void UpdateContent() override {}

    // The tab from the node name, the tab's scroll bar and thumb; the bar starts hidden.
    void SetupTab();
    // Runs the tab's fill; with reset the list goes to its top and the thumb is sized.
    void Refresh(bool reset) override;
    // Item-list index of the first tab-3 row whose fame button shows; 0 for none.
    int FindFameSendableRow();
    // One step of the fame run: request 26 for the first friend fame can go to; false ends the run.
    bool SendNextAutoFame();

    // The tab fills.
    void FillPlatformFriendTab(int sortMode);
    void AddPlatformFriendEntry(GCPacketDataFriend* record, int sortMode, const OndriUserData& messenger,
                                TextMap& textMap, NumberMap& numberMap);
    void FillInviteTab();
    void FillGameFriendTab(int relationState, int sortMode);
    void FillSentRequestTab();
    void FillFindTab();
    void FillFriendRow(const eOndriDataTemp& entry, const Engine::PointerTo<UINode>& row);

    int32_t usersPerRow = 1;
    int32_t tab = 0;
    uint8_t fameOverflowAccepted = 0;
    uint8_t autoSendRunning = 0;
    uint8_t sortDescending = 1;
    int32_t sortMode = 0;

protected:
    const char* GetScrollBarName() const override;
    const char* GetCellName(int column) const override;
    void FillCell(const Engine::PointerTo<UINode>& cell, int entry) override;

private:
    // Rebuilding the rows: the old rows set aside, then one row per entry, reused in order or copied.
    class RowBuilder;
    void FillRequestListTab(bool sentRequests);
    void FillInviteMilestones();
};

} // namespace Game
