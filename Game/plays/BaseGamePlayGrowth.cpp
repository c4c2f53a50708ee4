// The growth-result popups of every play: enchant, level-up, upgrade, combine, limit break, evolution, item
// enchant and upgrade, and raid item crafting.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/RaidModel.h"
#include "Game/protocol/heroes/GPPacketDataEnchantHero.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroInfoPortrait.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/social/ChatText.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/UITextbox.h"

#include <cmath>
#include <cstring>
#include <string>

namespace Game {

namespace {

// Wait in seconds before the upgrade, limit break, evolution, combine and item results appear.
// Level-up opens at once, and the enchant popups compute their own delays.
constexpr float kGrowthDelay = 3.0f;
constexpr float kEnchantResultExtraDelay = 0.6f;
// Pause between the end of one gauge fill and the start of the next step.
constexpr float kEnchantStepGap = 0.4f;
constexpr int kPortraitIdle = 9;
constexpr int kPortraitVictory = 109;
constexpr uint32_t kEnchantLevelUpLayout = 444;
constexpr uint32_t kEnchantResultLayout = 445;
constexpr uint32_t kHeroErrorLayout = 443;

// The delay is written before the push, so the queue receives a finished task. Without a queue
// nothing is pushed and the popup does not appear.
void GrowthPush(const Engine::PointerTo<Engine::Task>& task, float delay) {
    task->delay = delay;
    if (Engine::PointerTo<Engine::TaskQueue> queue = GameManager::GetInstance().GetTaskQueue()) {
        queue->Push(task);
    }
}

// A null root gives a null node, so callers can pass on the result of opening a layout without
// testing it first.
Engine::PointerTo<UINode> GrowthFind(const Engine::PointerTo<UINode>& root, const char* name) {
    return root ? root->FindNode(name, false) : Engine::PointerTo<UINode>();
}

// Null both for a missing node and for a node whose view is of another type. The raw pointer owns
// nothing and is meant for use on the spot, while the layout is open.
template <class View> View* GrowthView(const Engine::PointerTo<UINode>& node) {
    return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
}

// An unknown template gives model 0, and the portrait is then still set up with that 0.
int GrowthModelOf(int heroTemplateId) {
    const GPMDBHeroTemplateS* hero =
        GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(heroTemplateId));
    return hero != nullptr ? hero->GetModelID() : 0;
}

// The hero in the portrait of the node: with the costume (four values) or without (three), optionally
// with the victory animation, then loaded.
void GrowthShowHero(const Engine::PointerTo<UINode>& node, int heroTemplateId, int costumeId,
                    bool withCostume, bool victory) {
    UIHeroCardPortrait* portrait = GrowthView<UIHeroCardPortrait>(node);
    if (portrait == nullptr) {
        return;
    }
    if (withCostume) {
        portrait->SetHeroModel(heroTemplateId, GrowthModelOf(heroTemplateId), costumeId, kPortraitIdle);
    } else {
        portrait->SetHeroModel(heroTemplateId, GrowthModelOf(heroTemplateId), kPortraitIdle);
    }
    if (victory) {
        // Only the info portrait has a victory animation. A plain card portrait passes the cast as
        // null and keeps the idle pose.
        if (auto* info = dynamic_cast<UIHeroInfoPortrait*>(portrait)) {
            info->SetVictoryAnimation(kPortraitVictory);
        }
    }
    portrait->ResetCharacter();
}

// The hero the hero-card list of the current scene shows as selected; null without one.
GCHero* GrowthSelectedHero() {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    if (root == nullptr) {
        return nullptr;
    }
    // The list is found by its layout type, not by a node name, in whichever scene is current at
    // the time of the call. Queued tasks therefore call this when they run, not when they are
    // created.
    Engine::PointerTo<UINode> node =
        root->FindNodeByType(UIHeroCardVerticalScrollView::kLayoutTypeName, false);
    auto* list = GrowthView<UIHeroCardVerticalScrollView>(node);
    return list != nullptr ? list->GetSelectedHero() : nullptr;
}

// The number effect of the id on the node's scene view; its repeat count set when one is given.
void GrowthNumberEffect(const Engine::PointerTo<UINode>& node, uint32_t effectId, const int* repeatCount) {
    if (!node) {
        return;
    }
    Engine::PointerTo<UISceneView> view(dynamic_cast<UISceneView*>(node->GetView().Get()));
    if (!view) {
        return;
    }
    Engine::PointerTo<SceneEffect> effect =
        Action::PlaySceneViewEffectById(view, effectId, {0, 0, 0}, false, false, false, false, 1.0f);
    // A null count leaves the effect with the repeat count it already has, which is how callers
    // handle having no selected hero.
    if (effect && repeatCount != nullptr) {
        effect->SetRepeatCount(static_cast<uint32_t>(*repeatCount));
    }
}

void GrowthSetText(const Engine::PointerTo<UINode>& node, const std::string& text) {
    if (node) {
        node->SetText(Engine::UTF8ToU32String(text));
    }
}

void GrowthShowEnchantPoint(const Engine::PointerTo<UINode>& root, int level) {
    Engine::PointerTo<UINode> image = GrowthFind(root, "enchant_image");
    if (!image) {
        return;
    }
    // Every point from 0 to 5 is written, so the one shown earlier is hidden again. Level 3 shows
    // only enchant_point_3, and a level outside 0 to 5 hides them all.
    for (int i = 0; i <= 5; ++i) {
        Engine::PointerTo<UINode> point = image->FindNode("enchant_point_" + std::to_string(i), false);
        if (point) {
            point->SetFlag(UINode::kFlagHidden, i != level);
        }
    }
}

// Icon, grade stars, name, portrait and grade badge of an evolved or combined hero.
void GrowthFillHeroCard(const Engine::PointerTo<UINode>& root, int heroTemplateId, bool combine) {
    const GPMDBHeroTemplateS* hero =
        GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(heroTemplateId));
    // An unknown template leaves the layout as it was loaded.
    if (hero == nullptr) {
        return;
    }
    if (UIHeroIcon* icon = GrowthView<UIHeroIcon>(GrowthFind(root, "hero"))) {
        icon->SetIcon(hero->GetIconID());
        icon->SetGrade(hero->GetGrade());
    }
    GrowthSetText(GrowthFind(root, "title"), hero->GetName());
    if (combine) {
        if (Engine::PointerTo<UINode> star = GrowthFind(root, "star_onemore6")) {
            // The extra star shows from grade 6 on: grade 5 makes 5 < 6 true and hides it, grade 6
            // makes it false.
            star->SetFlag(UINode::kFlagHidden, hero->GetGrade() < 6);
        }
    }
    // The costume flag is false, so the 0 is not used and the portrait takes the three-value call.
    GrowthShowHero(GrowthFind(root, "enchant_result"), heroTemplateId, 0, false, false);
    const int grade = hero->GetGrade();
    // This only reveals the badge of the hero's grade and hides no other, so a single badge shows
    // only if the layout starts with them hidden. A grade outside 1 to 6 reveals none.
    if (grade >= 1 && grade <= 6) {
        if (Engine::PointerTo<UINode> badge = GrowthFind(root, ("grade_" + std::to_string(grade)).c_str())) {
            badge->SetFlag(UINode::kFlagHidden, false);
        }
    }
}

