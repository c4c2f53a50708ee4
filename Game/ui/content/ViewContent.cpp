/*
 * Small helpers through which fills find a node, turn values into text and set the view on it. The
 * setters accept an empty node or a view of another class and then do nothing, so fills can chain
 * a lookup straight into a setter. Text setters all end in SetText, and ratio gauges go through
 * SetGauge, which does the clamping.
 */
#include "Game/ui/content/ViewContent.h"

#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICheckbox.h"
#include "engine/ui/UIRadioButton.h"

#include <cmath>

namespace Game::ViewContent {

NodeRef NodeOf(const Engine::WeakPointerTo<UIView>& view) {
    UIView* object = view.Get();
    return object != nullptr ? NodeRef(object->GetOwner()) : NodeRef();
}

std::string NameFor(const Engine::WeakPointerTo<UIView>& view, char first, char second) {
    NodeRef node = NodeOf(view);
    if (!node) {
        return {};
    }
    std::string name = node->GetName();
    // With 'a' and 'b', "btn_auto" passes and "coin" gives the empty text; a second letter of 0
    // leaves only the first to match.
    if (name.empty() || (name[0] != first && (second == 0 || name[0] != second))) {
        return {};
    }
    return name;
}

NodeRef FindInScene(const std::string& name) {
    return GameManager::GetInstance().FindUINode(name);
}

void SetText(const NodeRef& node, const Text& text) {
    if (node) {
        node->SetText(text);
    }
}

void SetUtf8Text(const NodeRef& node, const std::string& text) {
    // Decodes UTF-8, so a character of several bytes becomes one code point; Bytes would widen
    // each byte on its own.
    SetText(node, Engine::UTF8ToU32String(text));
}

Text Number(long long value) {
    return Engine::Int64ToU32String(value, 0);
}

void SetNumber(const NodeRef& node, long long value) {
    SetText(node, Number(value));
}

std::string SeparatedNumber(long long value) {
    return Engine::AddThousandsSeparators(Engine::Int64ToString(value, 0));
}

Text SeparatedNumberText(long long value) {
    return Engine::StringToU32String(SeparatedNumber(value));
}

Text Bytes(const std::string& text) {
    return Engine::StringToU32String(text);
}

Text UIText(const std::string& key) {
    return ResourceManager::GetInstance()->GetUITextU32(key);
}

int ActionNumber(const NodeRef& node) {
    // A missing node reads as 0, which callers can't tell from an action text of "0".
    return node ? Engine::StringToInt(Engine::WStringToString(node->GetActionText())) : 0;
}

void SetGauge(const NodeRef& node, double fraction) {
    auto* gauge = ViewOf<UIBarGauge>(node);
    if (gauge == nullptr) {
        return;
    }
    // NaN would pass both range comparisons, hence the separate test. Infinity also ends as 0, not
    // 1, while a finite 1.7 becomes 1.
    if (!std::isfinite(fraction) || fraction < 0.0) {
        fraction = 0.0;
    } else if (fraction > 1.0) {
        fraction = 1.0;
    }
    gauge->SetValue(static_cast<float>(fraction));
}

void SetRatioGauge(const NodeRef& node, double current, double limit) {
    // The test prevents a division by zero. 30 of 120 gives 0.25; 150 of 120 gives 1.25, which
    // SetGauge cuts to 1.
    SetGauge(node, limit > 0.0 ? current / limit : 0.0);
}

void SetChecked(const NodeRef& node, bool checked) {
    if (auto* box = ViewOf<UICheckbox>(node)) {
        box->SetChecked(checked);
    }
}

void Select(const NodeRef& node) {
    if (auto* radio = ViewOf<UIRadioButton>(node)) {
        radio->Select();
    }
}

void LoadLayoutInto(int uiId, const std::string& nodeName) {
    Action::SetUIFileToNodeById(uiId, nodeName);
}

void SetSheetIcon(const NodeRef& node, const char* prefix, int rows, int columns, int icon) {
    if (auto* view = ViewOf<UIIcon>(node)) {
        // The sheet is set before the icon number that refers to it.
        view->SetIconSheet(prefix, rows, columns);
        view->SetIcon(icon);
    }
}

} // namespace Game::ViewContent
