/*
 * Shows one costume of the shop on a card and turns a tap on the selected card into the next step.
 * SetCostumeID runs Refresh, which draws picture, price, name and state from the costume template,
 * the owned costumes and the shop's selected hero. OnMouseInput recognises a tap, and
 * ActOnSelectedTap then changes the hero's costume, reports an ended sale or opens a purchase
 * popup. The popup's button reaches OnTriggerAction through a plain pointer, so the card must
 * detach from it before it dies. Costume id 0 is the basic look.
 */
#include "Game/shop/UICostumeCard.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCCostumeList.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/shop/UICostumeShop.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace Game {

namespace {
namespace CostumeCardParts {

namespace Views = ManagerViews;

constexpr const char* kCostumeCardSheet = "ux/img_costumeicon/ux_icon_costume_";
constexpr int kCostumeCardSheetDigits = 4;
// The basic look's picture number.
constexpr int kCostumeCardBasePicture = 1000;
// The put-on and take-off requests share this anti-repeat slot and window.
constexpr uint32_t kCostumeCardGuardSlot = 0;
constexpr uint32_t kCostumeCardGuardSeconds = 1;
constexpr int kCostumeCardEndedSaleError = 2;

// The position in this list and the next is the state number from GetState, so the entries and the
// kState constants must change together.
constexpr const char* kCostumeCardLabels[6] = {"label_equip",    "label_limit", "label_new",
                                               "label_sell_end", "empty",       "empty"};
constexpr const char* kCostumeCardImages[6] = {"img_equip_costume",    "img_cos_event",    "empty",
                                               "img_cant_buy_costume", "img_have_costume", "empty"};

// Shared by GetState and ActOnSelectedTap, so a card labelled as ended is also the one that
// refuses the purchase.
bool CostumeCardSaleEnded(int8_t saleType) {
    return saleType == 2 || saleType == 3;
}

// Hides each named node, then shows the one of the state.
void CostumeCardShowOneOf(UINode* card, const char* const (&names)[6], int state) {
    // Hiding and showing take two passes because a name may occur twice in a list. In a single
    // pass with state 4, the second "empty" would hide the node the first had just shown.
    Engine::PointerTo<UINode> found[6];
    for (int i = 0; i < 6; ++i) {
        found[i] = card->FindNode(names[i], true);
        Views::Show(found[i], false);
    }
    // Any state outside 0 to 5, such as the -1 from ShowStateImages, leaves all the named nodes
    // hidden.
    if (state >= 0 && state < 6) {
        Views::Show(found[state], true);
    }
}

void CostumeCardSetNumber(const Engine::PointerTo<UINode>& group, const char* name, uint32_t value) {
    if (UITextbox* text = Views::ViewOf<UITextbox>(Views::Find(group, name))) {
        text->SetNumber(static_cast<int>(value));
    }
}

} // namespace CostumeCardParts
} // namespace

UICostumeCard::~UICostumeCard() {
    ReleaseBuyButton();
}

const char* UICostumeCard::GetTypeName() const {
    return "UICostumeCard";
}

Engine::WeakPointerTo<UIView> UICostumeCard::GetWeakPointer() {
    return Engine::WeakPointerTo<UICostumeCard>(this);
}

// OnCopied runs on the finished copy, not on this card; a failed raw copy is passed on as null.
Engine::PointerTo<UIView> UICostumeCard::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UICostumeCard::CopyRaw() const {
    return Engine::PointerTo<UICostumeCard>(const_cast<UICostumeCard*>(this)).CopyRaw();
}

// A reset card stands for the basic look, since its id is 0, and a press begun before the reset
// can no longer end as a tap.
void UICostumeCard::Reset() {
    m_costumeId = 0;
    m_tapArmed = false;
    m_tapBudget = 0;
    UIView::Reset();
}

// The card does not fill itself: it hands the manager a weak pointer and waits for the content.
// The name test keeps a derived type with its own type name from asking as a plain costume card.
void UICostumeCard::RequestContent(bool afterLoad) {
    if (std::strcmp(GetTypeName(), "UICostumeCard") == 0) {
        GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), afterLoad);
    }
}

void UICostumeCard::OnUINodeLoaded() {
    RequestContent(true);
}

void UICostumeCard::UpdateContent() {
    RequestContent(false);
}

