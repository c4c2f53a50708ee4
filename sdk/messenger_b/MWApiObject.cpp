#include "sdk/messenger_b/MWApiObject.h"

#include "platform/ui/UIImage.h"

namespace {
constexpr double kThumbJpegQuality = 0.6;
}

void MWMediaMessage::setThumbImage(const Platform::UIImage* image) {
    if (image == nullptr) {
        return;
    }
    m_thumbData = image->JPEGRepresentation(kThumbJpegQuality);
}
