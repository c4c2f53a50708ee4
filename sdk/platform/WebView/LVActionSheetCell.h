#pragma once

#include "platform/ui/UIView.h"

#include <memory>

// One icon of the icon sheet: a 70 × 70 view with a clear background, its 57 × 57 icon at (6.5, 0) with
// rounded corners and a 13-point bold white title below it at y 63.
class LVActionSheetCell : public Platform::UIView {
public:
    static constexpr double kSize = 70.0;

    // init
    LVActionSheetCell();

    // The index of the cell's item.
    int index = 0;
    std::shared_ptr<Platform::UIImageView> iconView;
    std::shared_ptr<Platform::UILabel> titleLabel;
};