void UICostumeCard::ReleaseBuyButton() {
    // The button keeps a plain handler pointer: it must not outlive the card.
    if (UINode* button = m_buyButton.Get()) {
        // The handler is cleared only while it is still this card; one that something else has set
        // since then stays.
        if (button->GetEventHandler() == static_cast<UIEventHandler*>(this)) {
            button->SetEventHandler(nullptr);
        }
    }
    // Forgetting the button makes a second call harmless, so both the destructor and
    // FillPurchasePopup may call this freely.
    m_buyButton = Engine::WeakPointerTo<UINode>();
}

void UICostumeCard::SetCostumeID(uint32_t costumeId) {
    m_costumeId = costumeId;
    Refresh();
}

// The card passes true to make the picture visible; the popup passes false and leaves the node's
// visibility as the layout has it. A node without an icon view is left alone.
void UICostumeCard::SetupPicture(const Engine::PointerTo<UINode>& node, bool show) {
    UIIcon* icon = CostumeCardParts::Views::ViewOf<UIIcon>(node);
    if (icon == nullptr) {
        return;
    }
    if (show) {
        CostumeCardParts::Views::Show(node, true);
    }
    const GPMDBCostumeTemplate* costume = GPMDBManager::GetInstance().FindCostumeTemplate(m_costumeId);
    // Both the basic look and an id without a template fall back to picture 1000.
    const int picture = m_costumeId == 0 || costume == nullptr ? CostumeCardParts::kCostumeCardBasePicture
                                                               : costume->GetCostumeIconID();
    icon->SetIconSheet(CostumeCardParts::kCostumeCardSheet, 1, 1);
    icon->SetSheetNumberDigits(CostumeCardParts::kCostumeCardSheetDigits);
    icon->SetIcon(picture);
}