// Ends the enchant sequence with one of two layouts: the level-up one with a number effect, or the
// result one with the gained percent and the current total. The portrait comes from the stored
// ids, while the numbers come from the hero selected in the list when the task runs.
class ShowEnchantResultTask : public Engine::Task {
public:
    void Set(bool levelUp, int percent, int heroTemplateId, int costumeId) {
        m_levelUp = levelUp;
        m_percent = percent;
        m_heroTemplateId = heroTemplateId;
        m_costumeId = costumeId;
    }
    const char* GetTypeName() const override { return "ShowEnchantResultTask"; }
    void Run() override {
        // The popup still on top goes first. Closing after the open calls below would take away
        // the result itself.
        Action::CloseTopUIFile();
        // The request counts as pending until this point, so the flag stays set during the whole
        // gauge sequence.
        GameManager::GetInstance().SetHeroUpgradeRequested(false);
        GCHero* selected = GrowthSelectedHero();
        if (m_levelUp) {
            Engine::PointerTo<UINode> root = Action::OpenUIFileById(kEnchantLevelUpLayout, true);
            GrowthShowHero(GrowthFind(root, "enchant_result"), m_heroTemplateId, m_costumeId, true, true);
            // The number effect gets one repeat less than the enchant level: a hero at enchant 3
            // gives 2. The 0 for a missing hero is never used, since a null pointer is passed in
            // that case.
            const int repeat = selected != nullptr ? selected->GetEnchant() - 1 : 0;
            GrowthNumberEffect(GrowthFind(root, "num_enchant"), 31025,
                               selected != nullptr ? &repeat : nullptr);
            return;
        }
        Engine::PointerTo<UINode> root = Action::OpenUIFileById(kEnchantResultLayout, true);
        GrowthSetText(GrowthFind(root, "txt_enchant_add"), "(+" + std::to_string(m_percent) + "%)");
        if (selected != nullptr) {
            // Enchant points are stored in hundredths of a percent and the integer division drops
            // the rest, so 1250 points read as "12%".
            GrowthSetText(GrowthFind(root, "num_enchant_plus_point"),
                          std::to_string(selected->GetEnchantPoint() / 100) + "%");
        }
        GrowthShowHero(GrowthFind(root, "enchant_result"), m_heroTemplateId, m_costumeId, true, true);
    }

private:
    bool m_levelUp = {};
    int m_percent = {};
    int m_heroTemplateId = {};
    int m_costumeId = {};
};

