#pragma once

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"
#include "sdk/platform/AnnouncementViewConfig.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {
class UIImage;
}

// A skinned panel of the notice alerts: a three-slice background (left cap, stretched middle, right cap)
// from a style's image set or from a band record, an optional icon and a message label that is centred, or
// scrolls when it is too tall.
class CustomizeView : public Platform::UIView {
public:
    struct Insets {
        double top = 0, left = 0, bottom = 0, right = 0;
    };

    // initWithFrame:position:style:
    CustomizeView(const Platform::CGRect& frame, int position, int style);
    // initWithConfig:
    explicit CustomizeView(const std::shared_ptr<AnnouncementViewConfig>& config);
    // A plain panel (no slices).
    explicit CustomizeView(const Platform::CGRect& frame) : Platform::UIView(frame) {}

    // "_top.png", "_mid.png", "_bottom.png" for positions 0, 1, 2; none otherwise.
    static std::optional<std::string> getSubfixPathByPos(int position);
    // The picture of a file, or none when the path is empty or the file is not a picture.
    static std::shared_ptr<const Platform::UIImage> ImageAtPath(const std::string& path);

    std::shared_ptr<Platform::UIImageView>
    addImageViewAsSubview(const std::string& path, const Platform::CGRect& frame, Platform::CGSize caps);
    std::shared_ptr<Platform::UILabel> addLabelAsSubview(const std::string& text);
    void setLabel(const std::shared_ptr<Platform::UILabel>& label);

    Insets contentInsets;
    int contentType = 0;
    std::shared_ptr<AnnouncementViewConfig> viewConfig;
    std::shared_ptr<Platform::UIImageView> leftBgView;
    std::shared_ptr<Platform::UIImageView> strechBgView;
    std::shared_ptr<Platform::UIImageView> rightBgView;
    std::shared_ptr<Platform::UIImageView> iconView;
    std::shared_ptr<Platform::UILabel> messageLbl;
    int style = 0;
    // The names the slices were looked up under (the image-set files of a position).
    std::string leftImagePath, midImagePath, rightImagePath;

private:
    void AddSlices(const std::string& left, const std::string& mid, const std::string& right);
};
