#include "sdk/platform/AnnouncementAlertView.h"

#include "platform/ui/UIApplication.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/ZKCommonMethods.h"

#include <string>

namespace {

// FNV-1a over what the notice's bands show.
struct NoticeContentDigest {
    std::uint64_t value = 14695981039346656037ull;

    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value = (value ^ bytes[i]) * 1099511628211ull;
        }
    }
    void Text(const std::string& text) {
        const std::size_t size = text.size();
        Bytes(&size, sizeof size);
        Bytes(text.data(), text.size());
    }
    void Text(const std::optional<std::string>& text) {
        const bool has = text.has_value();
        Bytes(&has, sizeof has);
        if (has) {
            Text(*text);
        }
    }
    template <class T> void Number(T number) { Bytes(&number, sizeof number); }
};

} // namespace

bool AnnouncementAlertView::BuildKey::operator==(const BuildKey& other) const {
    return model == other.model && content == other.content && style == other.style &&
           orientation == other.orientation && screen == other.screen;
}

AnnouncementAlertView::BuildKey AnnouncementAlertView::CurrentBuildKey() const {
    NoticeContentDigest digest;
    digest.Text(cancelTitle);
    digest.Text(confirmTitle);
    digest.Number(static_cast<bool>(confirmBlock));
    if (model) {
        digest.Text(model->msgTitle);
        digest.Text(model->msgContent);
        digest.Text(model->msgUrl);
        digest.Text(model->contentUrl);
        digest.Number(model->contentType);
        for (const PicDataModel& picture : model->picArray) {
            digest.Number(picture.screenDir);
            digest.Text(picture.picPath);
        }
    }
    const Platform::UIApplication& app = Platform::UIApplication::GetInstance();
    return {model.get(), digest.value, style, app.GetStatusBarOrientation(), app.GetScreenBounds().size};
}

void AnnouncementAlertView::resizeAlertView() {
    if (builtFrom && *builtFrom == CurrentBuildKey()) {
        return;
    }
    // The alert's own style: a Blue, Black or Custom notice keeps its look after a rotation.
    AnnouncementManager::resizeAlertView(
        *this, Platform::UIApplication::GetInstance().GetStatusBarOrientation(), style);
}

void AnnouncementAlertView::showWithStyle(int presentation) {
    KXAlertView::showWithStyle(presentation);
    const std::string msgId = model && model->msgID ? *model->msgID : std::string();
    ZKCommonMethods::reportNoticeEvent(1, model && model->msgID ? msgId.c_str() : nullptr);
}
