#pragma once

#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"

#include <string>

// The small steps the quest lists' fills share: texts of the UI table, numbers, shown flags and views of
// the row's nodes, each skipped for a missing node.
namespace Game::QuestRowFill {

// The UI text key naming a quest category (1 event, 2 link, 3 daily, 4 weekly, 5 monthly); null otherwise.
inline const char* CategoryKey(int category) {
    switch (category) {
    case 1:
        return "quest_type_event";
    case 2:
        return "quest_type_link";
    case 3:
        return "quest_type_oneday";
    case 4:
        return "quest_type_week";
    case 5:
        return "quest_type_monthly";
    default:
        return nullptr;
    }
}

inline std::string UIText(const char* key) {
    const Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance();
    if (!resources) {
        return {};
    }
    const UTF8String text = resources->GetUIText(key);
    return std::string(text.begin(), text.end());
}

inline std::string Number(int value) {
    const std::basic_string<unsigned char> digits = Engine::IntToUTF8String(value, 0);
    return std::string(digits.begin(), digits.end());
}

inline void Show(const Engine::PointerTo<UINode>& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

inline void Text(const Engine::PointerTo<UINode>& node, const std::string& text) {
    if (node) {
        node->SetText(Engine::UTF8ToU32String(text));
    }
}

template <class View> View* ViewOf(const Engine::PointerTo<UINode>& node) {
    return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
}

} // namespace Game::QuestRowFill