// Plays one material's step on the open stage popup: gauge, counting text and material portrait.
// ShowEnchantState queues one task per successful entry, with the percent and level worked out
// beforehand, so a task does not depend on what an earlier one left behind.
class ShowEnchantStateTask : public Engine::Task {
public:
    void Set(bool last, float gaugeSeconds, int percentBefore, int enchantLevel, int heroTemplateId,
             int costumeId, const GPPacketDataEnchantHero& entry, const Engine::PointerTo<UINode>& root) {
        m_last = last;
        m_gaugeSeconds = gaugeSeconds;
        m_percentBefore = percentBefore;
        m_enchantLevel = enchantLevel;
        m_heroTemplateId = heroTemplateId;
        m_costumeId = costumeId;
        // A bytewise copy is valid only while the packet entry is plain data. A member that owns
        // memory, such as a string, would need a real copy here.
        std::memcpy(&m_entry, &entry, sizeof(m_entry));
        m_root = root;
    }
    const char* GetTypeName() const override { return "ShowEnchantStateTask"; }
    void Run() override {
        // Without a root the drawing is skipped, but the m_last branch below still runs, so the
        // result popup is queued even if the stage popup did not open.
        if (m_root) {
            const bool up = m_entry.IsEnchantUp();
            // An enchant-up fills the gauge to 100, otherwise the entry's points are added: 30
            // before and 20 gained gives 50. The entry's points are used as whole percents, unlike
            // the hero's own points, which are divided by 100.
            const float target =
                up ? 100.0f : static_cast<float>(m_percentBefore + m_entry.GetEnchantPoint());
            // The distance is a fraction of the full gauge, so going from 30 to 50 gives 0.2.
            const float distance = std::fabs(target - static_cast<float>(m_percentBefore)) / 100.0f;
            Engine::PointerTo<UINode> gauge = GrowthFind(m_root, "enchant_gauge");
            if (UIBarGauge* bar = GrowthView<UIBarGauge>(gauge)) {
                bar->SetValue(static_cast<float>(m_percentBefore) / 100.0f);
                // Dividing the distance by the time gives a speed, so a short and a long fill both
                // last m_gaugeSeconds. With 0.2 over 2 seconds the bar moves 0.1 per second.
                bar->StartValueAnimation(target / 100.0f, 0.0f, distance / m_gaugeSeconds, false);
                if (BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get()) {
                    // The effect is delayed by the fill time, so it plays as the bar arrives at
                    // its target.
                    play->ShowEnchantStateEffect(gauge, up, m_enchantLevel, static_cast<int>(target),
                                                 m_gaugeSeconds);
                }
            }
            if (UITextbox* text = GrowthView<UITextbox>(GrowthFind(m_root, "enchant_gauge_txt"))) {
                text->SetNumber(m_percentBefore);
                // The text counts in whole percents where the bar runs from 0 to 1, so the same
                // speed is multiplied by 100: 0.1 per second becomes 10. This keeps number and bar
                // in step.
                text->StartNumberCount(static_cast<int>(target), distance / m_gaugeSeconds * 100.0f, 0.0f,
                                       false, false);
            }
            // The material is looked up by uid when the step runs. If the pool no longer finds it,
            // the portrait keeps the hero shown before.
            if (GCHero* material = GCHeroPool::GetInstance().Find(m_entry.GetHeroUID(), true)) {
                GrowthShowHero(GrowthFind(m_root, "hero_01"), static_cast<int>(material->GetTemplateID()),
                               static_cast<int>(material->GetCostumeID()), true, false);
            }
        }
        // Only the final step queues the result, so the popup appears once however many materials
        // were used. The play is fetched again here because the current one may have changed since
        // the task was queued.
        if (m_last) {
            if (BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get()) {
                play->ShowEnchantResult(m_heroTemplateId, m_costumeId, true, 0, m_gaugeSeconds);
            }
        }
    }
    const GPPacketDataEnchantHero& GetEntry() const { return m_entry; }

private:
    bool m_last = {};
    float m_gaugeSeconds = {};
    int m_percentBefore = {};
    int m_enchantLevel = {};
    int m_heroTemplateId = {};
    int m_costumeId = {};
    // A copy: the received packet's buffer is reused before the task runs.
    GPPacketDataEnchantHero m_entry;
    Engine::PointerTo<UINode> m_root;
};

