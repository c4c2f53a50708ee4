#pragma once

#include "engine/ui/UIScrollView.h"

namespace Game {

// The tower-boast popup's list of friends: those whose own tower record lies one stage below the player's,
// the friends just overtaken. Filled once when its layout loads; a refresh of open views leaves it.
class UIFriendBoastScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Friend Boast ScrollView";
    static constexpr int kFirstTowerStage = 10000;

    UIFriendBoastScrollView() = default;
    UIFriendBoastScrollView(const UIFriendBoastScrollView&) = default;
    UIFriendBoastScrollView& operator=(const UIFriendBoastScrollView&) = default;
    ~UIFriendBoastScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override {}
    void OnUINodeLoaded() override;
};

} // namespace Game
