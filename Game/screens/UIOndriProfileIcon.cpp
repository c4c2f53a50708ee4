/*
 * Shows a user's picture from a cached file, fetching it by URL when needed, with the default
 * picture in the meantime. SetImageURL only records the address and cache path and marks the view
 * unsettled; Render then advances the load, one step per draw. While a request runs, a
 * FetcherCallback on the heap holds a reference to the view, and the view keeps a plain pointer
 * back to it. Fetch events only set flags, which the next Render turns into a texture. Because
 * releasing the callback's reference can destroy the view, the back pointer is cleared before
 * Detach is called.
 */
#include "Game/screens/UIOndriProfileIcon.h"

#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "engine/core/FileUtility.h"
#include "engine/render/GLTexture.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePath.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

#include <cstdint>
#include <cstdio>

namespace Game {

namespace {

constexpr int kProfileIconTextureOption = 3;
constexpr std::size_t kProfileIconMaxOwnerLength = 64;

// Owner ids come from servers and name a file: only plain ids are used as they are.
bool ProfileIconIsPlainOwner(const std::string& owner) {
    // A 64-character id still passes and a 65-character one does not. An id such as "a/b" also
    // fails, so its digest is used and no path separator reaches the file name.
    if (owner.empty() || owner.size() > kProfileIconMaxOwnerLength) {
        return false;
    }
    for (const char c : owner) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

// The XOR comes before the multiply, and the cast keeps bytes above 127 from being sign-extended.
// Changing either would change the digests, and files already cached under them would no longer be
// found.
uint64_t ProfileIconFnv(const std::string& text, uint64_t basis) {
    uint64_t hash = basis;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// 32 hex digits of two independent 64-bit FNV-1a hashes.
std::string ProfileIconDigest(const std::string& text) {
    // Two 64-bit values at 16 hex digits each, plus the terminator: 2 * 16 + 1 = 33.
    char digest[33];
    std::snprintf(digest, sizeof digest, "%016llx%016llx",
                  static_cast<unsigned long long>(ProfileIconFnv(text, 0xcbf29ce484222325ull)),
                  static_cast<unsigned long long>(ProfileIconFnv(text, 0x84222325cbf29ce4ull)));
    return digest;
}

std::string ProfileIconDefaultName() {
    return GameDataNameTable::GetInstance().GetName(
        GameDataNameTable::UI, static_cast<uint32_t>(UIOndriProfileIcon::kDefaultPictureId));
}

} // namespace

// A null view gives a callback that is detached from the start.
UIOndriProfileIcon::FetcherCallback::FetcherCallback(UIOndriProfileIcon* view)
    : m_view(view != nullptr ? Engine::PointerTo<UIOndriProfileIcon>(view)
                             : Engine::PointerTo<UIOndriProfileIcon>()) {}

// Calls back into the view, which in turn calls Detach on this same object, so m_view is already
// empty when control returns and the view may be gone. The callback must have been created with
// new.
void UIOndriProfileIcon::FetcherCallback::OnFetchFinished(bool succeeded) {
    if (UIOndriProfileIcon* view = m_view.Get()) {
        // The view drops this callback's reference itself; it may end there.
        view->OnPictureFetchEnded(succeeded);
    }
    // Runs for a detached callback too, since nobody else frees one whose view has let go. Nothing
    // may touch a member after it.
    delete this;
}

// Neither frees the callback nor drops its view; both happen in OnFetchFinished.
void UIOndriProfileIcon::FetcherCallback::OnFetchError(int code, const char* message) {
    if (UIOndriProfileIcon* view = m_view.Get()) {
        view->OnPictureFetchError(code, message);
    }
}

void UIOndriProfileIcon::FetcherCallback::Detach() {
    m_view.Release();
}

UIOndriProfileIcon::~UIOndriProfileIcon() {
    DetachFetch();
}

const char* UIOndriProfileIcon::GetTypeName() const {
    return "UIOndriProfileIcon";
}

Engine::WeakPointerTo<UIView> UIOndriProfileIcon::GetWeakPointer() {
    return Engine::WeakPointerTo<UIOndriProfileIcon>(this);
}

Engine::PointerTo<UIView> UIOndriProfileIcon::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIOndriProfileIcon::CopyRaw() const {
    return Engine::PointerTo<UIOndriProfileIcon>(const_cast<UIOndriProfileIcon*>(this)).CopyRaw();
}

void UIOndriProfileIcon::OnCopied() {
    UIView::OnCopied();
    // The callback belongs to the original; a copy caught mid-download loads its picture itself.
    if (m_fetchCallback != nullptr || m_fetching || m_resultReady) {
        // Cleared without Detach: the copied pointer still names the original's callback, and
        // detaching it would cut the original off from its download.
        m_fetchCallback = nullptr;
        m_fetching = false;
        m_resultReady = false;
        // With a URL the copy becomes unsettled, so its next Render starts a load of its own. A
        // copy of a view with no download under way skips this block and keeps its settled state.
        m_settled = m_url.empty();
    }
}

void UIOndriProfileIcon::DetachFetch() {
    FetcherCallback* callback = m_fetchCallback;
    if (callback == nullptr) {
        return;
    }
    // Cleared first because Detach may release the last reference and destroy this view; no member
    // is used after that call.
    m_fetchCallback = nullptr;
    callback->Detach();
}

void UIOndriProfileIcon::Reset() {
    // The callback's reference may be the last one: keep the view until the reset is done.
    Engine::PointerTo<UIOndriProfileIcon> self = m_fetchCallback != nullptr
                                                     ? Engine::PointerTo<UIOndriProfileIcon>(this)
                                                     : Engine::PointerTo<UIOndriProfileIcon>();
    DetachFetch();
    m_url.clear();
    m_ownerId.clear();
    m_cachePath.clear();
    // Settled with an empty URL means that Render has nothing to load until SetImageURL is called
    // again.
    m_settled = true;
    m_fetching = false;
    m_resultReady = false;
    m_rememberedTexture.Release();
    m_remembered = false;
    UIView::Reset();
}

// Deliberately empty: the load advances in Render, so a view that is not drawn starts no download.
void UIOndriProfileIcon::Update(double /*dt*/, double /*time*/) {}

// Owner "user_1" with a URL ending in .png gives "user_1.png"; an extension outside the four gives
// plain "user_1". The rest of the URL is not part of the name, so a new address with the same
// owner and extension maps to the same file, and NeedsFetch decides whether that file will do.
std::string UIOndriProfileIcon::CacheFileName(const std::string& url, const std::string& ownerId) {
    const std::string owner = ProfileIconIsPlainOwner(ownerId) ? ownerId : ProfileIconDigest(ownerId);
    const std::string extension = Engine::GetFileExtension(url, false);
    if (extension == "png" || extension == "jpg" || extension == "bmp" || extension == "gif") {
        return owner + "." + extension;
    }
    return owner;
}

void UIOndriProfileIcon::SetImageURL(const char* url, const char* ownerId) {
    const std::string address = url != nullptr ? url : "";
    const std::string owner = ownerId != nullptr ? ownerId : "";
    // Setting the same picture again must not restart the load or drop a running download.
    if (address == m_url && owner == m_ownerId) {
        return;
    }
    // A download still running for the old picture no longer reaches this view; its reference may be the
    // last one, so the view holds itself until it is done.
    Engine::PointerTo<UIOndriProfileIcon> self = m_fetchCallback != nullptr
                                                     ? Engine::PointerTo<UIOndriProfileIcon>(this)
                                                     : Engine::PointerTo<UIOndriProfileIcon>();
    DetachFetch();
    m_url = address;
    m_ownerId = owner;
    // For an empty URL this holds a resource name rather than a cache file, which is why Render
    // tests m_url before it looks for the file.
    m_cachePath = m_url.empty() ? ProfileIconDefaultName() : kCacheFolder + CacheFileName(m_url, m_ownerId);
    // Replaces the previous user's picture at once instead of leaving it up during the load.
    ShowDefaultPicture();
    m_settled = m_url.empty();
    m_fetching = false;
    m_resultReady = false;
}

void UIOndriProfileIcon::ShowDefaultPicture() {
    const std::string name = ProfileIconDefaultName();
    Engine::PointerTo<ResourceManager>& manager = ResourceManager::GetInstance();
    Engine::PointerTo<Engine::GLTexture> texture;
    if (manager) {
        texture = manager->GetTexture(name.c_str(), kProfileIconTextureOption, false);
    }
    ShowTexture(texture);
}

void UIOndriProfileIcon::ShowCachedFile() {
    Engine::PointerTo<ResourceManager>& manager = ResourceManager::GetInstance();
    Engine::PointerTo<Engine::GLTexture> texture;
    if (manager) {
        texture = manager->GetProfileTexture(m_cachePath.c_str());
    }
    ShowTexture(texture);
}

// Texture and region change together; a region left from the previous texture would crop or
// stretch the new one.
void UIOndriProfileIcon::ShowTexture(const Engine::PointerTo<Engine::GLTexture>& texture) {
    SetTexture(texture);
    FitTextureRegion(texture.Get());
}

void UIOndriProfileIcon::FitTextureRegion(const Engine::GLTexture* texture) {
    float u = 1.0f;
    float v = 1.0f;
    // The texture's allocated size may exceed the picture (a power of two in each direction).
    if (texture != nullptr && texture->GetTextureWidth() > 0 && texture->GetTextureHeight() > 0) {
        // A picture 100 wide in a texture 128 wide gives u = 0.78125. The casts matter, as integer
        // division would give 0.
        u = static_cast<float>(texture->GetImageWidth()) / static_cast<float>(texture->GetTextureWidth());
        v = static_cast<float>(texture->GetImageHeight()) / static_cast<float>(texture->GetTextureHeight());
    }
    SetTextureExtent(u, v);
}

void UIOndriProfileIcon::SetTextureExtent(float u, float v) {
    const float rect[4] = {0.0f, 0.0f, u, v};
    SetTextureRect(rect);
    // The pivot is the centre of the drawn part, not of the whole texture: u = 0.78125 puts it at
    // 0.390625.
    SetPivot(u / 2.0f, v / 2.0f);
}

// A settled view just draws. Otherwise a ready result is shown, a running download is waited for,
// and with neither the load is started or the cached file used.
void UIOndriProfileIcon::Render(const UIRenderContext& context) {
    bool advance = true;
    if (m_settled) {
        Engine::PointerTo<Engine::GLTexture> shown = GetTexture();
        // A settled view whose texture object was destroyed (its pool emptied) loads its picture again.
        advance = shown.GetHeader() != nullptr && shown.Get() == nullptr;
        if (advance) {
            m_settled = false;
        }
    }
    // The file's presence decides, not the reported success: after a failed download, a file
    // already at the cache path is still shown.
    if (advance && m_resultReady) {
        const ResourcePath full(m_cachePath);
        if (!m_url.empty() && Engine::IsFileExist(full.c_str())) {
            ShowCachedFile();
        } else {
            ShowDefaultPicture();
        }
        m_settled = true;
        m_fetching = false;
        m_resultReady = false;
    } else if (advance && !m_fetching) {
        // Kept so that the check near the end can tell when a different texture has arrived, which
        // may be many draws later.
        m_rememberedTexture = GetTexture();
        m_remembered = true;
        const ResourcePath full(m_cachePath);
        ResourceFetcher* fetcher = GameManager::GetInstance().GetResourceFetcher();
        if (fetcher != nullptr && !m_url.empty() && fetcher->NeedsFetch(m_url.c_str(), full.c_str())) {
            // The cache folder has to exist before the fetcher writes the file there.
            Engine::MakeDirectoryChain(Engine::GetDirectoryPath(full.c_str()));
            auto* callback = new FetcherCallback(this);
            m_fetchCallback = callback;
            if (fetcher->Request(callback, m_url.c_str(), full.c_str())) {
                m_fetching = true;
                m_resultReady = false;
            } else {
                // A refused request sends no end event to free the callback, so it is deleted
                // here, which also releases its hold on the view. The view stays unsettled and
                // asks again at the next draw.
                m_fetchCallback = nullptr;
                delete callback;
            }
        } else {
            if (m_url.empty()) {
                ShowDefaultPicture();
            } else {
                ShowCachedFile();
            }
            m_settled = true;
        }
    }
    // Stays armed until the shown texture differs from the remembered one, so the native side is
    // told at most once per load, and only when a cache file exists. Letting go of the remembered
    // texture then ends this view's hold on the old picture.
    if (m_remembered && GetTexture().Get() != m_rememberedTexture.Get()) {
        const ResourcePath full(m_cachePath);
        if (!m_url.empty() && Engine::IsFileExist(full.c_str())) {
            NativeOnProfileImageStored();
        }
        m_rememberedTexture.Release();
        m_remembered = false;
    }
    UIView::Render(context);
}

// Only flags change here; the texture is set by the next Render. The success value is ignored
// because Render checks for the file itself.
void UIOndriProfileIcon::OnPictureFetchEnded(bool /*success*/) {
    m_fetching = false;
    m_resultReady = true;
    FetcherCallback* callback = m_fetchCallback;
    m_fetchCallback = nullptr;
    // Last: when the callback held the last reference, the view ends here.
    if (callback != nullptr) {
        callback->Detach();
    }
}

// Leaves m_fetchCallback set, so a later end event still reaches the view and releases the
// callback's reference.
void UIOndriProfileIcon::OnPictureFetchError(int /*code*/, const char* /*message*/) {
    m_fetching = false;
    m_resultReady = true;
}

void UIOndriProfileIcon::OnFetchFinished(bool /*succeeded*/) {
    OnPictureFetchEnded(false);
}

void UIOndriProfileIcon::OnFetchError(int /*code*/, const char* /*message*/) {
    m_fetching = false;
    m_resultReady = true;
}

void UIOndriProfileIcon::OnUINodeLoaded() {
    UIView::OnUINodeLoaded();
    // Something is drawn before any content update has supplied a URL.
    ShowDefaultPicture();
    UINode* node = GetOwner().Get();
    if (node != nullptr && node->HasFlag(UINode::kFlagContent)) {
        GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
    }
}

void UIOndriProfileIcon::UpdateContent() {
    UINode* node = GetOwner().Get();
    if (node != nullptr && node->HasFlag(UINode::kFlagContent)) {
        GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), false);
    }
}

void UIOndriProfileIcon::OnGraphicsReloaded() {
    UIView::OnGraphicsReloaded();
    // Local copies are needed because the members are emptied next. Without emptying them,
    // SetImageURL would see an unchanged picture and return early.
    const std::string url = m_url;
    const std::string owner = m_ownerId;
    m_url.clear();
    m_ownerId.clear();
    SetImageURL(url.c_str(), owner.c_str());
}

bool UIOndriProfileIcon::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UIView::OnMouseInput(input, childHandled)) {
        return true;
    }
    UINode* node = GetOwner().Get();
    // Only the start of a press with button 0 can be claimed, and only after the base view has
    // declined it.
    if (node == nullptr || input.began == 0 || input.button != 0 ||
        node->HasFlag(UINode::kFlagInputDisabled)) {
        return false;
    }
    return node->GetScreenRect().IsIntersect(input.screenX, input.screenY);
}

bool UIOndriProfileIcon::OnKeyInput(const UIKeyInput& key) {
    return UIView::OnKeyInput(key);
}

} // namespace Game
