#pragma once

#include "platform/web/UIWebView.h"

#include <memory>
#include <optional>
#include <string>

// Hands the encrypted token of a login to messenger A's social-space pages: a hidden page of their host
// writes it into that host's local storage under "<open id>_<app id>". One shared instance, created by the
// first token and dropped with the authorisation object. Main thread only.
class QMWebViewLoadJs : private Platform::UIWebViewDelegate {
public:
    static QMWebViewLoadJs& getInstance();
    static void clear();

    // Nothing unless all three are given; replaces the hidden page of an earlier call.
    void loadJS(const std::optional<std::string>& appId, const std::optional<std::string>& openId,
                const std::optional<std::string>& key);
    // The script every page of the hidden view runs first, for the host `domain`.
    static std::string Script(const std::string& domain, const std::string& storageKey,
                              const std::string& token);

    bool HasWebView() const { return m_webView != nullptr; }

private:
    QMWebViewLoadJs() = default;
    ~QMWebViewLoadJs() override;

    void DidFinishLoad(Platform::UIWebView& view) override;
    void DidFailLoad(Platform::UIWebView& view, const Platform::WebLoadError& error) override;
    // The view goes once the load has ended, after the callback that reports it has returned.
    void DropWebViewLater();
    void DropWebView();

    std::optional<std::string> m_key;
    std::optional<std::string> m_openId;
    std::optional<std::string> m_appId;
    std::unique_ptr<Platform::UIWebView> m_webView;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
