// The item enchant popup: the item, the chosen material and the predicted state after feeding it.
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/UIEnchantItemScrollView.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UITextbox.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

using ManagerViews::NodeRef;

// A predicted level that reaches this value swaps the after gauge for the separate full bar.
constexpr int kEnchantMaxLevel = 5;
constexpr int kAccessoryItemType = 4;

// A counter set at once: a textbox stops any count it runs; another node just shows the number.
void SetEnchantCounterNow(const NodeRef& node, int value) {
    if (UITextbox* box = ManagerViews::ViewOf<UITextbox>(node)) {
        box->SetNumber(value);
    } else {
        ManagerViews::SetTextAscii(node, std::to_string(value));
    }
}

void SetEnchantGaugeNow(const NodeRef& node, float value) {
    if (UIBarGauge* gauge = ManagerViews::ViewOf<UIBarGauge>(node)) {
        gauge->SetValue(value);
    }
}

float EnchantClamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Cuts instead of rounding, so 0.999 gives 99 and 100 appears only once the fraction reaches 1.
int EnchantPercent(float fraction) {
    return static_cast<int>(std::trunc(static_cast<double>(fraction) * 100.0));
}

std::string EnchantGoldText(long long gold) {
    return Engine::AddThousandsSeparators(Engine::Int64ToString(gold, 0));
}

} // namespace

// Only stores the item; nothing is redrawn. UpdateItemEnchantView reads the level, experience and
// template from these fields, so they must be set before it runs.
void GameManager::SetEnchantItem(uint64_t uid, int level, int exp, int templateId) {
    m_enchantItemUid = uid;
    m_enchantItemLevel = level;
    m_enchantItemExp = exp;
    m_enchantItemTemplateId = templateId;
}

// Resets the marks in the list view alone and leaves m_enchantMaterialUid as it is;
// ClearEnchantMaterialUid handles that one. Without the list in the scene nothing happens.
void GameManager::ClearEnchantMaterialMarks() {
    Engine::PointerTo<UIEnchantItemScrollView> list = GetItemEnchantScrollView();
    if (UIEnchantItemScrollView* view = list.Get()) {
        view->ResetMaterialMarks();
    }
}

