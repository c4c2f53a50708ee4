#pragma once

#include "engine/core/PointerTo.h"
#include "engine/ui/UIContainerView.h"

#include <cstdint>

namespace Game {

class UINode;

// The gacha result screen: up to eleven drawn heroes, each card under a cover the player taps or drags
// off, or all opened at once. The heroes stay in the local user's gacha result slots; opening a card
// announces it and clears its slot. Once every card is open the open-all button gives way to the retry
// panel. Layout type name "Gacha View".
class UIViewGacha : public UIContainerView {
public:
    static constexpr const char* kLayoutTypeName = "Gacha View";
    static constexpr int kCardCount = 11;
    static constexpr uint32_t kOpenAllEffectUIId = 305;
    static constexpr uint32_t kCoverEffectUIId = 78;

    UIViewGacha();
    UIViewGacha(const UIViewGacha&) = default;
    UIViewGacha& operator=(const UIViewGacha&) = default;
    ~UIViewGacha() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeUnloaded() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    // Kind 1, no card picked, every node pointer released; the quest-popup flag stays.
    void ResetState();
    // Finds the nodes and lays the cards out for the results now in the user's slots.
    void SetupCards();
    // Announces and clears result slot i (0..10).
    void SettleCard(int32_t index);
    // With every slot settled and every cover hidden: the open-all button goes, the retry panel shows.
    void CheckAllOpened();
    // Every card face up and settled at once.
    void OpenAllCards();
    // The open-all effect layout, with the marks of the cards already open hidden.
    void PlayOpenAllEffect();

    int32_t GetSelectedCard() const { return m_selectedCard; }
    const Engine::PointerTo<UINode>& GetCard(int i) const { return m_cards[Clamped(i)]; }
    const Engine::PointerTo<UINode>& GetCover(int i) const { return m_covers[Clamped(i)]; }

    // Set while a draw runs: the view shows the pending quest-clear popup when it goes.
    uint8_t questPopupPending = 0;
    // 1 or 2, from the purchased cash item: it picks the start effect, the retry price and the notice.
    int32_t kind = 1;

private:
    static int Clamped(int i) { return i < 0 ? 0 : (i >= kCardCount ? kCardCount - 1 : i); }
    Engine::PointerTo<UINode> Find(const char* name) const;
    // Cover c back on card c, hidden; the slot settles and the panels follow.
    void RevealCard(int c, const Engine::Rectangle<float, true>& cardRect);

    Engine::PointerTo<UINode> m_background;
    Engine::PointerTo<UINode> m_openAll;
    Engine::PointerTo<UINode> m_retry;
    Engine::PointerTo<UINode> m_cards[kCardCount];
    Engine::PointerTo<UINode> m_covers[kCardCount];
    Engine::PointerTo<UINode> m_effects[kCardCount];
    int32_t m_selectedCard = -1;
};

} // namespace Game
