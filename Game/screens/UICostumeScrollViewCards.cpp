/*
 * Builds the strip's rows and fills the bonus panel beside it. BuildCards clears the old rows,
 * sorts the hero's costumes by rank, copies the layout's root node once per costume, and then
 * selects the worn costume and scrolls to the start. Costume id 0 stands for the basic look
 * throughout: it gets the first row and shows "+0" for each bonus. The item list and the owner's
 * children describe the same rows, so they are cleared and filled together.
 */
#include "Game/screens/UICostumeScrollView.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCCostumeList.h"
#include "Game/manager/GameManager.h"
#include "Game/shop/UICostumeCard.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <list>

namespace Game {

namespace {

constexpr int8_t kCostumeStripEndedFirst = 2;
constexpr int8_t kCostumeStripEndedLast = 3;

// Null for a null row, a row without the card node, or a node whose view is of another type, so
// callers need one test only.
UICostumeCard* CostumeStripCardOf(UINode* row) {
    const Engine::PointerTo<UINode> node =
        row != nullptr ? row->FindNode("costume_card", true) : Engine::PointerTo<UINode>();
    return node ? dynamic_cast<UICostumeCard*>(node->GetView().Get()) : nullptr;
}

} // namespace

int GetCostumeSortRank(uint32_t costumeId) {
    if (GCCostumeList::GetInstance().Contains(costumeId)) {
        return 1;
    }
    const GPMDBCostumeTemplate* costume = GPMDBManager::GetInstance().FindCostumeTemplate(costumeId);
    // A costume without a template counts as state 0 and so gets rank 1.
    const int8_t state = costume != nullptr ? costume->GetNewMark() : 0;
    return state >= kCostumeStripEndedFirst && state <= kCostumeStripEndedLast ? 2 : 1;
}

bool CompareCostumeSortRank(uint32_t a, uint32_t b) {
    // Strictly greater, as a list sort requires: equal ranks compare false both ways, and the
    // stable sort keeps them in the order they were fetched.
    return GetCostumeSortRank(a) > GetCostumeSortRank(b);
}

void UICostumeScrollView::BuildCards() {
    // The selection stays until the next pick: the worn costume's card takes it below, and a line without
    // costumes leaves it as it was.
    const UIFileReference* layout = m_itemTemplate.Get();
    UINode* owner = GetOwner().Get();
    if (layout == nullptr || !layout->GetRootNode() || owner == nullptr) {
        return;
    }
    owner->RemoveAllChildren();
    m_items.ResetIntern();

    std::list<uint32_t> costumes;
    GPMDBManager::GetInstance().GetCostumesOfHero(GameManager::GetInstance().GetCostumeShopHero(), &costumes);
    costumes.sort(CompareCostumeSortRank);
    // Done before the empty check, so a hero without costumes does not keep the previous hero's
    // bonuses on the panel.
    ShowCostumeStats(0);
    if (costumes.empty()) {
        return;
    }
    // Reversing the sorted list moves the ended costumes to the end. With 11 and 13 at rank 1 and
    // 12 at rank 2, the sort gives 12, 11, 13, and the strip becomes 0, 13, 11, 12.
    std::list<uint32_t> order(costumes.rbegin(), costumes.rend());
    order.push_front(0);
    for (uint32_t costumeId : order) {
        Engine::PointerTo<UINode> row = layout->GetRootNode().Copy();
        UICostumeCard* card = CostumeStripCardOf(row.Get());
        if (card == nullptr) {
            // A row without a card is neither added nor listed, so positions in m_items count real
            // cards only.
            continue;
        }
        // The card gets the shop held at this moment; a later SetCostumeShop does not by itself
        // reach rows already built.
        card->SetCostumeShop(m_costumeShop);
        card->SetCostumeID(costumeId);
        const int index = owner->AddChild(row, true);
        m_items.InsertTail(Engine::IndexTo<UINode>(row, index));
    }
    if (m_items.count > 0) {
        SelectWornCostume();
    }
    ScrollToStart();
}

void UICostumeScrollView::RefreshCards() {
    ShowCostumeStats(0);
    for (int i = m_items.head; i != 0; i = m_items.Next(i)) {
        if (UICostumeCard* card = CostumeStripCardOf(m_items.Item(i).Get())) {
            card->Refresh();
        }
    }
}

void UICostumeScrollView::ShowCostumeStats(uint32_t costumeId) {
    UINode* owner = GetOwner().Get();
    UINode* parent = owner != nullptr ? owner->GetParent().Get() : nullptr;
    const Engine::PointerTo<UINode> panel =
        parent != nullptr ? parent->FindNode("ImageView_244", true) : Engine::PointerTo<UINode>();
    if (!panel) {
        return;
    }
    const GPMDBCostumeTemplate* costume =
        costumeId != 0 ? GPMDBManager::GetInstance().FindCostumeTemplate(costumeId) : nullptr;
    int values[4] = {0, 0, 0, 0};
    if (costume != nullptr) {
        values[0] = costume->GetHPBonus();
        // The alternative value counts only when the main one is 0: 0 and 15 show 15, while 10 and
        // 15 show 10.
        values[1] = costume->GetAttackBonus() != 0 ? costume->GetAttackBonus() : costume->GetAttackBonusAlt();
        values[2] = costume->GetDefenceBonus();
        values[3] = static_cast<int>(costume->GetAttackSpeedBonus());
    }
    // Boxes, texts and values are matched by index, so all three must keep the order health,
    // attack, defence, speed.
    static const char* const kCostumeStatBoxes[4] = {"ImageView_234", "ImageView_235", "ImageView_236",
                                                     "ImageView_237"};
    static const char* const kCostumeStatTexts[4] = {"num_cos_hp", "num_cos_att", "num_cos_def",
                                                     "num_cos_spd"};
    for (int i = 0; i < 4; ++i) {
        const Engine::PointerTo<UINode> box = panel->FindNode(kCostumeStatBoxes[i], true);
        const Engine::PointerTo<UINode> text = box ? box->FindNode(kCostumeStatTexts[i], true) : box;
        if (text) {
            text->SetText(Engine::StringToU32String("+" + Engine::IntToString(values[i], 0)));
        }
    }
}

} // namespace Game
