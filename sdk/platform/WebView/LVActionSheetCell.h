#pragma once

#include <string>

// One icon of the icon sheet: 70 x 70, a 57 x 57 icon at (6.5, 0) with rounded corners, a 13-point bold white
// title below it at y 63.
class LVActionSheetCell {
public:
    static constexpr double kSize = 70.0;

    int index = 0;
    std::string iconPath;
    std::string title;
    // Where the sheet put the cell in its grid (centre and size).
    double centerX = 0;
    double centerY = 0;
    double width = kSize;
    double height = kSize;
};
