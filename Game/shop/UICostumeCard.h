#pragma once

#include "engine/core/WeakPointerTo.h"
#include "engine/ui/UIView.h"

#include <cstdint>

namespace Game {

class UICostumeShop;

// One costume card in a row of the costume strip: the costume it stands for (0: the line's basic look) and
// the shop that owns the strip. Layout type name "Costume Card".
class UICostumeCard : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Costume Card";

    UICostumeCard() = default;
    UICostumeCard(const UICostumeCard&) = default;
    UICostumeCard& operator=(const UICostumeCard&) = default;
    ~UICostumeCard() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    void SetCostumeShop(const Engine::WeakPointerTo<UICostumeShop>& shop) { m_costumeShop = shop; }
    const Engine::WeakPointerTo<UICostumeShop>& GetCostumeShop() const { return m_costumeShop; }
    // Stores the id and fills the card.
    void SetCostumeID(uint32_t costumeId);
    uint32_t GetCostumeID() const { return m_costumeId; }
    // Fills the card from its costume id: its name in "txt_costume_name" ("costume_base" for the basic look).
    void Refresh();
    // Shows or hides the card's "card_select_1" highlight.
    void SetSelected(bool selected);

private:
    Engine::WeakPointerTo<UICostumeShop> m_costumeShop;
    uint32_t m_costumeId = 0;
};

} // namespace Game
