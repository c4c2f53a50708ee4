#pragma once

#include "engine/ui/UIImageView.h"

#include <cstdint>
#include <string>

namespace Game {

// The patch screen's image view: while resources download it steps the scene's "img_background" through a
// numbered series of cut files at a fixed interval; once no download runs it puts image 0 back. The
// interval and the number of images come from the boot text values when the node has loaded.
class UIResourcePatchImageView : public UIImageView {
public:
    static constexpr const char* kLayoutTypeName = "Resource Patch ImageView";
    static constexpr const char* kValueFile = "boot2/ux/ui_text_value.txt";
    static constexpr const char* kBackgroundName = "img_background";
    // UI name (type 0) holding the file-name prefix of the series.
    static constexpr uint32_t kPrefixNameId = 20018;
    static constexpr size_t kNameBufferSize = 200;

    UIResourcePatchImageView() = default;
    UIResourcePatchImageView(const UIResourcePatchImageView&) = default;
    UIResourcePatchImageView& operator=(const UIResourcePatchImageView&) = default;
    ~UIResourcePatchImageView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;

    // The cut file of image index: the prefix, the index, ".vyc"; empty when it does not fit the buffer.
    static std::string MakeImageFileName(int index);

    int32_t imageCount = 0;
    int32_t imageIndex = 0;
    float imageElapsed = 0;
    float imageChangeTime = 0;

private:
    void ClearImageFields();
};

} // namespace Game
