#pragma once

#include "engine/resources/ResourceFetcher.h"
#include "engine/ui/UIView.h"

#include <string>

namespace Engine {
class GLTexture;
}

namespace Game {

// A messenger user's profile picture given by URL: downloaded once through the game's resource fetcher,
// kept under "ondri/profile_icon_cache/" named by the owner id, and drawn as the view's texture. The
// default picture (UI name 10001) shows until the picture is ready and whenever none can be had.
class UIOndriProfileIcon : public UIView, public ResourceFetcher::Callback {
public:
    static constexpr const char* kLayoutTypeName = "Ondri Profile Icon";
    static constexpr const char* kCacheFolder = "ondri/profile_icon_cache/";
    static constexpr int kDefaultPictureId = 10001;

    // One download's listener: it holds the view alive while the download runs and deletes itself after
    // the last event. Detached (no view) its events go nowhere.
    class FetcherCallback : public ResourceFetcher::Callback {
    public:
        explicit FetcherCallback(UIOndriProfileIcon* view);
        void OnFetchFinished(bool succeeded) override;
        void OnFetchError(int code, const char* message) override;
        // Drops the reference to the view; the view may end here.
        void Detach();
        bool IsAttached() const { return static_cast<bool>(m_view); }

    private:
        Engine::PointerTo<UIOndriProfileIcon> m_view;
    };

    UIOndriProfileIcon() = default;
    UIOndriProfileIcon(const UIOndriProfileIcon&) = default;
    UIOndriProfileIcon& operator=(const UIOndriProfileIcon&) = default;
    ~UIOndriProfileIcon() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    // Advances the load, then draws as a plain view.
    void Render(const UIRenderContext& context) override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    // The picture comes back from the disk cache at the next draw.
    void OnGraphicsReloaded() override;
    // Claims a press that starts inside the node, unless the node lets touches through.
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    bool OnKeyInput(const UIKeyInput& key) override;
    // A copy never takes over a download it did not start: it loads its picture anew.
    void OnCopied() override;

    // Null counts as empty. Nothing happens when both equal the current ones.
    void SetImageURL(const char* url, const char* ownerId);
    virtual void OnPictureFetchEnded(bool success);
    virtual void OnPictureFetchError(int code, const char* message);

    // The view's own fetcher-listener face; the fetcher is only ever handed a FetcherCallback.
    void OnFetchFinished(bool succeeded) override;
    void OnFetchError(int code, const char* message) override;

    const std::string& GetImageURL() const { return m_url; }
    const std::string& GetUserId() const { return m_ownerId; }
    // The cache file's resource path (for an empty URL, the default picture's name).
    const std::string& GetCachePath() const { return m_cachePath; }
    bool IsSettled() const { return m_settled; }
    bool IsFetching() const { return m_fetching; }
    bool HasFetchCallback() const { return m_fetchCallback != nullptr; }

    // The cache file name of an owner id and URL, below the cache folder.
    static std::string CacheFileName(const std::string& url, const std::string& ownerId);

private:
    void ShowDefaultPicture();
    void ShowTexture(const Engine::PointerTo<Engine::GLTexture>& texture);
    // The region of the texture the picture fills (all of it without a texture), and that region as the
    // drawn one with its centre as the pivot.
    void FitTextureRegion(const Engine::GLTexture* texture);
    void SetTextureExtent(float u, float v);
    void ShowCachedFile();
    // Drops the outstanding download's hold on this view; its later events reach no view.
    void DetachFetch();

    std::string m_url;
    std::string m_ownerId;
    std::string m_cachePath;
    bool m_settled = true;
    bool m_fetching = false;
    bool m_resultReady = false;
    FetcherCallback* m_fetchCallback = nullptr;
    Engine::PointerTo<Engine::GLTexture> m_rememberedTexture;
    bool m_remembered = false;
};

} // namespace Game
