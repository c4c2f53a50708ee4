// The terms-of-use consent boxes and the cash-event popups.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/CashEventOffers.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace CashEventOffers {

// Turns a popup's number into the item kind that FindComboCashItem compares. The new popup's
// number already is that kind, while the other popup's 7, 8 and 9 become 54, 55 and 56. So 8 gives
// 8 with newPopup set and 55 without it.
int ComboCategory(bool newPopup, int number) {
    if (newPopup) {
        return number;
    }
    switch (number) {
    case 7:
        return 54;
    case 8:
        return 55;
    case 9:
        return 56;
    default:
        return 0;
    }
}

// The first entry that matches both tab and kind decides the result: if its id is 0 the answer is
// null, and later matches are not tried. Null entries in the list are skipped.
const GPMDBCashItemTemplate* FindComboCashItem(int category) {
    constexpr uint32_t kRealMoneyPayment = 2;
    for (const GPMDBCashItemTemplate* item : GPMDBManager::GetInstance().GetCashItemTemplateList()) {
        if (item != nullptr && item->GetShopTab() == kRealMoneyPayment && item->GetKind() == category) {
            return item->GetID() != 0 ? item : nullptr;
        }
    }
    return nullptr;
}

} // namespace CashEventOffers

namespace {

using CashNodeRef = Engine::PointerTo<UINode>;
using CashText = std::basic_string<unsigned int>;

// Gives an empty reference while there is no scene, so callers test the result before searching
// under it.
CashNodeRef CashSceneRoot() {
    Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    return scene ? scene->GetUIRoot() : CashNodeRef();
}

// The OK button takes input only while both consent boxes are checked.
template <bool first> void TermsConsentBox(UIHandler&, const CashNodeRef& node, const CashText&) {
    CashNodeRef root = CashSceneRoot();
    if (root) {
        CashNodeRef ok = root->FindNearestNode("btn_terms_of_use_ok", false, nullptr);
        // The touched node is one box, so only the opposite one is looked up: chk_agree1 is bound
        // with first true and searches for chk_agree2.
        CashNodeRef other = root->FindNearestNode(first ? "chk_agree2" : "chk_agree1", false, nullptr);
        if (ok && other) {
            // Both flags are read on every touch, so unchecking either box disables the button
            // again.
            const bool both = node->HasFlag(UINode::kFlagChecked) && other->HasFlag(UINode::kFlagChecked);
            ok->SetFlag(UINode::kFlagDisabled, !both);
        }
    }
    Action::UpdateUIViewContents(false);
}

// Tries three ways to find an open popup: two by button name, one through an image's parent. They
// are independent, so a missing node skips only its own step.
void CashEventClose(UIHandler&, const CashNodeRef&, const CashText&) {
    GameManager& manager = GameManager::GetInstance();
    for (const char* name : {"cash_event_combo_buy", "cash_event_combo_buy_new"}) {
        CashNodeRef button = manager.FindUINode(name);
        if (button) {
            Action::CloseUIFile(button);
        }
    }
    CashNodeRef root = CashSceneRoot();
    CashNodeRef image = root ? root->FindNode("ImageView_23", true) : CashNodeRef();
    if (image) {
        CashNodeRef parent(image->GetParent());
        if (parent) {
            Action::CloseUIFile(parent);
        }
    }
}

// The offer number is part of the function, so the three buttons need no action text to tell them
// apart.
template <int offer> void ThreeTypeOffer(UIHandler&, const CashNodeRef&, const CashText&) {
    GameManager::GetInstance().BuyMonthPackage(offer);
}

// The offered item is looked up; what to start with it is not settled, so nothing is bought.
template <bool newPopup> void ComboBuy(UIHandler&, const CashNodeRef& node, const CashText&) {
    const int number = Engine::StringToInt(Engine::WStringToString(node->GetActionText()));
    CashEventOffers::FindComboCashItem(CashEventOffers::ComboCategory(newPopup, number));
}

} // namespace

// The template arguments must match the names beside them; with the two consent entries swapped,
// each box would look up itself instead of the other.
std::span<const NodeNameTrigger> TermsCashEventTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"chk_agree1", &TermsConsentBox<true>},
        {"chk_agree2", &TermsConsentBox<false>},
        {"cash_event_close", &CashEventClose},
        {"cash_event_combo_buy", &ComboBuy<false>},
        {"cash_event_combo_buy_new", &ComboBuy<true>},
        {"cash_event_three_type_1", &ThreeTypeOffer<1>},
        {"cash_event_three_type_2", &ThreeTypeOffer<2>},
        {"cash_event_three_type_3", &ThreeTypeOffer<3>},
    };
    return triggers;
}

} // namespace Game
