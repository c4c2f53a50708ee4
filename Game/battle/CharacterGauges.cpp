/*
 * Builds and drives the UI that belongs to a battle character: the gauge with its HP and
 * experience bars, the name plate and the pop-up numbers. CreateGauges loads the layouts hidden
 * into the scene's UI root and keeps the views it finds by node name; placing, showing and
 * updating then work on those kept references. Layouts may lack a node, so each use checks its
 * reference first. The numbers run apart from this: ShowHitNumber picks a style, ShowNumber loads
 * the popup and SpawnNumberEffect gives it to an effect of the current play.
 */
#include "Game/battle/CharacterObject.h"
#include "Game/battle/EffectObject.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/data/units/GPUnitObject.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

constexpr int kNamePlateEntry = 22;
constexpr float kGaugeCeiling = 2.7f;
constexpr float kGaugeIconStep = 0.075f;
constexpr float kGaugeOffsetBase = 5.0f;
constexpr float kExpBarSpeed = 1.4f;

float Clamp01(float v) {
    return v < 0 ? 0.0f : (v > 1 ? 1.0f : v);
}

// The bar view of a node when the node is a bar gauge.
Engine::PointerTo<UIBarGauge> BarOf(const Engine::PointerTo<UINode>& node) {
    // The type name is what makes the static_cast below valid; a node of another type, or one
    // without a view, gives an empty pointer.
    if (!node || node->GetTypeName() != "BarGauge" || !node->GetView()) {
        return Engine::PointerTo<UIBarGauge>();
    }
    return Engine::PointerTo<UIBarGauge>(static_cast<UIBarGauge*>(node->GetView().Get()));
}

} // namespace

// Applies the same type check as BarOf, but sits outside the unnamed namespace and so has external
// linkage.
Engine::PointerTo<UITextbox> BattleTextViewOf(const Engine::PointerTo<UINode>& node) {
    if (!node || node->GetTypeName() != "Textbox" || !node->GetView()) {
        return Engine::PointerTo<UITextbox>();
    }
    return Engine::PointerTo<UITextbox>(static_cast<UITextbox*>(node->GetView().Get()));
}