// Runs when a gauge fill ends. An enchant-up plays the success effect and moves the enchant point,
// any other step plays the smaller effect at the gauge.
class ShowEnchantStateEffectTask : public Engine::Task {
public:
    void Set(bool success, int enchantLevel, int targetPercent, const Engine::PointerTo<UINode>& gauge) {
        m_success = success;
        m_enchantLevel = enchantLevel;
        m_targetPercent = targetPercent;
        m_gauge = gauge;
    }
    const char* GetTypeName() const override { return "ShowEnchantStateEffectTask"; }
    void Run() override {
        if (!m_gauge) {
            return;
        }
        // The effect nodes and the enchant image are searched under the gauge's parent, so they
        // must stay in the same part of the layout as the gauge.
        Engine::PointerTo<UINode> parent(m_gauge->GetParent().Get());
        if (m_success) {
            PlayAt(GrowthFind(parent, "enchant_effect_success"), "eff/4106.vym", {0, 0, 0});
            // The point changes only now, after the fill, so the new level is not given away while
            // the bar is still moving.
            GrowthShowEnchantPoint(parent, m_enchantLevel);
            return;
        }
        const UIRect& rect = m_gauge->GetRect();
        // A target of 0 puts the effect at the left edge and any other target at the right edge,
        // both at half height. A gauge at x 100 with width 200 gives x 100 or x 300.
        const float x = m_targetPercent == 0 ? rect.x : rect.x + rect.width;
        PlayAt(GrowthFind(parent, "enchant_effect"), "eff/4105.vym", {x, rect.y + rect.height * 0.5f, 0});
    }

private:
    static void PlayAt(const Engine::PointerTo<UINode>& node, const char* file,
                       const Engine::Vector3<float>& at) {
        if (!node) {
            return;
        }
        Engine::PointerTo<UISceneView> view(dynamic_cast<UISceneView*>(node->GetView().Get()));
        if (view) {
            Action::PlaySceneViewEffect(view, file, at, false, false, false, false, 1.0f);
        }
    }

    bool m_success = {};
    int m_enchantLevel = {};
    int m_targetPercent = {};
    Engine::PointerTo<UINode> m_gauge;
};

