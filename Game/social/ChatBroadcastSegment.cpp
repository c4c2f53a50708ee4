// The broadcast piece of an acquisition notice; its wording by broadcast kind comes later.
#include "Game/manager/ChatLine.h"
#include "Game/social/ChatText.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {
constexpr uint32_t kChatBroadcastLayout = 473;
} // namespace

void AddChatBroadcastSegment(const stChatting& record, const Engine::PointerTo<UITextbox>& lineText,
                             float& cursor, float widthFactor) {
    Engine::PointerTo<UINode> node;
    node.Create();
    Engine::PointerTo<UIFileReference> layout;
    layout.Create()->SetFileName(
        GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, kChatBroadcastLayout).c_str());
    BuildChatSegment(lineText, node, layout, cursor, ChatString(), Engine::UTF8ToU32String("0"),
                     record.routeSource, widthFactor, 1.0f);
}

} // namespace Game
