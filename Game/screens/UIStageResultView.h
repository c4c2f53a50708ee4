#pragma once

#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/UIView.h"

#include <cstdint>

namespace Game {

// The screen of a won battle: the gains, the bonus lines, the account gauge and the clear time, what the
// battle gave (an item, a hero or a currency) and the buttons that lead on. It fills everything when its
// layout has loaded, from the panels found under the scene's UI root, and claims presses on itself so
// nothing behind the result panel gets them.
class UIStageResultView : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Stage Result View";

    UIStageResultView();
    UIStageResultView(const UIStageResultView&) = default;
    UIStageResultView& operator=(const UIStageResultView&) = default;
    ~UIStageResultView() override;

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
    // Binds only the members whose nodes it finds, and nothing without all three panels.
    void BindChildren();

    // The reward item and hero ids of a play mode's own result record (0 for the other modes).
    static void RewardIdsOfMode(uint32_t mode, int& itemId, int& heroId);

    Engine::PointerTo<UITextbox> goldGainText;
    Engine::PointerTo<UITextbox> expGainText;
    Engine::PointerTo<UITextbox> levelText;
    Engine::PointerTo<UITextbox> levelShadowText;
    Engine::PointerTo<UINode> vipExpLabel;
    Engine::PointerTo<UINode> vipExpValue;
    Engine::PointerTo<UINode> vipGoldLabel;
    Engine::PointerTo<UINode> vipGoldValue;
    Engine::PointerTo<UINode> peltaGoldLabel;
    Engine::PointerTo<UINode> peltaGoldValue;
    Engine::PointerTo<UINode> peltaOnlyGoldLabel;
    Engine::PointerTo<UINode> peltaOnlyGoldValue;

private:
    void FillSummary(const Engine::PointerTo<UINode>& root, uint32_t mode);
    void FillGains();
    void FillVipLines();
    void FillPeltaLine();
    void FillAccount(const Engine::PointerTo<UINode>& root);
    void FillClearTime(const Engine::PointerTo<UINode>& root, uint32_t mode);
    void FillNavigation(const Engine::PointerTo<UINode>& root, uint32_t mode, int itemId, int heroId);
    void FillRewards(const Engine::PointerTo<UINode>& root, uint32_t mode, int itemId, int heroId);
    void FillItemReward(const Engine::PointerTo<UINode>& root, uint32_t mode, int itemId, int heroId);
    void FillHeroReward(const Engine::PointerTo<UINode>& root, uint32_t mode, int heroId);
    void FillCurrencyReward(const Engine::PointerTo<UINode>& root, uint32_t mode);
};

} // namespace Game