// Closes the top layout (twice when asked), opens the result layout full screen and fills it.
class ShowHeroResultTask : public Engine::Task {
public:
    // The values index kLayouts in Run, so a new kind or a changed order needs the same change in
    // that table.
    enum Kind { kUpgrade, kBreakLimit, kEvolution, kCombine };
    void Set(Kind kind, int heroTemplateId, int costumeId, uint64_t heroUid) {
        m_kind = kind;
        m_heroTemplateId = heroTemplateId;
        m_costumeId = costumeId;
        m_heroUid = heroUid;
    }
    const char* GetTypeName() const override {
        switch (m_kind) {
        case kUpgrade:
            return "ShowUpgradeResultTask";
        case kBreakLimit:
            return "ShowBreakLimitResultTask";
        case kEvolution:
            return "ShowEvolutionResultTask";
        default:
            return "ShowCombineResultTask";
        }
    }
    void Run() override {
        Action::CloseTopUIFile();
        // Combine has one layout to close before its result, the other three kinds have two.
        if (m_kind != kCombine) {
            Action::CloseTopUIFile();
        }
        // In the order of Kind: upgrade 446, limit break 450, evolution 452, combine 448.
        static constexpr uint32_t kLayouts[] = {446, 450, 452, 448};
        if (m_kind == kCombine) {
            // The result layout's hero model ("hero_10") shows this hero when the layout loads.
            GameManager::GetInstance().SetCombineResultHeroTemplateId(
                static_cast<uint32_t>(m_heroTemplateId));
        }
        Engine::PointerTo<UINode> root = Action::OpenUIFileById(kLayouts[m_kind], true);
        switch (m_kind) {
        case kUpgrade:
            GrowthShowHero(GrowthFind(root, "enchant_result"), m_heroTemplateId, m_costumeId, true, false);
            break;
        case kBreakLimit: {
            GrowthShowHero(GrowthFind(root, "enchant_result"), m_heroTemplateId, m_costumeId, true, false);
            GCHero* selected = GrowthSelectedHero();
            // The level cap is read from the selected hero at run time and becomes the repeat
            // count of the number effect. Without a selected hero the effect keeps its own count.
            const int cap = selected != nullptr ? selected->GetMaxLevel() : 0;
            GrowthNumberEffect(GrowthFind(root, "level_limit"), 31026, selected != nullptr ? &cap : nullptr);
            break;
        }
        case kEvolution:
            // The chat notice is tied to the layout: if it does not open, no notice goes out
            // either.
            if (root) {
                GrowthFillHeroCard(root, m_heroTemplateId, false);
                SendAcquisitionChatNotice(static_cast<uint32_t>(m_heroTemplateId), 0, 102, 0, 0);
            }
            break;
        case kCombine:
            if (root) {
                // A uid of 0 means no hero to remember, so the last combined hero stays as it was.
                if (m_heroUid != 0) {
                    GameManager::GetInstance().SetLastCombinedHero(static_cast<uint32_t>(m_heroUid),
                                                                   m_heroTemplateId);
                }
                GrowthFillHeroCard(root, m_heroTemplateId, true);
            }
            break;
        }
    }

private:
    Kind m_kind = {};
    int m_heroTemplateId = {};
    int m_costumeId = {};
    uint64_t m_heroUid = {};
};

// One task for three item results, where the meaning of the values depends on the kind. Item
// enchant only closes layouts and reads just the flag; the other two hand their values on to the
// manager or the raid model.
class ShowItemResultTask : public Engine::Task {
public:
    enum Kind { kItemEnchant, kItemUpgrade, kRaidItemMade };
    // value2 carries the upgraded item's uid (64 bits) or the raid result's second value.
    void Set(Kind kind, int value1, uint64_t value2, bool flag) {
        m_kind = kind;
        m_value1 = value1;
        m_value2 = value2;
        m_flag = flag;
    }
    const char* GetTypeName() const override {
        switch (m_kind) {
        case kItemEnchant:
            return "ShowItemEnchantResultTask";
        case kItemUpgrade:
            return "ShowItemUpgradeResultTask";
        default:
            return "ShowRaidItemMadeResultTask";
        }
    }
    void Run() override {
        Action::CloseTopUIFile();
        GameManager& manager = GameManager::GetInstance();
        switch (m_kind) {
        case kItemEnchant:
            // The flag asks for a second close, for callers that have two layouts stacked.
            if (m_flag) {
                Action::CloseTopUIFile();
            }
            break;
        case kItemUpgrade:
            manager.ShowItemUpgradeResult(m_value1, m_value2, m_flag);
            break;
        case kRaidItemMade:
            // The value started as an int in ShowRaidItemMadeResult, so narrowing it back gives
            // the same number, negative ones included.
            manager.GetRaidModel().ShowItemMadeResult(m_value1, static_cast<int>(m_value2));
            break;
        }
    }

private:
    Kind m_kind = {};
    int m_value1 = 0;
    uint64_t m_value2 = 0;
    bool m_flag = {};
};

// The failure path of the hero results: the waiting layout closes and the error layout opens.
void GrowthFailed(uint32_t errorLayout) {
    Action::CloseTopUIFile();
    // An error layout of 0 means close only. The item results use this, as they have no error
    // popup here.
    if (errorLayout != 0) {
        Action::OpenUIFileById(errorLayout, false);
    }
}

template <class T, class... Args> void GrowthQueue(float delay, Args&&... args) {
    Engine::PointerTo<T> task;
    // The arguments are stored in the task right away, so the caller's own values may change or go
    // out of scope before the delay is over.
    task.Create()->Set(std::forward<Args>(args)...);
    GrowthPush(Engine::PointerTo<Engine::Task>(task), delay);
}

} // namespace

