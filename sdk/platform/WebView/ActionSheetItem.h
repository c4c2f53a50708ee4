#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

// One share target of the web view's share sheet: a title, an icon file and the action it runs with the
// share dictionary (texts by key, and the snapshot's JPEG bytes under "data" when there is one).
class ActionSheetItem {
public:
    struct ShareData {
        std::map<std::string, std::string> texts;
        bool hasData = false;
        std::string data;
    };
    using Block = std::function<void(const ShareData& share)>;

    static std::shared_ptr<ActionSheetItem> getItemByTitle(const std::string& title,
                                                           const std::string& iconPath, Block block) {
        auto item = std::make_shared<ActionSheetItem>();
        item->title = title;
        item->iconPath = iconPath;
        item->block = std::move(block);
        return item;
    }

    std::string title;
    std::string iconPath;
    Block block;
};
