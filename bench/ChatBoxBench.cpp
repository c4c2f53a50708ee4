// The chat box following the game manager's chat list at its cap, as every chat message does while the
// chat screen is open:
// - AddChatMessage into a full box (49 lines): the oldest line goes, the new one is built with its name
//   link and text pieces, and every line is placed again; plain lines and acquisition notices (name link,
//   four text pieces, the broadcast piece and the item link);
// - against one "Textbox" node made with the same text and measured, the least a line could cost.
// The game starts through its entry points on a headless context; the box sits under the scene's UI root.
#include "Game/manager/GameManager.h"
#include "Game/screens/UIChattingBox.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <string>

namespace ChatBoxBenches {

constexpr const char* kChatBoxBenchName = "Wanderer";
constexpr const char* kChatBoxBenchMessage = "See you at the north gate after the raid";

// A chat box of 4 x 3 UI units loaded under the scene's UI root.
Game::UIChattingBox* OpenChatBoxForBench() {
    Game::UINode* uiRoot = Game::GameManager::GetInstance().GetScene()->GetUIRoot().Get();
    Engine::PointerTo<Game::UINode> node;
    node.Create()->SetRect(Game::UIRect(-2.0f, 1.5f, 4.0f, 3.0f));
    node->SetFlag(Game::UINode::kFlagKeepWidth | Game::UINode::kFlagKeepHeight, false);
    node->AttachView(Game::ViewFactory::GetInstance().CreateView("Chatting Box"), "Chatting Box");
    uiRoot->AddChild(node, true);
    node->GetView()->OnUINodeLoaded();
    return dynamic_cast<Game::UIChattingBox*>(node->GetView().Get());
}

void AddChatBoxBenchMessage(int kind) {
    // An acquisition notice: a grade-6 item from a select box.
    Game::GameManager::GetInstance().AddChatMessage(kind, kChatBoxBenchName, kChatBoxBenchMessage,
                                                    kind == 3 ? 117 : 0, kind == 3 ? 12 : 0,
                                                    kind == 3 ? 3 : 0, kind == 3 ? 706 : 0, 0);
}

void RunChatBoxAdd(benchmark::State& state, int kind) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Game::UIChattingBox* box = OpenChatBoxForBench();
    if (box == nullptr) {
        state.SkipWithError("no chat box");
        return;
    }
    for (int i = 0; i < Game::GameManager::kMaxChatLines + 1; ++i) {
        AddChatBoxBenchMessage(kind);
    }
    for (auto _ : state) {
        AddChatBoxBenchMessage(kind);
    }
    if (box->GetLineCount() != Game::GameManager::kMaxChatLines) {
        state.SkipWithError("the box is not full");
    }
}

void BM_ChatBox_AddPlainLineIntoAFullBox(benchmark::State& state) {
    RunChatBoxAdd(state, 1);
}
BENCHMARK(BM_ChatBox_AddPlainLineIntoAFullBox);

void BM_ChatBox_AddAcquisitionLineIntoAFullBox(benchmark::State& state) {
    RunChatBoxAdd(state, 3);
}
BENCHMARK(BM_ChatBox_AddAcquisitionLineIntoAFullBox);

void BM_ChatBox_OneTextboxNodeWithTheSameText(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Game::UINode* uiRoot = Game::GameManager::GetInstance().GetScene()->GetUIRoot().Get();
    std::string line = kChatBoxBenchName;
    line += "chat_normal : ";
    line += kChatBoxBenchMessage;
    const Game::UINode::UIString text = Engine::UTF8ToU32String(line);
    for (auto _ : state) {
        Engine::PointerTo<Game::UINode> node;
        node.Create()->AttachView(Game::ViewFactory::GetInstance().CreateView("Textbox"), "Textbox");
        node->SetFontScale(0.25f);
        node->SetText(text);
        const int index = uiRoot->AddChild(node, true);
        benchmark::DoNotOptimize(dynamic_cast<Game::UITextbox*>(node->GetView().Get())->GetTextWidth());
        uiRoot->RemoveChildAt(index);
    }
}
BENCHMARK(BM_ChatBox_OneTextboxNodeWithTheSameText);

} // namespace ChatBoxBenches