void BaseGamePlay::ShowEnchantResult(int heroTemplateId, int costumeId, bool levelUp, int percent,
                                     float delay) {
    // A template id of 0 marks a failed request in the hero results. The error path acts at once,
    // without the delay that a success has.
    if (heroTemplateId == 0) {
        GrowthFailed(kHeroErrorLayout);
        return;
    }
    GrowthQueue<ShowEnchantResultTask>(delay + kEnchantResultExtraDelay, levelUp, percent, heroTemplateId,
                                       costumeId);
}

void BaseGamePlay::ShowEnchantState(int heroTemplateId, int costumeId, GPPacketDataEnchantHero** entries) {
    // Closed before the id is tested, so both the error popup and the stage popup replace the
    // layout on top.
    Action::CloseTopUIFile();
    if (heroTemplateId == 0) {
        Action::OpenUIFile("ux/enchant/ui_popup_enchant_error.vyu", false);
        return;
    }
    Engine::PointerTo<UINode> root =
        Action::OpenUIFileNoBack("ux/enchant/ui_popup_enchant_stage_00.vyu", true, false);
    // The snapshot holds the hero's values from before the operation. Starting from the hero's
    // present values could show the gauge already at its end.
    const GameManager::OperationSnapshot& before = GameManager::GetInstance().GetOperationSnapshot();
    // Hundredths of a percent are cut to whole percents: 3050 points start the gauge at 30.
    int percent = static_cast<int>(static_cast<double>(before.enchantPoint) / 100.0);
    int level = before.enchant;
    // Used when the layout does not open or has no speed node.
    float gaugeSeconds = 1.0f;
    // A null array, a null entry and a failed entry all count as not successful, so the loops
    // below need only this one test.
    auto succeeded = [entries](int k) {
        return entries != nullptr && entries[k] != nullptr && entries[k]->IsSuccess();
    };
    if (root) {
        GrowthShowHero(GrowthFind(root, "hero_00"), heroTemplateId, costumeId, true, false);
        // Shows the first successful material at once, so the slot is filled before the first
        // queued step runs.
        for (int k = 0; k < 5; ++k) {
            if (!succeeded(k)) {
                continue;
            }
            if (GCHero* material = GCHeroPool::GetInstance().Find(entries[k]->GetHeroUID(), true)) {
                GrowthShowHero(GrowthFind(root, "hero_01"), static_cast<int>(material->GetTemplateID()),
                               static_cast<int>(material->GetCostumeID()), true, false);
            }
            break;
        }
        if (UIBarGauge* bar = GrowthView<UIBarGauge>(GrowthFind(root, "enchant_gauge"))) {
            bar->SetValue(static_cast<float>(percent) / 100.0f);
        }
        GrowthSetText(GrowthFind(root, "enchant_gauge_txt"), std::to_string(percent));
        GrowthShowEnchantPoint(root, level);
        Engine::PointerTo<UINode> speed = GrowthFind(root, "txt_gauge_speed");
        if (speed) {
            // The layout itself sets the fill time through the text of this node, so editing that
            // text changes the pace of the whole sequence. The characters are narrowed one by one,
            // which suits plain digits and a decimal point.
            const UINode::UIString& text = speed->GetText();
            gaugeSeconds = static_cast<float>(Engine::StringToFloat(std::string(text.begin(), text.end())));
        }
    }
    // Counted ahead of the queueing loop, because each task must know when it is created whether
    // it is the last.
    int total = 0;
    for (int k = 0; k < 5; ++k) {
        total += succeeded(k) ? 1 : 0;
    }
    int queued = 0;
    for (int k = 0; k < 5; ++k) {
        if (!succeeded(k)) {
            continue;
        }
        const GPPacketDataEnchantHero& entry = *entries[k];
        ++queued;
        // Raised before the task is queued, so the step carries the level reached after it, which
        // the success effect then shows.
        if (entry.IsEnchantUp()) {
            ++level;
        }
        // The start time follows the slot k, not the number of steps queued. With a 1.0 second
        // gauge, slots 0, 1 and 2 start at 0, 1.4 and 2.8 seconds, and a skipped slot leaves its
        // time empty.
        GrowthQueue<ShowEnchantStateTask>((gaugeSeconds + kEnchantStepGap) * static_cast<float>(k),
                                          queued == total, gaugeSeconds, percent, level, heroTemplateId,
                                          costumeId, entry, root);
        // Carries the gauge on to the next step. From 30, a gain of 20 makes the next step start
        // at 50; an enchant-up there makes the one after it start at 0.
        percent = entry.IsEnchantUp() ? 0 : percent + entry.GetEnchantPoint();
    }
}

