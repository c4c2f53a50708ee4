#pragma once

#include "Game/screens/UIHeroIcon.h"

#include <cstdint>

namespace Game {

// One slot of a hero deck on the deck screens. The node's name gives the deck and the slot; the icon shows
// the slot's hero (a fallen one tinted) or the slot number, opens a hero's detail on a tap, and asks the
// server to put the list's selected or the dragged hero into the slot. The icon changes only when the
// server's answer refreshes it.
class UIHeroDeckIcon : public UIHeroIcon {
public:
    static constexpr const char* kLayoutTypeName = "Hero Deck Icon";
    static constexpr uint32_t kDeckNormal = 0;
    static constexpr uint32_t kDeckRaid1 = 1;
    static constexpr uint32_t kDeckRaid2 = 2;
    static constexpr uint32_t kDeckArena = 4;
    static constexpr const char* kClickSound = "snd/ui_click_simple_01.wav";

    UIHeroDeckIcon() = default;
    UIHeroDeckIcon(const UIHeroDeckIcon&) = default;
    UIHeroDeckIcon& operator=(const UIHeroDeckIcon&) = default;
    ~UIHeroDeckIcon() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    // True only after it asked for a same-line replacement.
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    // Redraws the icon from the deck as it stands.
    void Refresh();

    // The (deck mode, slot) a node name stands for; false, both untouched, for any other name.
    static bool ParseSlotName(const std::string& name, uint32_t& deckMode, uint32_t& slot);
    // The local user's deck index of a deck mode (the normal deck is the current one); -1 for none.
    static int DeckIndexOf(uint32_t deckMode);

    uint32_t GetSlot() const { return slot; }
    uint32_t GetDeckMode() const { return deckMode; }

    uint32_t slot = 0;
    uint32_t deckMode = 0;
};

} // namespace Game
