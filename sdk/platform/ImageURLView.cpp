#include "sdk/platform/ImageURLView.h"

#include "platform/foundation/AppFolders.h"
#include "platform/ui/UIImage.h"
#include "sdk/platform/CustomizeView.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>

namespace {

bool g_imageUrlFileExists(const std::string& path) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::shared_ptr<const Platform::UIImage> g_imageUrlDecode(const std::string& bytes) {
    auto image =
        Platform::UIImage::FromData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return image ? std::make_shared<const Platform::UIImage>(std::move(*image)) : nullptr;
}

} // namespace

ImageURLView::~ImageURLView() {
    if (m_conn) {
        m_conn->Cancel();
    }
}

std::optional<std::string> ImageURLView::cachePath(const std::string& url) {
    if (url.empty()) {
        return std::nullopt;
    }
    // FNV-1a: stable across runs, unlike std::hash.
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : url) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return Platform::AppFolders::GetInstance().GetCachesFolder() + "/" + std::to_string(hash);
}

void ImageURLView::setUrlPath(const std::string& path) {
    if (path == m_urlPath) {
        return;
    }
    m_urlPath = path;
    reload();
}

void ImageURLView::ShowPicture(std::shared_ptr<const Platform::UIImage> image) {
    setImage(std::move(image));
    m_showsDefault = false;
}

void ImageURLView::stopLoading() {
    m_isLoading = false;
    if (m_conn) {
        m_conn->Cancel();
        m_conn.reset();
    }
    setImage(CustomizeView::ImageAtPath(Platform::AppFolders::GetInstance().GetPackageFolder() + "/" +
                                        kDefaultPicture));
    m_showsDefault = true;
}

void ImageURLView::reload() {
    stopLoading();
    if (m_urlPath.empty()) {
        return;
    }
    if (g_imageUrlFileExists(m_urlPath)) {
        auto image = CustomizeView::ImageAtPath(m_urlPath);
        if (!image) {
            stopLoading();
            return;
        }
        ShowPicture(image);
        return;
    }
    const std::optional<std::string> cached = cachePath(m_urlPath);
    if (cached && g_imageUrlFileExists(*cached)) {
        auto image = CustomizeView::ImageAtPath(*cached);
        if (!image) {
            std::remove(cached->c_str());
            stopLoading();
            return;
        }
        ShowPicture(image);
        return;
    }
    if (m_urlPath.find("://") == std::string::npos) {
        return;
    }
    m_connUrl = m_urlPath;
    m_conn = std::make_unique<Platform::HttpRequest>(m_urlPath);
    m_conn->SetTimeoutSeconds(kTimeoutSeconds);
    m_conn->SetDelegate(this);
    m_conn->Start();
}

void ImageURLView::saveCache(const std::string& bytes, const std::string& url) {
    const std::optional<std::string> path = cachePath(url);
    if (!path || bytes.empty()) {
        return;
    }
    const std::string temporary = *path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::remove(temporary.c_str());
            return;
        }
    }
    std::rename(temporary.c_str(), path->c_str());
}

void ImageURLView::RequestReceivedResponseHeaders(Platform::HttpRequest& /*request*/) {
    m_revData.clear();
    m_isLoading = true;
}

void ImageURLView::RequestFinished(Platform::HttpRequest& request) {
    m_isLoading = false;
    const int status = request.GetResponseStatusCode();
    m_revData = request.GetResponseData();
    const std::string url = m_connUrl;
    m_conn.reset();
    // Only a 2xx picture is kept, so an error page is never shown from the cache later.
    auto image = status >= 200 && status <= 299 ? g_imageUrlDecode(m_revData) : nullptr;
    if (!image) {
        stopLoading();
        return;
    }
    saveCache(m_revData, url);
    ShowPicture(image);
}

void ImageURLView::RequestFailed(Platform::HttpRequest& /*request*/) {
    // Ends cleanly: the default picture stays and a later reload tries again.
    m_isLoading = false;
    m_conn.reset();
}
