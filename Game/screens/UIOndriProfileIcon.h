#pragma once

#include "engine/ui/UIView.h"

#include <string>

namespace Game {

// A messenger user's profile picture, given by its address. The picture itself (the download, the picture
// cache and the default picture) belongs to the view's own screen; the view keeps the address and the
// user id it was given.
class UIOndriProfileIcon : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Ondri Profile Icon";

    UIOndriProfileIcon() = default;
    UIOndriProfileIcon(const UIOndriProfileIcon&) = default;
    UIOndriProfileIcon& operator=(const UIOndriProfileIcon&) = default;
    ~UIOndriProfileIcon() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // Null is taken as empty. Nothing changes when both are the ones already kept.
    void SetImageURL(const char* url, const char* userId);
    const std::string& GetImageURL() const { return m_imageUrl; }
    const std::string& GetUserId() const { return m_userId; }

private:
    std::string m_imageUrl;
    std::string m_userId;
};

} // namespace Game
