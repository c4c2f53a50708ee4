#pragma once

#include "engine/core/PointerTo.h"
#include "engine/ui/UIScrollView.h"

#include <cstdint>

namespace Game {

class UINode;

// The premium-currency spending event: one entry per step whose reward is not yet received, with the
// step's target, its reward text and a gauge or the reached mark, and a receive button that carries the
// step. It keeps no event data: every content update rebuilds from the game manager's event state.
// Layout type name "RubyConsumeEvent ScrollView".
class UIRubyConsumeEventScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "RubyConsumeEvent ScrollView";
    static constexpr const char* kLayoutFile = "ux/rubyconsume/ui_rubyconsume_event.vyu";
    static constexpr int kStepCount = 7;
    // An empty gauge still shows a sliver.
    static constexpr float kMinGauge = 0.001f;

    UIRubyConsumeEventScrollView() = default;
    UIRubyConsumeEventScrollView(const UIRubyConsumeEventScrollView&) = default;
    UIRubyConsumeEventScrollView& operator=(const UIRubyConsumeEventScrollView&) = default;
    ~UIRubyConsumeEventScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    // The scroll state stays: a reset leaves the list where it is.
    void Reset() override {}
    void OnUINodeUnloaded() override;
    // Rebuilds the entries at the kept vertical offset (clamped to the new list).
    void UpdateContent() override;
    bool OnKeyInput(const UIKeyInput&) override { return false; }

    void FillList();
    void ShowStepComplete(const Engine::PointerTo<UINode>& entry, int32_t step);
    void ShowStepProgress(const Engine::PointerTo<UINode>& entry, int32_t step, int32_t current,
                          int32_t threshold);
};

} // namespace Game
