#pragma once

#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"

namespace Game {

// The screen of a VIP stage skip: the account progress, the gold and the bonus lines, and one loot icon per
// run that dropped something, in run order without gaps. It fills when its layout has loaded and claims
// presses on itself, as the stage result screen does.
class UIVipSkipResultView : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "VipSkip Result View";
    static constexpr int kRunCount = 10;
    static constexpr float kStackedLineSpacing = 1.3f;

    UIVipSkipResultView();
    UIVipSkipResultView(const UIVipSkipResultView&) = default;
    UIVipSkipResultView& operator=(const UIVipSkipResultView&) = default;
    ~UIVipSkipResultView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnCopied() override;
    void OnUINodeLoaded() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    bool OnKeyInput(const UIKeyInput& key) override;

    void ResetChildren();
    void BindChildren();

    Engine::PointerTo<UINode> levelText;
    Engine::PointerTo<UINode> levelShadowText;
    Engine::PointerTo<UINode> nameText;
    Engine::PointerTo<UINode> nameShadowText;
    Engine::PointerTo<UINode> expGauge;
    Engine::PointerTo<UINode> expGaugeAtOnce;
    Engine::PointerTo<UINode> expPercentText;
    Engine::PointerTo<UINode> goldText;
    Engine::PointerTo<UINode> vipGoldLabel;
    Engine::PointerTo<UINode> vipGoldValue;
    Engine::PointerTo<UINode> peltaGoldLabel;
    Engine::PointerTo<UINode> peltaGoldValue;

private:
    void FillAccount();
    void FillGold();
    void FillVipLine();
    void FillPeltaLine();
    static void FillLoot(const Engine::PointerTo<UINode>& root);
};

} // namespace Game
