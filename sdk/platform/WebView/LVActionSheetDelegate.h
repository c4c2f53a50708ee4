#pragma once

#include <memory>

class LVActionSheetCell;

// What the icon sheet asks of its owner and tells it.
class LVActionSheetDelegate {
public:
    struct Size {
        double width = 0;
        double height = 0;
    };
    virtual ~LVActionSheetDelegate() = default;
    virtual int numberOfItemsInActionSheet() = 0;
    virtual std::shared_ptr<LVActionSheetCell> cellForActionAtIndex(int index) = 0;
    // The chosen icon, or -1 for a cancel; told once the sheet has slid away.
    virtual void DidTapOnItemAtIndex(int index) = 0;
    virtual Size cellSize() = 0;
    virtual void sheetBeginPop() {}
    virtual void sheetDidDismiss() {}
};
