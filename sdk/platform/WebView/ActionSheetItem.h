#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Platform {
class UIImage;
}

// One share target of the web view's share sheet: a title, an icon and the action it runs with the share
// dictionary (texts by key, and the snapshot's JPEG bytes under "data" when there is one).
class ActionSheetItem {
public:
    struct ShareData {
        std::map<std::string, std::string> texts;
        bool hasData = false;
        std::string data;
    };
    using Block = std::function<void(const ShareData& share)>;

    // The item of a title, the picture of an icon file (none when it is missing) and an action.
    static std::shared_ptr<ActionSheetItem> getItemByTitle(const std::string& title,
                                                           const std::string& iconPath, Block block);

    std::string title;
    std::shared_ptr<const Platform::UIImage> iconImg;
    Block block;
};
