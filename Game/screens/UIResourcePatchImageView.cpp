/*
 * Cycles the scene's background picture during a patch download. Loading the node reads the
 * interval and image count, Update counts time and moves imageIndex, and MakeImageFileName turns
 * the index into the cut file for the background node's view. The view changed is therefore that
 * of "img_background", found again on each update, and not necessarily this one.
 */
#include "Game/screens/UIResourcePatchImageView.h"

#include "Game/manager/GameManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <cstdio>

namespace Game {

namespace {

// Gives 0 when no resource manager exists; otherwise the text stored under the key is converted to
// a number.
int PatchImageValue(const char* key) {
    Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance();
    if (!resources) {
        return 0;
    }
    const UTF8String text = resources->GetTextOrEmpty(UIResourcePatchImageView::kValueFile, key);
    return Engine::StringToInt(Engine::UTF8ToNarrowString(std::string(text.begin(), text.end())));
}

} // namespace

UIResourcePatchImageView::~UIResourcePatchImageView() {
    ClearImageFields();
}

const char* UIResourcePatchImageView::GetTypeName() const {
    return "UIResourcePatchImageView";
}

Engine::WeakPointerTo<UIView> UIResourcePatchImageView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIResourcePatchImageView>(this);
}

Engine::PointerTo<UIView> UIResourcePatchImageView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIResourcePatchImageView::CopyRaw() const {
    return Engine::PointerTo<UIResourcePatchImageView>(const_cast<UIResourcePatchImageView*>(this)).CopyRaw();
}

// This also clears the interval and count, which stay 0 until OnUINodeLoaded reads them again.
void UIResourcePatchImageView::ClearImageFields() {
    imageCount = 0;
    imageIndex = 0;
    imageElapsed = 0;
    imageChangeTime = 0;
}

void UIResourcePatchImageView::Reset() {
    ClearImageFields();
    UIImageView::Reset();
}

void UIResourcePatchImageView::OnUINodeLoaded() {
    UIImageView::OnUINodeLoaded();
    imageChangeTime = static_cast<float>(PatchImageValue("resource_patch_image_change_time"));
    imageCount = PatchImageValue("resource_patch_image_total_count");
}

std::string UIResourcePatchImageView::MakeImageFileName(int index) {
    char prefix[kNameBufferSize] = {};
    GameDataNameTable::GetInstance().GetNameInto(0, kPrefixNameId, prefix);
    char file[kNameBufferSize] = {};
    // snprintf returns the length the whole name needs, so a result of 200 or more means it was
    // cut; 199 characters is the longest that fits beside the terminator.
    const int written = std::snprintf(file, sizeof(file), "%s%d.vyc", prefix, index);
    // A name cut short would name another file: none rather than a wrong one.
    if (written < 0 || static_cast<size_t>(written) >= sizeof(file)) {
        return {};
    }
    return file;
}

void UIResourcePatchImageView::Update(double dt, double time) {
    UIImageView::Update(dt, time);
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    Engine::PointerTo<UINode> background =
        root != nullptr ? root->FindNode(kBackgroundName, true) : Engine::PointerTo<UINode>();
    if (!background) {
        return;
    }
    UIView* view = background->GetView().Get();
    if (GameManager::GetInstance().IsPatchDownloadActive()) {
        imageElapsed = static_cast<float>(static_cast<double>(imageElapsed) + dt);
        // The time must exceed the interval, so at exactly the interval the image stays for one
        // more update. With three images the index runs 0, 1, 2, 0, and the first file set in a
        // download is normally image 1.
        if (!(imageElapsed > imageChangeTime)) {
            return;
        }
        imageElapsed = 0;
        imageIndex = imageIndex + 1 == imageCount ? 0 : imageIndex + 1;
    } else if (imageIndex != 0) {
        // Runs once after a download that left another image showing; later updates find index 0
        // and return without setting the file again.
        imageIndex = 0;
    } else {
        return;
    }
    const std::string file = MakeImageFileName(imageIndex);
    if (view != nullptr && !file.empty()) {
        view->SetCutFile(file.c_str());
    }
}

} // namespace Game
