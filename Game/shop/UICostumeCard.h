#pragma once

#include "engine/core/WeakPointerTo.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIView.h"

#include <cstdint>
#include <string>

class GPMDBCostumeTemplate;

namespace Game {

class UICostumeShop;

// One costume of the costume shop's strip: its picture, name, price and a label and image for its state
// with the shop's selected hero. A tap on the selected card acts: the basic look (id 0) takes the hero's
// costume off, an owned costume puts it on, any other opens the purchase popup, whose buy button the card
// then handles. Layout type name "Costume Card".
class UICostumeCard : public UIView, public UIEventHandler {
public:
    static constexpr const char* kLayoutTypeName = "Costume Card";
    // Card states: worn by the selected hero, limited sale, new, sale ended, owned, none of these.
    enum State : int {
        kStateWorn = 0,
        kStateLimited = 1,
        kStateNew = 2,
        kStateSaleEnded = 3,
        kStateOwned = 4,
        kStateOther = 5,
    };
    // Popups of the purchase: rubies short, topaz short, enough of both.
    static constexpr uint32_t kRubyShortPopup = 28;
    static constexpr uint32_t kTopazShortPopup = 558;
    static constexpr uint32_t kBuyPopup = 29;
    static constexpr int32_t kTapBudget = 20;

    UICostumeCard() = default;
    UICostumeCard(const UICostumeCard&) = default;
    UICostumeCard& operator=(const UICostumeCard&) = default;
    ~UICostumeCard() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    bool OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                         const std::basic_string<unsigned int>& text) override;

    void SetCostumeShop(const Engine::WeakPointerTo<UICostumeShop>& shop) { m_costumeShop = shop; }
    const Engine::WeakPointerTo<UICostumeShop>& GetCostumeShop() const { return m_costumeShop; }
    // Stores the id and redraws the card.
    void SetCostumeID(uint32_t costumeId);
    uint32_t GetCostumeID() const { return m_costumeId; }
    // Redraws the card from the ownership list, the selected hero and the master data.
    void Refresh();
    // Shows or hides the card's "card_select_1" highlight.
    void SetSelected(bool selected);

    // The card's state for the shop's selected hero; `costume` is the card's template (null for none).
    int GetState(const GPMDBCostumeTemplate* costume);
    // Shows the price group that fits the costume under `root`, with its numbers.
    void ShowCost(const Engine::PointerTo<UINode>& root);
    void ShowStateLabels(int state);
    void ShowStateImages(int state);
    void FillPurchasePopup(const Engine::PointerTo<UINode>& root);

private:
    void RequestContent(bool afterLoad);
    // The picture of the costume in an icon node; the node shows it only when `show` is set.
    void SetupPicture(const Engine::PointerTo<UINode>& node, bool show);
    // The tap on an already selected card.
    void ActOnSelectedTap();
    void ReleaseBuyButton();

    Engine::WeakPointerTo<UICostumeShop> m_costumeShop;
    // The purchase popup's buy button while the card is its handler.
    Engine::WeakPointerTo<UINode> m_buyButton;
    uint32_t m_costumeId = 0;
    bool m_tapArmed = false;
    int32_t m_tapBudget = 0;
};

} // namespace Game