void BaseGamePlay::ShowEnchantStateEffect(Engine::PointerTo<UINode> gauge, bool success, int enchantLevel,
                                          int targetPercent, float delay) {
    if (!gauge) {
        return;
    }
    // The task holds the gauge pointer until the delay is over and tests it again when it runs.
    GrowthQueue<ShowEnchantStateEffectTask>(delay, success, enchantLevel, targetPercent, gauge);
}

void BaseGamePlay::ShowLevelUpResult(int heroTemplateId, int costumeId, int extraLevels) {
    // Opened directly, without a task, a delay or closing another layout first.
    Engine::PointerTo<UINode> root = Action::OpenUIFileById(442, true);
    GrowthShowHero(GrowthFind(root, "enchant_result"), heroTemplateId, costumeId, true, true);
    // The number of levels gained is the repeat count, but only while a hero is selected in the
    // list. Otherwise the effect keeps its own count.
    GrowthNumberEffect(GrowthFind(root, "num_enchant"), 31024,
                       GrowthSelectedHero() != nullptr ? &extraLevels : nullptr);
}

void BaseGamePlay::ShowUpgradeResult(int heroTemplateId, int costumeId) {
    if (heroTemplateId == 0) {
        GrowthFailed(kHeroErrorLayout);
        return;
    }
    // The uid is read only for combine, so the other kinds pass 0.
    GrowthQueue<ShowHeroResultTask>(kGrowthDelay, ShowHeroResultTask::kUpgrade, heroTemplateId, costumeId,
                                    uint64_t{0});
}

void BaseGamePlay::ShowItemEnchantResult(int itemTemplateId, int /*itemLevel*/, bool closeTwice) {
    if (itemTemplateId == 0) {
        GrowthFailed(0);
        return;
    }
    // The item id serves only as the success test above. The task stores it but does not read it
    // for this kind.
    GrowthQueue<ShowItemResultTask>(kGrowthDelay, ShowItemResultTask::kItemEnchant, itemTemplateId, 0,
                                    closeTwice);
}

void BaseGamePlay::ShowItemUpgradeResult(int value1, uint64_t value2, bool flag) {
    if (value1 == 0) {
        GrowthFailed(0);
        return;
    }
    GrowthQueue<ShowItemResultTask>(kGrowthDelay, ShowItemResultTask::kItemUpgrade, value1, value2, flag);
}

void BaseGamePlay::ShowRaidItemMadeResult(int value1, int value2) {
    // Here the second value marks the failure, not the first as in the other item results.
    if (value2 == 0) {
        GrowthFailed(0);
        return;
    }
    GrowthQueue<ShowItemResultTask>(kGrowthDelay, ShowItemResultTask::kRaidItemMade, value1, value2, false);
}

void BaseGamePlay::ShowCombineResult(int heroTemplateId, long long heroUid) {
    if (heroTemplateId == 0) {
        GrowthFailed(447);
        return;
    }
    // The signed uid keeps its bits in the cast. Combine passes costume 0 because its card is
    // drawn without one.
    GrowthQueue<ShowHeroResultTask>(kGrowthDelay, ShowHeroResultTask::kCombine, heroTemplateId, 0,
                                    static_cast<uint64_t>(heroUid));
}

void BaseGamePlay::ShowBreakLimitResult(int heroTemplateId, int costumeId) {
    if (heroTemplateId == 0) {
        GrowthFailed(449);
        return;
    }
    GrowthQueue<ShowHeroResultTask>(kGrowthDelay, ShowHeroResultTask::kBreakLimit, heroTemplateId, costumeId,
                                    uint64_t{0});
}

void BaseGamePlay::ShowEvolutionResult(int heroTemplateId) {
    if (heroTemplateId == 0) {
        GrowthFailed(451);
        return;
    }
    // Costume 0 is a filler here, since the evolution card also draws the hero without a costume.
    GrowthQueue<ShowHeroResultTask>(kGrowthDelay, ShowHeroResultTask::kEvolution, heroTemplateId, 0,
                                    uint64_t{0});
}

} // namespace Game
