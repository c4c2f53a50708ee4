// The material list's rows: which heroes qualify under the list mode, and the card of each.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

// Hero-stage areas whose heroes the stand-in template does not replace.
constexpr uint32_t kEnchantStandInExcludedAreas[] = {10, 14, 20};
constexpr float kEnchantDimmed[4] = {0.4f, 0.4f, 0.4f, 1.0f};
constexpr float kEnchantPlain[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// An empty node is ignored, so callers can pass a lookup result unchecked. The flag means hidden,
// hence the negation.
void EnchantCardShow(const Engine::PointerTo<UINode>& node, bool shown) {
    if (UINode* object = node.Get()) {
        object->SetFlag(UINode::kFlagHidden, !shown);
    }
}

// Decides whether template kEnchantStandInHero may replace a copy of the base hero in mode 4. The
// base must be grade 6 or higher; a base without a stage record is then accepted, and one with a
// record is refused only for the listed areas. A grade 6 base from area 14 is refused, one from
// area 11 accepted.
bool StandInAllowedFor(const GCHero& base) {
    if (base.GetGrade() < 6) {
        return false;
    }
    const GPMDBStageMapTemplate* stage = GPMDBManager::GetInstance().FindStageMap(base.GetTemplateID());
    if (stage == nullptr) {
        return true;
    }
    for (uint32_t area : kEnchantStandInExcludedAreas) {
        if (stage->GetArea() == area) {
            return false;
        }
    }
    return true;
}

} // namespace

bool UIHeroCardEnchantVerticalScrollView::QualifiesAsMaterial(const GCHero& hero, const GCHero* base,
                                                              uint32_t mode) {
    // Modes outside 1 to 5 accept every hero, before the deck and base checks below. FillList
    // relies on the same range for its filtered flag, so change both together.
    if (mode == 0 || mode > 5) {
        return true;
    }
    // Common to modes 1 to 5: a hero in the deck, the base hero itself and the representative hero
    // cannot be used up. The base is compared by uid, the representative by pointer.
    if (GameManager::GetInstance().IsHeroInDeck(&hero, false) ||
        (base != nullptr && hero.GetUID() == base->GetUID()) || GetRepresentativeHero() == &hero) {
        return false;
    }
    const uint32_t id = hero.GetTemplateID();
    switch (mode) {
    case 1:
        return id != kEnchantStandInHero && id != kGradeSixStandInHero;
    case 2:
        // For a grade 4 base, a grade 4 hero at level 30 with enchant 5 passes; at level 29 or
        // with enchant 4 it does not.
        return base != nullptr && hero.GetLevel() >= 30 && hero.GetGrade() == base->GetGrade() &&
               hero.GetEnchant() >= 5;
    case 3: {
        if (base == nullptr) {
            return false;
        }
        // The upgrade record is looked up by the base's template and names the one template that
        // serves as material, so without a record no hero qualifies.
        const GPMDBHeroUpgradeTemplate* upgrade =
            GPMDBManager::GetInstance().FindHeroUpgradeRecord(base->GetTemplateID());
        return upgrade != nullptr && upgrade->GetMaterialTemplateID() == id;
    }
    case 4:
        return base != nullptr &&
               (id == base->GetTemplateID() || (id == kEnchantStandInHero && StandInAllowedFor(*base)));
    // Only mode 5 gets here, as the first check has let the modes outside 1 to 5 return.
    default:
        return base != nullptr && (hero.GetGrade() >= 6 || id == kGradeSixStandInHero) &&
               (hero.GetGrade() == base->GetGrade() || id == kGradeSixStandInHero);
    }
}

// Fills one card and sets what a tap on it does. The base hero and the current target are dimmed
// and checked, and their tap lifts the target; the other cards send their hero's uid as the action
// text. The card must not be empty, since it is used without a test.
void UIHeroCardEnchantVerticalScrollView::FillMaterialCard(const Engine::PointerTo<UINode>& card,
                                                           GCHero* hero, const GCHero* base,
                                                           const GCHero* target) {
    FillHeroCard(card, hero, false);
    if (UINode* button = card->FindNode("btn_card", true).Get()) {
        const Engine::PointerTo<UINode> check = card->FindNode("check", true);
        if (hero == base || hero == target) {
            card->SetColor(kEnchantDimmed, false);
            if (UINode* mark = check.Get()) {
                mark->SetColor(kEnchantPlain, false);
            }
            EnchantCardShow(check, true);
            button->SetActionName("Set enchant target lift");
            button->SetActionText(UINode::UIString());
        } else {
            // Colour, check mark and action are set in both branches because the card may come
            // from a reused row that showed another hero.
            card->SetColor(kEnchantPlain, false);
            EnchantCardShow(check, false);
            button->SetActionName("Set enchant target.");
            button->SetActionText(
                Engine::StringToU32String(Engine::Int64ToString(static_cast<long long>(hero->GetUID()), 0)));
        }
    }
    if (const Engine::PointerTo<UINode> party = card->FindNode("card_hero_party", true)) {
        EnchantCardShow(party, false);
        EnchantCardShow(party, GameManager::GetInstance().IsHeroInDeck(hero, false));
    }
}