// Redraws the popup for the item stored by SetEnchantItem; a null material means none is chosen.
// The before side comes from the stored fields, the after side from a trial run of the experience
// rules whose result stays in local variables.
void GameManager::UpdateItemEnchantView(const GPItem* material) {
    const NodeRef root = ManagerViews::SceneRoot();
    if (!root) {
        return;
    }
    const GPMDBManager& master = GPMDBManager::GetInstance();
    const GPGameRule& rules = GPGameRule::GetInstance();
    const GPMDBItemTemplate* item = master.FindItemTemplate(static_cast<uint32_t>(m_enchantItemTemplateId));
    const int grade = item != nullptr ? item->GetGrade() : 0;
    const int need = rules.GetItemLevelExp(grade, m_enchantItemLevel);
    // Without a level's experience (no template, or the last level) the item shows an empty gauge.
    const float before = need > 0 ? static_cast<float>(m_enchantItemExp) / static_cast<float>(need) : 0.0f;

    if (NodeRef panel = root->FindNode("base_enchant_item", true); panel && m_uiHandler) {
        m_uiHandler->FillItemInfo(panel, m_enchantItemTemplateId, 0, m_enchantItemLevel);
    }
    NodeRef materialPanel = root->FindNode("material_enchant_item", true);
    NodeRef noMaterial = root->FindNode("no_material", true);
    // The stored uid changes together with the two panels, so it names the material on display. If
    // either panel is missing from the layout, the uid keeps its previous value.
    if (materialPanel && noMaterial) {
        ManagerViews::Show(materialPanel, material != nullptr);
        ManagerViews::Show(noMaterial, material == nullptr);
        if (material == nullptr) {
            m_enchantMaterialUid = 0;
        } else {
            if (m_uiHandler) {
                m_uiHandler->FillItemInfo(materialPanel, static_cast<int>(material->GetTemplateID()), 0,
                                          material->GetLevel());
            }
            m_enchantMaterialUid = material->GetUID();
        }
    }
    SetEnchantCounterNow(root->FindNode("before_item_enchant", true), m_enchantItemLevel);
    if (NodeRef gauge = root->FindNode("before_gauge_bar", true); gauge && item != nullptr) {
        SetEnchantGaugeNow(gauge, EnchantClamp01(before));
    }
    SetEnchantCounterNow(root->FindNode("before_item_enchant_txt", true), EnchantPercent(before));

    NodeRef afterLevel = root->FindNode("after_item_enchant", true);
    NodeRef afterPercent = root->FindNode("after_item_enchant_txt", true);
    NodeRef afterGauge = root->FindNode("after_gauge_bar", true);
    NodeRef gold = root->FindNode("txt_item_value_enchant", true);
    NodeRef afterGaugeMax = root->FindNode("after_gauge_bar_max", true);
    // The after side is drawn only when all five nodes exist. The before side and the material
    // panels have been updated by this point either way.
    if (!afterLevel || !afterPercent || !afterGauge || !gold || !afterGaugeMax) {
        return;
    }
    // Hidden on each update, because just the last-level branch below shows it again.
    ManagerViews::Show(afterGaugeMax, false);

    if (material == nullptr) {
        SetEnchantCounterNow(afterLevel, m_enchantItemLevel);
        if (item != nullptr) {
            // Shown again after a choice that reached the last level had swapped it for the full bar.
            ManagerViews::Show(afterGauge, true);
            SetEnchantGaugeNow(afterGauge, EnchantClamp01(before));
            SetEnchantCounterNow(afterPercent, EnchantPercent(before));
        }
        ManagerViews::SetTextAscii(gold, EnchantGoldText(0));
        return;
    }

    m_enchantMaterialTemplateId = static_cast<int>(material->GetTemplateID());
    m_enchantMaterialLevel = material->GetLevel();
    const GPMDBItemTemplate* materialItem = master.FindItemTemplate(material->GetTemplateID());
    uint8_t newLevel = 0;
    int16_t newExp = 0;
    // The order of the tests matters: both templates are known and need is above zero before
    // AddItemExp runs, which also keeps the later divisions by need away from zero. When the rules
    // refuse, the remaining after nodes keep what they showed.
    if (item == nullptr || materialItem == nullptr || need <= 0 ||
        !rules.AddItemExp(grade, m_enchantItemLevel, m_enchantItemExp, materialItem->GetGrade(), 1.0f,
                          newLevel, newExp)) {
        return;
    }
    // Progress is counted in whole levels plus a fraction. With need 200, experience 100 and a
    // result one level up with 25, before is 0.5, after is 1 + 0.125 = 1.125 and delta is 0.625.
    // The level counter and the gauge both get this delta, and the percent counter gets it times
    // 100.
    const int gain = newLevel - m_enchantItemLevel;
    const float after = static_cast<float>(gain) + static_cast<float>(newExp) / static_cast<float>(need);
    const float delta = after - before;
    const bool levelUp = gain >= 1;

    // The first unit of the level counter lasts as long as the gauge takes to fill the current level.
    const float rest = 1.0f - before - std::floor(before);
    // With before at 0.75 a quarter of the level is left, so the step is 1 / 0.25 = 4. It is 0
    // when no level is gained, and the test on rest avoids a division by zero.
    const float firstStep = levelUp && rest != 0 ? 1.0f / rest : 0.0f;
    if (UITextbox* box = ManagerViews::ViewOf<UITextbox>(afterLevel)) {
        // Puts the counter back to the present level first, since an earlier choice may have left
        // it on another prediction.
        box->SetNumber(m_enchantItemLevel);
        box->StartNumberCount(newLevel, delta, firstStep, false, false);
    }

    UITextbox* percent = ManagerViews::ViewOf<UITextbox>(afterPercent);
    if (newLevel < kEnchantMaxLevel) {
        ManagerViews::Show(afterGauge, true);
        if (UIBarGauge* gauge = ManagerViews::ViewOf<UIBarGauge>(afterGauge)) {
            // Set back to the item's own fill before the animation starts, so a second choice does
            // not continue from the end of the first.
            gauge->SetValue(before);
            gauge->StartValueAnimation(after, 0.0f, delta, false);
        }
        if (percent != nullptr) {
            percent->SetNumber(EnchantPercent(before));
            const float tenths =
                std::floor(static_cast<float>(newExp) * (1000.0f / static_cast<float>(need)));
            // Each gained level adds 100 to the target. With need 200, newExp 25 and one level
            // gained, tenths is 125, which cuts to 12 percent, and the target is 112.
            const int target = gain * 100 + static_cast<int>(std::floor(tenths / 10.0f));
            percent->StartNumberCount(target, delta * 100.0f, 0.0f, levelUp, levelUp);
        }
    } else {
        ManagerViews::Show(afterGauge, false);
        ManagerViews::Show(afterGaugeMax, true);
        if (UIBarGauge* gauge = ManagerViews::ViewOf<UIBarGauge>(afterGaugeMax)) {
            gauge->SetValue(before);
            gauge->StartValueAnimation(after, 0.0f, delta, true);
        }
        if (percent != nullptr) {
            percent->StartNumberCount(gain * 100 + newExp / 10, delta * 100.0f, 0.0f, levelUp, false);
        }
    }
    // The price depends on the type and grade of the item being enchanted, not on the material. It
    // is written only after a successful prediction; without a material the text was set to zero
    // above.
    const int cost = item->GetItemType() == kAccessoryItemType ? rules.GetAccessoryEnchantCost(grade)
                                                               : rules.GetItemEnchantCost(grade);
    ManagerViews::SetTextAscii(gold, EnchantGoldText(cost));
}

} // namespace Game
