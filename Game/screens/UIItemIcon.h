#pragma once

#include "engine/ui/UIView.h"

namespace Game {

class UIIcon;
class UINode;

// An item as a small square: the picture (the first "Icon" below it, on the item sheets) with grade stars,
// a frame for the item type and the enchant and upgrade marks. It draws nothing itself; it shows and hides
// the named children of its own layout, found at load and again after a copy.
class UIItemIcon : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Item Icon";
    static constexpr int kGradeCount = 7;
    static constexpr int kEnchantCount = 5;
    static constexpr int kTypeFrameCount = 7;

    UIItemIcon() = default;
    UIItemIcon(const UIItemIcon&) = default;
    UIItemIcon& operator=(const UIItemIcon&) = default;
    ~UIItemIcon() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnCopied() override;
    // Finds the children, puts the picture on the item sheets and hides the grade stars.
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    bool OnKeyInput(const UIKeyInput& key) override;

    // On the picture's current sheet (the item sheets after load).
    void SetIcon(int icon);
    // Each setter hides its whole group, then shows what the value selects (nothing outside the tables).
    void SetGrade(int grade);
    // 1 weapon, 2 magic weapon, 3 armor, 4 accessory, 5..7 gem, 8 item enchant, 9 gem enchant.
    void SetItemType(int type);
    // 1..4 with the small upgrade mark, 5 with the large one.
    void SetEnchantLevel(int level);

    // The values last given to the setters.
    int GetIcon() const { return m_icon; }
    int GetGrade() const { return m_grade; }
    int GetItemType() const { return m_itemType; }
    int GetEnchantLevel() const { return m_enchantLevel; }
    UIIcon* GetIconView() const;

private:
    void FindChildren();

    // The picture's view, held as the node holds it: a copy in progress may not be reachable as an icon yet.
    Engine::PointerTo<UIView> icon;
    UIIcon* Icon() const;
    Engine::PointerTo<UINode> gradeStars[kGradeCount];
    Engine::PointerTo<UINode> enchantMarks[kEnchantCount];
    // Weapon, armor, accessory, magic weapon, gem, item enchant, gem enchant: not the item-type order.
    Engine::PointerTo<UINode> typeFrames[kTypeFrameCount];
    Engine::PointerTo<UINode> upgradeMark1to4;
    Engine::PointerTo<UINode> upgradeMark5;
    int m_icon = 0;
    int m_grade = 0;
    int m_itemType = 0;
    int m_enchantLevel = 0;
};

} // namespace Game
