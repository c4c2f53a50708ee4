/*
 * Builds one share sheet entry, loading its icon from the path right away and taking over the
 * action, and returns it under shared ownership.
 */
#include "sdk/platform/WebView/ActionSheetItem.h"

#include "sdk/platform/CustomizeView.h"

std::shared_ptr<ActionSheetItem> ActionSheetItem::getItemByTitle(const std::string& title,
                                                                 const std::string& iconPath, Block block) {
    auto item = std::make_shared<ActionSheetItem>();
    item->title = title;
    item->iconImg = CustomizeView::ImageAtPath(iconPath);
    item->block = std::move(block);
    return item;
}
