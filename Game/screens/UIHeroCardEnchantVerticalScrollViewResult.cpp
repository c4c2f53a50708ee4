// The enchant result view: the base hero's new level and gauge, each material's outcome, the gold spent and
// given back.
#include "Game/data/records/GCHero.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <string>
#include <vector>

namespace Game {

namespace {

namespace ResultViews = ManagerViews;

constexpr float kEnchantResultDimmed[4] = {0.4f, 0.4f, 0.4f, 1.0f};
// The hero-change kind of a hero the enchant consumed.
constexpr uint32_t kEnchantResultRemovedKind = 2;

void ResultText(const Engine::PointerTo<UINode>& node, const std::string& text) {
    ResultViews::SetTextAscii(node, text);
}

void ResultHide(const Engine::PointerTo<UINode>& node) {
    ResultViews::Show(node, false);
}

// Formats whole percent: 25 becomes "( +25% )".
std::string ResultGauge(long long percent) {
    return "( +" + std::to_string(percent) + "% )";
}

// Does nothing when the node is missing or its view is not a UIHeroCard.
void ResultCardUid(const Engine::PointerTo<UINode>& card, int64_t uid) {
    if (auto* view = ResultViews::ViewOf<UIHeroCard>(card)) {
        view->SetHeroUID(uid);
    }
}

} // namespace

// Replays the stored answer over the state from before the enchant. The base hero already carries
// its new level and gauge, which are shown as they are; the steps in between are rebuilt by
// starting from the operation snapshot and applying the results in entry order. SetEnchantResult
// must therefore have run first, and the snapshot must belong to the same enchant.
void UIHeroCardEnchantVerticalScrollView::FillEnchantResult(const Engine::PointerTo<UINode>& root) {
    if (!root) {
        return;
    }
    const GCHero* base = GetBaseHero();
    const GameManager::OperationSnapshot& before = GameManager::GetInstance().GetOperationSnapshot();
    auto find = [&root](const std::string& name) { return root->FindNode(name, true); };

    ResultCardUid(find("result_base_hero"), base != nullptr ? static_cast<int64_t>(base->GetUID()) : 0);
    if (base != nullptr) {
        ResultText(find("txt_enchant"), "+" + std::to_string(base->GetEnchant()));
        // Points are kept in hundredths of a percent here and cut to whole percent: 2550 shows as
        // 25.
        ResultText(find("txt_enchant_point"), ResultGauge(base->GetEnchantPoint() / 100));
    }

    // level and gauge carry over from one material to the next, so the order of the loop decides
    // what each one shows.
    int level = before.enchant;
    long long gauge = before.enchantPoint / 100;
    long long spent = 0;
    for (int n = 0; n < kEnchantTargetCount; ++n) {
        const std::string index = std::to_string(n);
        const Engine::PointerTo<UINode> card = find("result_material_" + index);
        const Engine::PointerTo<UINode> gold = find("txt_gold_" + index);
        const Engine::PointerTo<UINode> success = find("enchant_success_" + index);
        const Engine::PointerTo<UINode> failPoint = find("enchant_fail_point_" + index);
        const Engine::PointerTo<UINode> returned = find("return_hero_" + index);
        const GPPacketDataEnchantHero* result = GetEnchantResult(n);
        if (result == nullptr) {
            // An entry without a result hides all its nodes, so nothing from an earlier fill of
            // the same view stays visible.
            for (const Engine::PointerTo<UINode>* node : {&card, &gold, &success, &failPoint, &returned}) {
                ResultHide(*node);
            }
            continue;
        }
        ResultViews::Show(card, true);
        ResultCardUid(card, static_cast<int64_t>(result->GetHeroUID()));
        // Flag 0 shows the hero as returned: no gold and no outcome, and level and gauge stay
        // unchanged.
        if (result->GetFlag() == 0) {
            if (card) {
                card->SetColor(kEnchantResultDimmed, false);
            }
            ResultHide(gold);
            ResultHide(success);
            ResultHide(failPoint);
            ResultViews::Show(returned, true);
        } else {
            ResultViews::Show(gold, true);
            ResultText(gold, std::to_string(result->GetValue()));
            if (!result->IsEnchantUp()) {
                if (card) {
                    card->SetColor(kEnchantResultDimmed, false);
                }
                // Failed tries pile up: from a gauge of 10, failures worth 5 and 8 show 15 and
                // then 23.
                gauge += result->GetEnchantPoint();
                ResultViews::Show(failPoint, true);
                ResultText(failPoint, ResultGauge(gauge));
                ResultHide(success);
                ResultHide(returned);
            } else {
                // Each raise shows the level it left and the one it reached.
                ResultViews::Show(success, true);
                if (success) {
                    ResultText(success->FindNode("pre_enchant", true), "+" + std::to_string(level));
                    ResultText(success->FindNode("next_enchant", true), "+" + std::to_string(level + 1));
                }
                // Starting at level 2, a first raise shows +2 and +3, and a second one +3 and +4.
                ++level;
                ResultHide(failPoint);
                ResultHide(returned);
                // A raise empties the gauge, so a failure after it counts up from 0 again.
                gauge = 0;
            }
        }
        // Reached for each entry that has a result, whatever its flag; empty entries have left
        // through continue.
        spent += result->GetValue();
    }
    ResultText(find("txt_total_gold"), std::to_string(spent));
    // The refund is the price worked out beforehand less the gold spent: 5000 priced and 3000
    // spent gives 2000. m_enchantGold must still hold the sum for these same materials, so
    // CalculateEnchantGold must not run for another choice in between.
    ResultText(find("txt_return_gold"), std::to_string(static_cast<long long>(m_enchantGold) - spent));

    // Consumed heroes the answer's handler has not removed yet go now; only removals are applied again,
    // since any other kind would add or change a hero a second time.
    std::vector<uint8_t> removals;
    const uint32_t count = m_removedHeroCount;
    for (uint32_t i = 0; i < count; ++i) {
        // Null for an entry that never received a record, so a count larger than the number of
        // filled entries does no harm.
        const GPPacketDataHero* record = GetRemovedHeroRecord(static_cast<int>(i));
        if (record != nullptr && record->GetValue() == kEnchantResultRemovedKind) {
            // Records are laid end to end as raw bytes of kSize each, which is why the division
            // below gives back their number. With no removals the call gets a count of 0 and an
            // empty buffer.
            removals.insert(removals.end(), record->GetBytes(), record->GetBytes() + GPPacketDataHero::kSize);
        }
    }
    GCPacketParser::ApplyHeroChanges(static_cast<int>(removals.size() / GPPacketDataHero::kSize), removals);
}

} // namespace Game
