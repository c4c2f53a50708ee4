#pragma once

#include "engine/ui/UIScrollView.h"

namespace Game {

// The costume list. Layout type name "Costume ScrollView"; its content arrives with its screen.
class UICostumeScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Costume ScrollView";

    UICostumeScrollView() = default;
    UICostumeScrollView(const UICostumeScrollView&) = default;
    UICostumeScrollView& operator=(const UICostumeScrollView&) = default;
    ~UICostumeScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // Rebuilds the costume cards from the owned costumes.
    void BuildCards();

    // The costume id the list shows as selected; -1 for none.
    int GetSelectedCostumeID() const;
    void SetSelectedCostumeID(int id);
    int selectedCostumeID = -1;
};

} // namespace Game
