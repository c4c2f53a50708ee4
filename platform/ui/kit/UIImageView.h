#pragma once

#include "platform/ui/UIImage.h"
#include "platform/ui/kit/UIView.h"

#include <memory>

namespace Platform::Kit {

// A view showing a picture (none: nothing).
class UIImageView : public UIView {
public:
    using UIView::UIView;

    const std::shared_ptr<const UIImage>& GetImage() const { return m_image; }
    void SetImage(std::shared_ptr<const UIImage> image) { m_image = std::move(image); }
    double GetContentScale() const { return m_contentScale; }
    void SetContentScale(double scale) { m_contentScale = scale; }
    // Caps of a stretchable picture (left width, top height): the picture stretches between them.
    const CGSize& GetImageCaps() const { return m_caps; }
    void SetImageCaps(const CGSize& caps) { m_caps = caps; }

private:
    std::shared_ptr<const UIImage> m_image;
    double m_contentScale = 1.0;
    CGSize m_caps;
};

} // namespace Platform::Kit
