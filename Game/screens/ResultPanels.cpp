/*
 * Finds nodes under the scene's UI root, casts their views and fills the account panel of a result
 * screen. The lookups return empty references or null for what is absent, and Find, Show and the
 * cast helpers accept an empty node, so calls can be chained. FillAccountPanel compares the
 * current experience with the stored snapshot and uses ExperiencePercent for both the gauges and
 * the text.
 */
#include "Game/screens/ResultPanels.h"

#include "Game/manager/GameManager.h"
#include "Game/session/ClientStateHelpers.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

#include <algorithm>
#include <cmath>

namespace Game::ResultPanels {

namespace {

constexpr float kResultGaugeDelay = 0.1f;
constexpr float kResultGaugeSpeed = 0.2f;
constexpr float kResultLevelCountRate = 1.0f;

// Turns a percentage into a gauge fill from 0 to 1: 45 gives 0.45 and 250 gives 1.
float ResultGaugeFill(int64_t percent) {
    return std::clamp(static_cast<float>(percent) / 100.0f, 0.0f, 1.0f);
}

} // namespace

NodeRef SceneUIRoot() {
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    return scene ? scene->GetUIRoot() : NodeRef();
}

NodeRef Find(const NodeRef& under, const char* name) {
    return under && name != nullptr ? under->FindNode(name, true) : NodeRef();
}

void Show(const NodeRef& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

UITextbox* TextboxOf(const NodeRef& node) {
    return node ? dynamic_cast<UITextbox*>(node->GetView().Get()) : nullptr;
}

UIBarGauge* GaugeOf(const NodeRef& node) {
    return node ? dynamic_cast<UIBarGauge*>(node->GetView().Get()) : nullptr;
}

Engine::PointerTo<UITextbox> TextboxRefOf(const NodeRef& node) {
    UITextbox* box = TextboxOf(node);
    return box != nullptr ? Engine::PointerTo<UITextbox>(box) : Engine::PointerTo<UITextbox>();
}

void SetNumberText(const NodeRef& node, const std::string& text) {
    if (node) {
        node->SetText(Engine::StringToU32String(text));
    }
}

// The result has no upper limit: 50 of 120 gives 41, and 150 of 100 gives 150. The 64-bit
// parameter widens a 32-bit experience value before it is multiplied.
int64_t ExperiencePercent(uint64_t exp, int need) {
    if (need <= 0) {
        return 0;
    }
    const uint64_t product = exp * 100u;
    return static_cast<int64_t>(std::floor(static_cast<float>(product) / static_cast<float>(need)));
}

void FillAccountPanel(const AccountPanel& panel) {
    const std::basic_string<unsigned int> name = Engine::UTF8ToU32String(GetMyNickname());
    panel.name->SetText(name);
    panel.nameShadow->SetText(name);

    const uint32_t before = GameManager::GetInstance().GetBattleExpSnapshot();
    const uint32_t exp = GetUserExp();
    const int need = GetLevelUpExp();
    const int level = GetUserLevel();
    const int64_t beforePercent = ExperiencePercent(before, need);
    const int64_t percent = ExperiencePercent(exp, need);
    const float fill = need > 0 ? ResultGaugeFill(percent) : 0.0f;
    if (exp > before) {
        panel.level->SetNumber(level);
        panel.levelShadow->SetNumber(level);
        // With 20 before, 70 now and 200 needed, the gauge runs from 0.10 to 0.35, while
        // gaugeAtOnce shows 0.35 from the start.
        panel.gauge->SetValue(need > 0 ? ResultGaugeFill(beforePercent) : 0.0f);
        panel.gauge->StartValueAnimation(fill, kResultGaugeDelay, kResultGaugeSpeed, true);
        panel.gaugeAtOnce->SetValue(fill);
    } else {
        // For level 12 the boxes start at 11 and count to 12. The gauge starts at 0 because the
        // stored experience belongs to the level before.
        panel.level->SetNumber(level - 1);
        panel.levelShadow->SetNumber(level - 1);
        panel.gauge->SetValue(0.0f);
        panel.gauge->StartValueAnimation(fill, kResultGaugeDelay, kResultGaugeSpeed, true);
        panel.gaugeAtOnce->SetValue(fill);
        panel.level->StartNumberCount(level, kResultLevelCountRate, 0.0f, false, false);
        panel.levelShadow->StartNumberCount(level, kResultLevelCountRate, 0.0f, false, false);
    }
    // The text takes the unclamped percentage, so it can pass 100 while the gauge stops at full.
    SetNumberText(panel.percentText, std::to_string(percent) + " %");
}

} // namespace Game::ResultPanels
