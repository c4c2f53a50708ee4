/*
 * Opens popup layouts and fills in their title and message nodes. A caller with text keys names
 * the layout by id or by path; both routes turn the keys into text and end in ShowErrorPopup,
 * which takes finished text and returns the opened root. Another variant goes through the same
 * function and then sets the no-back flag on that root. An empty layout path travels the whole way
 * and ends in an empty pointer.
 */
#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"

#include <cstddef>

namespace Game {

namespace {

// The given text up to its first NUL character, as the text nodes keep it.
GameManager::ViewText MessageBoxUpToNul(const GameManager::ViewText& text) {
    // Text "ab", NUL, "cd" comes back as "ab"; text without a NUL comes back whole.
    const std::size_t end = text.find(0u);
    return end == GameManager::ViewText::npos ? text : text.substr(0, end);
}

} // namespace

void GameManager::ShowMessageBox(uint32_t uiId, const std::string& titleKey, const std::string& messageKey) {
    // An id without a name gives an empty path, which opens nothing.
    const GameDataNameTable& names = GameDataNameTable::GetInstance();
    ShowMessageBoxByPath(names.HasName(GameDataNameTable::UI, uiId)
                             ? names.GetName(GameDataNameTable::UI, uiId)
                             : std::string(),
                         titleKey, messageKey);
}

void GameManager::ShowMessageBoxByPath(const std::string& layoutPath, const std::string& titleKey,
                                       const std::string& messageKey) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return;
    }
    ViewText message = resources->GetMessageTextU32(messageKey);
    if (message.empty()) {
        // A key the table lacks shows as itself, byte for byte.
        message = Engine::StringToU32String(messageKey);
    }
    // The title has no fallback like the message's: for a key without text, just the "[@!title]"
    // entry's text is left.
    const ViewText title = resources->GetMessageTextU32("[@!title]") + resources->GetMessageTextU32(titleKey);
    ShowErrorPopup(layoutPath, title, message);
}

Engine::PointerTo<UINode> GameManager::ShowErrorPopup(const std::string& layout, const ViewText& title,
                                                      const ViewText& message) {
    Engine::PointerTo<UINode> root;
    if (layout.empty()) {
        return root;
    }
    root = Action::OpenUIFile(layout, false);
    // The caller gets an empty pointer both for an empty path and for a layout that did not open,
    // so it must test the result before use.
    if (!root) {
        return root;
    }
    // Each node is optional: a layout without one still opens and the other is still filled.
    if (Engine::PointerTo<UINode> node = root->FindNode("txt_error_title", true)) {
        node->SetText(MessageBoxUpToNul(title));
    }
    if (Engine::PointerTo<UINode> node = root->FindNode("txt_error_msg", true)) {
        node->SetText(MessageBoxUpToNul(message));
    }
    return root;
}

Engine::PointerTo<UINode> GameManager::ShowErrorPopupNoBack(const std::string& layout, const ViewText& title,
                                                            const ViewText& message) {
    Engine::PointerTo<UINode> root = ShowErrorPopup(layout, title, message);
    if (root) {
        root->SetFlag(Action::kFlagNoBack, true);
    }
    return root;
}

} // namespace Game
