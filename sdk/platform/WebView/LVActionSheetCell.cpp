/*
 * Builds an icon cell: the icon view and the title label are made at fixed places and added as
 * subviews, for the cell's user to fill with a picture and a text.
 */
#include "sdk/platform/WebView/LVActionSheetCell.h"

LVActionSheetCell::LVActionSheetCell() : Platform::UIView(Platform::CGRect(0, 0, kSize, kSize)) {
    setBackgroundColor(Platform::UIColor::Clear());
    // Centred across the cell: (70 - 57) / 2 = 6.5 points stay free on either side.
    iconView = std::make_shared<Platform::UIImageView>(Platform::CGRect(6.5, 0, 57, 57));
    iconView->setBackgroundColor(Platform::UIColor::Clear());
    iconView->setCornerRadius(8);
    iconView->setClipsToBounds(true);
    iconView->setUserInteractionEnabled(false);
    addSubview(iconView);
    titleLabel = std::make_shared<Platform::UILabel>(Platform::CGRect(0, 63, kSize, 13));
    titleLabel->setBackgroundColor(Platform::UIColor::Clear());
    titleLabel->setTextAlignment(Platform::NSTextAlignment::kCenter);
    titleLabel->setFont(Platform::UIFont::boldSystemFontOfSize(13));
    titleLabel->setTextColor(Platform::UIColor::White());
    titleLabel->setUserInteractionEnabled(false);
    addSubview(titleLabel);
}
