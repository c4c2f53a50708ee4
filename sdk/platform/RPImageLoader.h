#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class UIImage;
}

// Downloads the notice and ad pictures into the disk cache, under the file name the picture manager has
// registered for each URL; a picture already there completes at once, without network. Main thread only:
// completions run on the main queue (or at once from the cache).
class RPImageLoader {
public:
    static constexpr double kDefaultTimeoutSeconds = 30.0;
    static constexpr const char* kErrorDomain = "RPImageLoaderErrorDomain";
    static constexpr const char* kNoBodyDomain = "responseObject is nil";

    struct Error {
        std::string domain;
        int code = 0;
        std::string description;
    };
    using Completion =
        std::function<void(const std::optional<std::string>& data, const std::optional<Error>& error)>;

    static RPImageLoader& sharedInstance();
    // Tests only: every download cancelled, the default time-out.
    static void ResetInstance();
    ~RPImageLoader();

    void loadImageForURL(const std::string& url, Completion completion);
    std::shared_ptr<Platform::UIImage> getImageWithUrl(const std::string& url);
    void cancelRequestForUrl(const std::string& url);
    void cancelAllRequests();
    std::size_t GetRunningCount() const { return m_runningRequests.size(); }

    double timeoutInterval = kDefaultTimeoutSeconds;

private:
    RPImageLoader() = default;
    struct Running;
    void Finish(Running* running);

    std::vector<std::unique_ptr<Running>> m_runningRequests;
};
