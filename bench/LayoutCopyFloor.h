#pragma once

#include "engine/ui/UINode.h"

#include <benchmark/benchmark.h>

// The floor the list benchmarks compare their fills with: each iteration clears a plain node and adds
// `copies` deep copies of one layout to it.
inline void RunLayoutCopies(benchmark::State& state, const Engine::PointerTo<Game::UINode>& layout,
                            int copies) {
    Engine::PointerTo<Game::UINode> parent;
    parent.Create()->SetName("rows");
    for (auto _ : state) {
        parent->RemoveAllChildren();
        for (int i = 0; i < copies; ++i) {
            parent->AddChild(layout.Copy(), true);
        }
        benchmark::DoNotOptimize(parent->GetChildren().count);
    }
}