namespace {

Engine::PointerTo<UINode> Find(UINode& root, const char* name) {
    return root.FindNode(name, false);
}

float ExpFraction(const GPMoveObject& record) {
    const int need = GPGameRule::GetInstance().GetHeroExp(record.GetLevel());
    // Integer division keeps whole percents: 50 of 300 gives 16, shown as 0.16. A need of 0 gives
    // an empty bar instead of a division by zero.
    const int percent = need != 0 ? record.GetExp() * 100 / need : 0;
    return Clamp01(std::floor(static_cast<float>(percent)) / 100.0f);
}

// The gauges stay hidden while the local user previews a hero's skills.
bool UserHidesGauges() {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr && user->GetGuestHero() != nullptr;
}

// The order of the checks decides overlapping cases: a boss of level 100 or more gets gauge_03,
// and a level 40 boss with deck index 3 gets gauge_04, not the boss gauge. A unit without a
// template gets null, which means no gauge at all.
const char* GaugeFile(const GPMoveObject* record, const GPUnitObject* unit, const GPMDBHeroTemplateS* hero) {
    const int level = record != nullptr ? record->GetLevel() : 0;
    const bool level40 = static_cast<uint16_t>(level) == 40;
    if (unit == nullptr) {
        return level40 ? "ux/battlefield/ui_gauge_02.vyu" : "ux/battlefield/ui_gauge_00.vyu";
    }
    if (hero == nullptr) {
        return nullptr;
    }
    if (level >= 100) {
        return "ux/battlefield/ui_gauge_03.vyu";
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (level40 && user != nullptr && user->GetCurrentDeckIndex() == 3) {
        return "ux/battlefield/ui_gauge_04.vyu";
    }
    return hero->IsBoss() != 0 ? "ux/battlefield/ui_gauge_boss.vyu" : "ux/battlefield/ui_gauge_01.vyu";
}

// Loaded as a private copy, filled, centred on its own origin and added to the scene's UI root hidden.
Engine::IndexTo<UINode> AddLayout(UINode& root, const char* file, bool refreshFlag) {
    Engine::PointerTo<UINode> layout = ResourceManager::GetInstance()->LoadUIFile(file, true);
    if (!layout) {
        return Engine::IndexTo<UINode>();
    }
    layout->UpdateViewContents();
    if (refreshFlag) {
        layout->SetScreenFixed(true);
    }
    const UIRect r = layout->GetRect();
    // The rect's y is its top edge, so a 2.0 by 0.4 layout goes to (-1.0, 0.2) to put its middle
    // on the origin.
    layout->SetRect(UIRect(-r.width / 2, r.height / 2, r.width, r.height));
    const int index = root.AddChild(layout, false);
    layout->SetFlag(UINode::kFlagHidden, true);
    return Engine::IndexTo<UINode>(layout, index);
}

} // namespace

// Both bars are released first, so a failed lookup leaves them empty rather than tied to an
// earlier layout.
void CharacterObject::BindBars(UINode& layout) {
    m_hpBar.Release();
    m_hpDelayBar.Release();
    const float f = Clamp01(HpFraction());
    // A raid boss uses bars that lie in the scene's UI root, not in its own layout. They are bound
    // only as a pair; if either node is missing, neither is used.
    if (IsRaidBossTemplate()) {
        Scene* scene = m_scene.Get();
        UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
        if (root == nullptr) {
            return;
        }
        Engine::PointerTo<UINode> a = Find(*root, "raid_damage_gauge");
        Engine::PointerTo<UINode> b = Find(*root, "raid_damage_gauge_2");
        if (a && b) {
            m_hpBar = BarOf(a);
            m_hpDelayBar = BarOf(b);
        }
    } else {
        m_hpBar = BarOf(Find(layout, "gauge_fg"));
        m_hpDelayBar = BarOf(Find(layout, "gauge_mg"));
    }
    if (m_hpBar) {
        m_hpBar->SetValue(f);
    }
    if (m_hpDelayBar) {
        m_hpDelayBar->SetValue(f);
    }
}

// Can be called again: the gauge and the plate are each built only while missing, so one that
// failed to load is tried again, and the status refresh runs whenever there is a UI root.
void CharacterObject::CreateGauges() {
    Scene* scene = m_scene.Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    if (root == nullptr) {
        return;
    }
    if (!m_gauge) {
        const char* file = GaugeFile(m_record, m_unitRecord, m_heroTemplate);
        m_gauge = file != nullptr ? AddLayout(*root, file, false) : Engine::IndexTo<UINode>();
        if (UINode* gauge = m_gauge.Get()) {
            BindBars(*gauge);
            m_expNode = Find(*gauge, "gauge_exp");
            if (m_expNode) {
                m_expBar.Release();
                m_expDelayBar.Release();
                m_expBar = BarOf(Find(*m_expNode, "gauge_exp_fg"));
                m_expDelayBar = BarOf(Find(*m_expNode, "gauge_exp_mg"));
                const float e = m_record != nullptr ? ExpFraction(*m_record) : 0.0f;
                // Both bars start at the current fraction, so nothing animates when the gauge
                // first appears.
                for (UIBarGauge* bar : {m_expBar.Get(), m_expDelayBar.Get()}) {
                    if (bar != nullptr) {
                        bar->SetValue(e);
                    }
                }
            }
            m_levelText = BattleTextViewOf(Find(*gauge, "txt_level"));
            for (int i = 1; i <= kStatusIconCount; ++i) {
                const std::string name = "skill_" + Engine::IntToString(i, 2);
                Engine::PointerTo<UINode> icon = Find(*gauge, name.c_str());
                if (icon && icon->GetTypeName() == UIIcon::kLayoutTypeName && icon->GetView()) {
                    // Icon names count from 1 and the array from 0. An icon missing from the
                    // layout leaves its entry untouched.
                    m_statusIcons[i - 1] =
                        Engine::PointerTo<UIIcon>(static_cast<UIIcon*>(icon->GetView().Get()));
                }
            }
        }
    }
    if (!m_namePlate) {
        char path[Scene::kNameBufferSize] = {};
        GameDataNameTable::GetInstance().GetNameInto(0, kNamePlateEntry, path);
        // An empty name means there is no plate layout to load.
        if (path[0] != '\0') {
            m_namePlate = AddLayout(*root, path, true);
        }
    }
    RefreshStatus();
    if (UINode* gauge = m_gauge.Get()) {
        gauge->SetScreenFixed(true);
    }
}

// Both rects are placed by their top edge, hence the added half height, which puts the middle of
// each on the computed point. Only the gauge is held under the ceiling; the plate follows the
// template height however tall the character is.
void CharacterObject::PlaceGaugeAndPlate(const Vector3& p) {
    const float templateHeight = TemplateHeight();
    if (UINode* gauge = m_gauge.Get()) {
        const UIRect r = gauge->GetRect();
        SceneCharacter* model = Model();
        const float head =
            model != nullptr ? model->GetPosition().z + model->GetHeight() : p.z + templateHeight;
        // The ceiling drops one step for the first icon and another at each multiple of three: 2
        // icons give 2.7 - 0.075 = 2.625 and 3 icons give 2.55.
        const float ceiling =
            m_statusIconCount < 1
                ? kGaugeCeiling
                : kGaugeCeiling - kGaugeIconStep * static_cast<float>(m_statusIconCount / 3 + 1);
        // A template value of 5 means no shift; 5.3 moves the gauge 0.3 to the right.
        const float offset =
            m_heroTemplate != nullptr ? m_heroTemplate->GetGaugeOffsetX() - kGaugeOffsetBase : 0.0f;
        gauge->SetRect(
            UIRect(offset + p.x - r.width / 2, std::min(head, ceiling) + r.height / 2, r.width, r.height));
    }
    if (UINode* plate = m_namePlate.Get()) {
        const UIRect r = plate->GetRect();
        plate->SetRect(UIRect(p.x - r.width / 2, p.z + templateHeight + r.height / 2, r.width, r.height));
    }
}

// With keepWanted the change is temporary: m_gaugeWanted still holds the last lasting wish. Hiding
// returns early, so refreshBars matters only when showing.
void CharacterObject::SetGaugeVisible(bool visible, bool refreshBars, bool keepWanted) {
    if (!keepWanted) {
        m_gaugeWanted = visible ? 1 : 0;
    }
    UINode* gauge = m_gauge.Get();
    if (!visible) {
        if (gauge != nullptr) {
            gauge->SetFlag(UINode::kFlagHidden, true);
        }
        return;
    }
    if (gauge != nullptr) {
        // A request to show still leaves the gauge hidden while a guest hero is set.
        gauge->SetFlag(UINode::kFlagHidden, UserHidesGauges());
    }
    if (refreshBars) {
        const float f = HpFraction();
        for (UIBarGauge* bar : {m_hpBar.Get(), m_hpDelayBar.Get()}) {
            if (bar != nullptr) {
                bar->SetValue(f);
            }
        }
    }
}

void CharacterObject::UpdateExpGauge() {
    UINode* exp = m_expNode.Get();
    if (exp == nullptr || m_record == nullptr) {
        return;
    }
    // At the level cap, or for the UID that earns no experience, the bar is hidden rather than
    // shown full.
    if (m_record->GetLevel() >= m_record->GetMaxLevel() || m_record->GetUID() == kNoExpUID) {
        exp->SetFlag(UINode::kFlagHidden, true);
        return;
    }
    exp->SetFlag(UINode::kFlagHidden, false);
    const float e = ExpFraction(*m_record);
    if (UIBarGauge* bar = m_expBar.Get()) {
        // A smaller fraction than the one shown means the level rose, so the bar starts again from
        // empty: going from 0.9 to 0.2 it fills from 0 to 0.2 instead of running backwards.
        if (e < bar->GetValue()) {
            bar->SetValue(0);
        }
        bar->StartValueAnimation(e, 0, kExpBarSpeed, true);
    }
    if (UIBarGauge* delayed = m_expDelayBar.Get()) {
        // The second bar jumps to the new value at once, while the first one animates towards it.
        delayed->SetValue(e);
    }
}

void CharacterObject::HideExpGauge() {
    if (UINode* exp = m_expNode.Get()) {
        exp->SetFlag(UINode::kFlagHidden, true);
    }
}

// Leaves m_gaugeWanted alone, as does ShowGaugeIfAlive, so neither changes what SetGaugeVisible
// last recorded.
void CharacterObject::HideGauge() {
    if (UINode* gauge = m_gauge.Get()) {
        gauge->SetFlag(UINode::kFlagHidden, true);
    }
}

void CharacterObject::ShowGaugeIfAlive() {
    if (UINode* gauge = m_gauge.Get(); gauge != nullptr && !m_dead) {
        gauge->SetFlag(UINode::kFlagHidden, false);
    }
}

void CharacterObject::SpawnNumberEffect(float a, float b, float c, const char* file,
                                        const Engine::IndexTo<UINode>& popup) {
    const Vector3 p = GetPosition();
    const float h = TemplateHeight();
    BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get();
    if (play == nullptr) {
        return;
    }
    // c moves the number right and down by the same amount, and b lifts it above the template
    // height. With the foot at x 1 and z 0, height 1.8, a -5, b 0.5 and c 0.2, the point is (1.2,
    // -5, 2.1).
    const Vector3 at(p.x + c, p.z + a, p.z + h + b - c);
    play->AddEffectObject(file, &at, popup);
}

void CharacterObject::ShowNumber(const char* layoutFile, const char* textNode, const char* effect, int amount,
                                 float b, float c) {
    Engine::IndexTo<UINode> popup;
    // A null layout file is allowed and gives an effect without a popup.
    if (layoutFile != nullptr) {
        // A popup whose layout does not load is skipped with its effect: the effect only carries it.
        Engine::PointerTo<UINode> layout = ResourceManager::GetInstance()->LoadUIFile(layoutFile, true);
        Scene* scene = GameManager::GetInstance().GetScene().Get();
        UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
        if (!layout || root == nullptr) {
            return;
        }
        layout->UpdateViewContents();
        if (Engine::PointerTo<UITextbox> text = BattleTextViewOf(Find(*layout, textNode))) {
            text->SetNumber(amount);
        }
        layout->SetScreenFixed(true);
        popup = Engine::IndexTo<UINode>(layout, root->AddChild(layout, true));
    }
    SpawnNumberEffect(-5.0f, b, c, effect, popup);
}

void CharacterObject::ShowDamageNumber(int amount, float rise, float shift) {
    ShowNumber("ux/battlefield/ui_num_damage.vyu", "num_damage", "eff/3520.vym", amount, rise, shift);
}

void CharacterObject::ShowCriticalNumber(int amount, float rise) {
    ShowNumber("ux/battlefield/ui_num_critical.vyu", "num_critical", "eff/3521.vym", amount, rise, 0);
}

void CharacterObject::ShowBlockNumber(int amount, float rise) {
    ShowNumber("ux/battlefield/ui_num_block.vyu", "num_block", "eff/3523.vym", amount, rise, 0);
}

void CharacterObject::ShowHealingNumber(int amount) {
    ShowNumber("ux/battlefield/ui_num_healing.vyu", "num_healing", "eff/3522.vym", amount, 0, 0);
}

void CharacterObject::ShowHitKind3Effect() {
    SpawnNumberEffect(-5.0f, 0, 0, "eff/3524.vym", Engine::IndexTo<UINode>());
}

void CharacterObject::ShowHitNumber(int hitKind, int amount, int extra) {
    // The cast turns negative kinds into large numbers, so the single check below rejects both
    // ends of the range.
    const uint32_t kind = static_cast<uint32_t>(hitKind);
    if (kind > 9) {
        return;
    }
    if (kind == 3) {
        ShowHitKind3Effect();
        return;
    }
    // Kinds 0..2, 4..6 and 7..9 are the same three styles at rises of 0, 0.5 and 1.0. Kind 5
    // becomes style 1, a critical number raised by 0.5, and kind 9 a block number raised by 1.0.
    // Kind 3 has left above with its own effect and no number.
    const float rise = kind >= 7 ? 1.0f : (kind >= 4 ? 0.5f : 0.0f);
    switch (kind >= 7 ? kind - 7 : (kind >= 4 ? kind - 4 : kind)) {
    case 0:
        // Only damage numbers use extra: a value of 3 shifts the number by 0.3, so hits with
        // different values do not cover each other.
        ShowDamageNumber(amount, rise, static_cast<float>(extra) * 0.1f);
        break;
    case 1:
        ShowCriticalNumber(amount, rise);
        break;
    default:
        ShowBlockNumber(amount, rise);
        break;
    }
}

} // namespace Game
