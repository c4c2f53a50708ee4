// The per-frame refill of "txt_stamina_recovery", the last member of the 't' chain, while its countdown text
// does not change (the frame clock stands still), against the floor of the same work done bare: one
// unordered_map find of the name and Engine::IntToString of the two numbers.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

namespace StaminaRecoveryFillBenches {

void BM_StaminaRecovery_Fill(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.CreateUser();
    clients.SetTimeMs(10000);
    GCLocalUser* user = clients.GetUser();
    user->SetStamina(3);
    user->SetStaminaChargeTime(10000 + 125300);
    Engine::PointerTo<Game::UINode> node;
    node.Create()->SetName("txt_stamina_recovery");
    node->AttachView(Game::ViewFactory::GetInstance().CreateView("Textbox"), "Textbox");
    Game::UIHandler& handler = *Game::GameManager::GetInstance().GetUIHandler();
    const Engine::WeakPointerTo<Game::UIView> view = node->GetView()->GetWeakPointer();
    handler.OnUIViewContentUpdateNeeded(view, false);
    for (auto _ : state) {
        handler.OnUIViewContentUpdateNeeded(view, false);
    }
    benchmark::DoNotOptimize(node->GetFlags());
}
BENCHMARK(BM_StaminaRecovery_Fill);

// The floor: find the name among the chain's last member's names, then write the two numbers.
void BM_StaminaRecovery_MapFindAndFormat(benchmark::State& state) {
    std::unordered_map<std::string, int> names;
    int index = 0;
    for (const char* name :
         {"txt_stamina", "txt_min_stamina", "txt_stamina_recovery", "txt_energy_recovery", "txt_energy",
          "txt_energy_recovery_shadow", "tab_raid_01", "tab_raid_02", "tab_raid_03"}) {
        names.emplace(name, index++);
    }
    const std::string name = "txt_stamina_recovery";
    int minutes = 2;
    int seconds = 6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(names.find(name));
        benchmark::DoNotOptimize(minutes);
        benchmark::DoNotOptimize(seconds);
        std::string text = Engine::IntToString(minutes, 2);
        text += Engine::IntToString(seconds, 2);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_StaminaRecovery_MapFindAndFormat);

} // namespace StaminaRecoveryFillBenches