void UICostumeCard::Refresh() {
    namespace Views = CostumeCardParts::Views;
    const GPMDBCostumeTemplate* costume = GPMDBManager::GetInstance().FindCostumeTemplate(m_costumeId);
    UINode* owner = GetOwner().Get();
    // The basic look needs no template, any other id does. Past this check the template is
    // non-null whenever the id is not 0, which the name lookup below relies on.
    if ((costume == nullptr && m_costumeId != 0) || owner == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> card(GetOwner());
    SetupPicture(Views::Find(card, "img_costume"), true);
    // A price is drawn only for a costume that can still be bought, so neither for the basic look
    // nor for an owned one.
    if (m_costumeId != 0 && !GCCostumeList::GetInstance().Contains(m_costumeId)) {
        ShowCost(card);
    }
    if (const Engine::PointerTo<UINode> name = Views::Find(card, "txt_costume_name")) {
        name->SetText(m_costumeId == 0 ? Views::UIText("costume_base")
                                       : Engine::UTF8ToU32String(costume->GetName()));
    }
    const int state = GetState(costume);
    ShowStateLabels(state);
    ShowStateImages(state);
}

// Serves the card and the purchase popup alike, as both use the same node names under their own
// root. Prices of 300 rubies and 50 topaz show "cost_ruby_topaz" with both numbers; 300 and 0 show
// "cost_ruby" alone.
void UICostumeCard::ShowCost(const Engine::PointerTo<UINode>& root) {
    namespace Views = CostumeCardParts::Views;
    const Engine::PointerTo<UINode> both = Views::Find(root, "cost_ruby_topaz");
    const Engine::PointerTo<UINode> ruby = Views::Find(root, "cost_ruby");
    const Engine::PointerTo<UINode> topaz = Views::Find(root, "cost_topaz");
    Views::Show(both, false);
    Views::Show(ruby, false);
    Views::Show(topaz, false);
    const GPMDBCostumeTemplate* costume = GPMDBManager::GetInstance().FindCostumeTemplate(m_costumeId);
    const uint32_t rubyPrice = costume != nullptr ? costume->GetPrice() : 0;
    const uint32_t topazPrice = costume != nullptr ? costume->GetTopazPrice() : 0;
    const Engine::PointerTo<UINode>& group = rubyPrice != 0 && topazPrice != 0 ? both
                                             : rubyPrice != 0                  ? ruby
                                                                               : topaz;
    Views::Show(group, true);
    // The number is looked up inside the chosen group, not from the root, because the single and
    // the combined group use the same text names.
    if (rubyPrice != 0) {
        CostumeCardParts::CostumeCardSetNumber(group, "txt_costume_cost_ruby", rubyPrice);
    }
    if (topazPrice != 0) {
        CostumeCardParts::CostumeCardSetNumber(group, "txt_costume_cost_topaz", topazPrice);
    }
}

// The order of the tests decides the state: a worn costume is normally owned too and must be
// caught first, and an owned one keeps its owned state even after its sale has ended. Without a
// shop or a selected hero no card counts as worn.
int UICostumeCard::GetState(const GPMDBCostumeTemplate* costume) {
    const Engine::PointerTo<UICostumeShop> shop(m_costumeShop);
    const GCHero* hero = shop ? shop->GetSelectedHero() : nullptr;
    if (hero != nullptr && hero->GetCostumeID() == m_costumeId) {
        return kStateWorn;
    }
    if (m_costumeId == 0) {
        return kStateOther;
    }
    if (GCCostumeList::GetInstance().Contains(m_costumeId)) {
        return kStateOwned;
    }
    // Sale type 1 is new, 2 and 3 are ended, 4 and 5 are limited; any other value, or a missing
    // template, gives kStateOther.
    const int8_t saleType = costume != nullptr ? costume->GetNewMark() : 0;
    if (saleType == 4 || saleType == 5) {
        return kStateLimited;
    }
    if (saleType == 1) {
        return kStateNew;
    }
    return CostumeCardParts::CostumeCardSaleEnded(saleType) ? kStateSaleEnded : kStateOther;
}

void UICostumeCard::ShowStateLabels(int state) {
    if (UINode* card = GetOwner().Get()) {
        CostumeCardParts::CostumeCardShowOneOf(card, CostumeCardParts::kCostumeCardLabels, state);
    }
}

void UICostumeCard::ShowStateImages(int state) {
    UINode* card = GetOwner().Get();
    if (card == nullptr) {
        return;
    }
    // The basic look is never looked up among the owned costumes, so when the hero wears something
    // else its state is kStateOther. It is still available to everyone, so all six images are
    // hidden and the "have" image is shown instead.
    const bool bareBase = m_costumeId == 0 && state == kStateOther;
    CostumeCardParts::CostumeCardShowOneOf(card, CostumeCardParts::kCostumeCardImages, bareBase ? -1 : state);
    if (bareBase) {
        CostumeCardParts::Views::Show(card->FindNode("img_have_costume", true), true);
        return;
    }
    if (state == kStateLimited) {
        const GPMDBCostumeTemplate* costume = GPMDBManager::GetInstance().FindCostumeTemplate(m_costumeId);
        const Engine::PointerTo<UINode> image = card->FindNode("img_cos_event", true);
        if (UIView* view = image ? image->GetView().Get() : nullptr; view != nullptr && costume != nullptr) {
            // The template's number names the cut of the event picture: 12 selects the cut "12".
            view->SetCutName(std::to_string(costume->GetValue111()).c_str());
        }
    }
}

// The highlight's hidden flag is itself the record of the selection: OnMouseInput reads it back to
// decide whether a tap acts.
void UICostumeCard::SetSelected(bool selected) {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    if (const Engine::PointerTo<UINode> highlight = owner->FindNode("card_select_1", true)) {
        highlight->SetFlag(UINode::kFlagHidden, !selected);
    }
}

bool UICostumeCard::OnMouseInput(const GameMouseInput& input, bool /*childHandled*/) {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return false;
    }
    // Holds the node until the method returns, since a tap can open popups and send requests while
    // the card is still in use.
    Engine::PointerTo<UINode> hold(GetOwner());
    if (input.began != 0 && input.button == 0 &&
        owner->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
        m_tapArmed = true;
        m_tapBudget = kTapBudget;
    }
    // Movement is summed as absolute distance, so going back and forth uses up the budget too.
    // With a budget of 10, moves of 6 and 4 still leave a tap and one more step cancels it, which
    // keeps scrolling from acting on cards.
    if (input.moved != 0) {
        m_tapBudget -= std::abs(input.deltaX) + std::abs(input.deltaY);
        if (m_tapBudget < 0) {
            m_tapArmed = false;
        }
    }
    if (m_tapArmed && input.ended != 0 && input.button == 0) {
        m_tapArmed = false;
        const Engine::PointerTo<UINode> highlight = owner->FindNode("card_select_1", true);
        // A tap acts only while the highlight is showing; on an unselected card it does nothing
        // here.
        if (highlight && !highlight->HasFlag(UINode::kFlagHidden)) {
            ActOnSelectedTap();
        }
    }
    // False on every path, so the result does not tell whether a tap acted.
    return false;
}