// Rebuilds the rows in a fixed order: take the old rows aside, drop a target the player no longer
// owns, count the qualifying heroes to get the number of rows, then deal the heroes out card by
// card. Counting and dealing must apply the same test, or rows and cards would not match. Without
// an owner node nothing is touched.
void UIHeroCardEnchantVerticalScrollView::FillList() {
    UINode* own = GetOwner().Get();
    if (own == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    own->RemoveAllChildren();
    ItemList previous;
    // After the swap m_items is empty and ready for the new rows, while previous holds the old
    // ones for AppendFillRow to take over.
    previous.Swap(m_items);

    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GameManager& manager = GameManager::GetInstance();
    const int heroCount = user != nullptr ? user->GetHeroCount() : 0;
    const GCHero* base = GetBaseHero();

    // A target that left the player's heroes is dropped.
    if (GCHero* selected = GetSelectedHero()) {
        bool listed = false;
        // Without a user heroCount is 0, so the loop finds nothing and the selected target is
        // dropped.
        for (int i = 0; i < heroCount && !listed; ++i) {
            listed = user->GetHero(i) == selected;
        }
        // Runs only for an unlisted hero and clears each entry that holds its uid, so a hero
        // entered twice goes completely.
        for (int i = 0; !listed && i < kEnchantTargetCount; ++i) {
            if (m_enchantTargets[i] == selected->GetUID()) {
                m_enchantTargets[i] = 0;
            }
        }
    }
    // Read again after the drop: it may now be the hero of a lower entry, or null.
    const GCHero* target = GetSelectedHero();
    manager.SetEnchantExtraLayer(base != nullptr && base->GetEnchant() == 5);

    const uint32_t mode = manager.GetHeroGrowthMode();
    const bool filtered = mode >= 1 && mode <= 5;
    int count = heroCount;
    if (filtered) {
        count = 0;
        for (int i = 0; i < heroCount; ++i) {
            const GCHero* hero = user->GetHero(i);
            count += hero != nullptr && QualifiesAsMaterial(*hero, base, mode) ? 1 : 0;
        }
        if (mode == 1 && !manager.GetTutorial().IsStep(10, 3)) {
            user->ClearHeroFlags();
        }
    }
    const int perRow = GetCardsPerRow();
    // Rounds up, so a part-filled row still counts: 7 heroes at 3 a row give (7 + 2) / 3 = 3 rows,
    // and 0 heroes give none.
    const int rows = (count + perRow - 1) / perRow;

    // As in the hero list: previous rows are taken over while fewer cards than their count are filled.
    int reuse = previous.head;
    int index = 0;
    int filled = 0;
    for (int r = 0; r < rows; ++r) {
        const Engine::PointerTo<UINode> row =
            AppendFillRow(previous, reuse, own, filled < static_cast<int>(previous.count));
        if (!row) {
            break;
        }
        for (int c = 0; c < perRow; ++c) {
            // Card nodes are numbered from 1, so column 0 is card_1. A row without that node skips
            // the column and uses up no hero, because index has not moved yet.
            const Engine::PointerTo<UINode> card = row->FindNode("card_" + std::to_string(c + 1), true);
            if (!card) {
                continue;
            }
            GCHero* hero = nullptr;
            // index runs on across cards and rows, so each hero is dealt at most once. The search
            // stops on a match without stepping over it; the increment further down does that.
            while (index < heroCount) {
                GCHero* candidate = user->GetHero(index);
                if (candidate != nullptr && (!filtered || QualifiesAsMaterial(*candidate, base, mode))) {
                    hero = candidate;
                    break;
                }
                ++index;
            }
            if (hero == nullptr) {
                // Cards left over at the end are hidden: 7 heroes in 3 rows leave the last two
                // cards of the third row without one.
                EnchantCardShow(card, false);
                continue;
            }
            ++index;
            FillMaterialCard(card, hero, base, target);
            ++filled;
        }
    }
    FinishFill(rows);
}

} // namespace Game
