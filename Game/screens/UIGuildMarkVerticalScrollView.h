#pragma once

#include "engine/core/Rectangle.h"
#include "Game/screens/UIScrollBarListView.h"

#include <cstdint>

namespace Game {

// The guild mark picker: the 48 guild marks four to a row ("guild_mark1".."guild_mark4" of a copied row),
// the picked one highlighted. A mark's button emits "Set guild icon target." with the mark, which stores
// the pick in the game manager and refreshes the open views. The scroll bar "scroll_guildmark" shows while
// the list moves and fades after it stops.
class UIGuildMarkVerticalScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "GuildMark Vertical ScrollView";
    static constexpr int32_t kColumns = 4;
    static constexpr int kMarkCount = 48;

    UIGuildMarkVerticalScrollView() { columns = kColumns; }
    UIGuildMarkVerticalScrollView(const UIGuildMarkVerticalScrollView&) = default;
    UIGuildMarkVerticalScrollView& operator=(const UIGuildMarkVerticalScrollView&) = default;
    ~UIGuildMarkVerticalScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // Rebuilds the cells from the current pick (rows reused in place); with reset also back to the top
    // with the thumb sized anew.
    void Refresh(bool reset) override;

protected:
    const char* GetScrollBarName() const override { return "scroll_guildmark"; }
    int GetClassColumns() const override { return kColumns; }
    const char* GetCellName(int column) const override;
    void FillCell(const Engine::PointerTo<UINode>& cell, int entry) override;
};

} // namespace Game