void UICostumeCard::ActOnSelectedTap() {
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UICostumeShop> shop(m_costumeShop);
    GCHero* hero = shop ? shop->GetSelectedHero() : nullptr;
    if (m_costumeId == 0) {
        // Tapping the basic look takes the worn costume off: request 3153 carries that costume and
        // 0 in place of the hero's id. The repeat guard is asked last, so only when a request
        // would really go out.
        if (hero != nullptr && hero->GetCostumeID() >= 1 &&
            manager.IsRequestAllowed(CostumeCardParts::kCostumeCardGuardSlot,
                                     CostumeCardParts::kCostumeCardGuardSeconds)) {
            GameNetClient::GetInstance().SendRequest3153(hero->GetCostumeID(), 0);
        }
        return;
    }
    if (GCCostumeList::GetInstance().Contains(m_costumeId)) {
        // An owned costume goes to the selected hero by UID; if the hero already wears it, nothing
        // is sent.
        if (hero != nullptr && hero->GetCostumeID() != m_costumeId &&
            manager.IsRequestAllowed(CostumeCardParts::kCostumeCardGuardSlot,
                                     CostumeCardParts::kCostumeCardGuardSeconds)) {
            GameNetClient::GetInstance().SendRequest3153(m_costumeId, hero->GetUID());
        }
        return;
    }
    const GPMDBCostumeTemplate* costume = GPMDBManager::GetInstance().FindCostumeTemplate(m_costumeId);
    if (costume == nullptr) {
        return;
    }
    // Tested before the balance, so an ended sale is reported even to a user who could not pay.
    if (CostumeCardParts::CostumeCardSaleEnded(costume->GetNewMark())) {
        manager.ShowBuyItemError(CostumeCardParts::kCostumeCardEndedSaleError, 0);
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const GPInventory* wallet = user != nullptr ? user->GetInventory() : nullptr;
    const uint32_t rubies = static_cast<uint32_t>(GetRuby());
    const uint32_t topaz = wallet != nullptr ? wallet->GetTopazCount() : 0;
    // Rubies are tested first: a user short of both sees the ruby popup. A price of 0 never counts
    // as short, because the amounts are unsigned.
    const uint32_t popup = rubies < costume->GetPrice()       ? kRubyShortPopup
                           : topaz < costume->GetTopazPrice() ? kTopazShortPopup
                                                              : kBuyPopup;
    // Whichever popup was chosen is filled the same way; the name and the buy button are set only
    // where the layout has those nodes.
    FillPurchasePopup(Action::OpenUIFileById(popup, false));
}

void UICostumeCard::FillPurchasePopup(const Engine::PointerTo<UINode>& root) {
    namespace Views = CostumeCardParts::Views;
    if (!root) {
        return;
    }
    if (const Engine::PointerTo<UINode> name = Views::Find(root, "txt_costume_name_buy")) {
        const GPMDBCostumeTemplate* costume = GPMDBManager::GetInstance().FindCostumeTemplate(m_costumeId);
        name->SetText(Engine::UTF8ToU32String(costume != nullptr ? costume->GetName() : ""));
    }
    SetupPicture(Views::Find(root, "img_costume_buy"), false);
    ShowCost(root);
    if (const Engine::PointerTo<UINode> button = Views::Find(root, "Button_Buy")) {
        // The button of an earlier popup is released before the new one is taken, because
        // m_buyButton remembers only one and the destructor could not detach the other.
        ReleaseBuyButton();
        button->SetEventHandler(this);
        m_buyButton = button;
    }
}

// Answers true only for the buy action, whether or not a request was sent.
bool UICostumeCard::OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                                    const std::basic_string<unsigned int>& /*text*/) {
    const bool buy = action == "Buy costume.";
    if (buy) {
        const Engine::PointerTo<UIView> view = GameManager::GetInstance().FindUIView("Costume Shop");
        if (const auto* shop = dynamic_cast<const UICostumeShop*>(view.Get())) {
            // The purchase follows the shop's current selection, not this card's own id, so the
            // shop must still have the costume selected when the button is pressed.
            const uint32_t costumeId = shop->GetSelectedCostumeID();
            // Without a selection there is nothing to buy.
            if (costumeId != 0 && costumeId != UICostumeShop::kNoCostume) {
                SendRequest2203ById(costumeId);
            }
        }
    }
    // Runs for every action, so any other button of the popup simply closes it.
    Action::CloseUIFile(Engine::PointerTo<UINode>(node));
    return buy;
}

} // namespace Game
