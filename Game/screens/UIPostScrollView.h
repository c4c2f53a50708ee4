#pragma once

#include "Game/screens/UIScrollBarListView.h"

#include <cstdint>
#include <string>
#include <vector>

class GPMail;
class GPMailBox;

namespace Game {

// The mail (present) list: one row per held mail that has not expired, in mailbox order, with the mail
// screen's counts, tab marks, pages and receive-all button. Every row remembers the mailbox index and id
// of its mail, so the selection names the mail it shows even after an earlier mail expired.
class UIPostScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Post ScrollView";
    static constexpr const char* kTypeName = "UIPostScrollView";
    static constexpr const char* kBarName = "scrollbar_mail";
    static constexpr const char* kReceiveAllName = "btn_receive_all";
    // Mails a page of the mail list holds.
    static constexpr int kMailsPerPage = 50;
    // The tab that never offers receive-all.
    static constexpr int kNoReceiveAllTab = 5;

    UIPostScrollView();
    UIPostScrollView(const UIPostScrollView&) = default;
    UIPostScrollView& operator=(const UIPostScrollView&) = default;
    ~UIPostScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    // The mail screen closes: the server is told, then the results that waited are shown.
    void OnUINodeUnloaded() override;
    void UpdateContent() override { FillMailList(); }

    // Rebuilds every row from the local user's mailbox, then the screen's counts, marks and pages.
    void FillMailList();
    // Selects the row at index (clamped to the last row; -1 for none).
    void SelectEntry(int index) { SelectIndex(index); }
    // "btn_receive_all" shown while a held mail carries a reward, never on the tab without receive-all.
    void UpdateReceiveAllButton();
    // "btn_receive_all" under the scene's UI root: its press effect follows `enabled`, its disabled flag
    // the opposite.
    void SetReceiveAllEnabled(bool enabled);
    // With a row at `row` and apply: back to the top with the bar hidden at once.
    using UIScrollBarListView::ScrollToTop;
    void ScrollToTop(int row, bool apply) { ResetScrollIfRowExists(row, apply); }
    // The end of a fill: the selected row kept in view, or, with none selected, back to the first row.
    void FinishFill();
    // The mailbox index + 1 of the selected row's mail; 0 without a selected row or once its mail is gone.
    int GetSelectedEntryNumber() const;
    // Rebuilds the list when a mail that still has a row has expired.
    void CheckExpiredMails();

    // Seconds a mail has left at `now`, as the signed difference of the two clock values.
    static int64_t SecondsLeft(const GPMail& mail, uint32_t now);
    // The time-left text of a row with that many seconds left (not negative).
    static std::basic_string<unsigned char> TimeLeftText(int64_t secondsLeft);

    // Mailbox index and id of the mail of each row, in row order.
    std::vector<int32_t> rowMailIndices;
    std::vector<uint64_t> rowMailIds;
    // A sender name starting with this character names a system sender by its UI text.
    std::basic_string<unsigned int> senderMarker;

protected:
    const char* GetScrollBarName() const override { return kBarName; }
    bool UsesScaledListRect() const override { return true; }
    bool OnListTap(float x, float y, bool baseResult) override { return SelectRowAt(x, y, baseResult); }

private:
    // One row for mail i of the box; null when the mail has expired or there is no row layout.
    Engine::PointerTo<UINode> MakeMailRow(const GPMail& mail, uint32_t now);
    void FillSenderName(UINode& row, const GPMail& mail);
    // The gauges, tab marks, counts and pages of the screen around the list.
    void FillScreenParts(const GPMailBox& box);
};

} // namespace Game
