#pragma once

#include "Game/screens/UIScrollBarListView.h"

namespace Game {

// A chat list screen's list: five fixed sample rows (hero icon, level, name and message), placed at the
// row pitch and selected by tap. The selected row shows its frame and the screen's "btn_sell" and
// "btn_equip" show while a row is selected. It has no scroll bar and reads no chat data.
class UIChattingListScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Chatting List ScrollView";
    static constexpr int kSampleRows = 5;

    UIChattingListScrollView() = default;
    UIChattingListScrollView(const UIChattingListScrollView&) = default;
    UIChattingListScrollView& operator=(const UIChattingListScrollView&) = default;
    ~UIChattingListScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnUINodeLoaded() override;
    void UpdateContent() override { FillEntries(); }
    void Refresh(bool /*reset*/) override { FillEntries(); }

    // Rebuilds the five sample rows, keeping the selection (clamped) and the scroll position.
    void FillEntries();
    // Moves the selection frame to the row (clamped to the last row; -1 selects nothing) and shows or
    // hides the screen's two action buttons with it.
    void SelectEntry(int index);

protected:
    const char* GetScrollBarName() const override { return "scrollbar_chatting_list"; }
    bool OnListTap(float x, float y, bool baseResult) override;
};

} // namespace Game
