#pragma once

#include "platform/http/HttpRequest.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <optional>
#include <string>

// A picture view showing a local picture file or the picture at a URL, which it downloads itself and keeps
// in the caches folder. Until a picture is there it shows the app's default picture "defalut.png".
class ImageURLView : public Platform::UIImageView, private Platform::HttpRequestDelegate {
public:
    static constexpr double kTimeoutSeconds = 30.0;
    static constexpr const char* kDefaultPicture = "defalut.png";

    using Platform::UIImageView::UIImageView;
    ~ImageURLView() override;

    static std::optional<std::string> cachePath(const std::string& url);
    const std::string& urlPath() const { return m_urlPath; }
    void setUrlPath(const std::string& path);
    void reload();
    void stopLoading();
    void saveCache(const std::string& bytes, const std::string& url);
    bool IsLoading() const { return m_isLoading; }
    bool HasConnection() const { return m_conn != nullptr; }
    // Whether the default picture is the one shown.
    bool ShowsDefaultPicture() const { return m_showsDefault; }

private:
    void RequestReceivedResponseHeaders(Platform::HttpRequest& request) override;
    void RequestFinished(Platform::HttpRequest& request) override;
    void RequestFailed(Platform::HttpRequest& request) override;
    void ShowPicture(std::shared_ptr<const Platform::UIImage> image);

    std::string m_revData;
    bool m_isLoading = false;
    std::string m_urlPath;
    std::unique_ptr<Platform::HttpRequest> m_conn;
    std::string m_connUrl;
    bool m_showsDefault = true;
};
