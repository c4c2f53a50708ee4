#pragma once

#include "platform/ui/UIView.h"
#include "platform/web/UIWebView.h"

#include <memory>
#include <string>

// A web page as a view of the native view tree: the WebKit view follows the view's place on screen. The
// notice alerts show their web and picture bodies in one. Main thread only.
class ZKWebContentView : public Platform::UIView {
public:
    explicit ZKWebContentView(const Platform::CGRect& frame);
    ~ZKWebContentView() override;

    Platform::UIWebView& GetWebView() { return *m_webView; }
    void setFrame(const Platform::CGRect& frame) override;
    void layoutSubviews() override;

    void LoadUrl(const std::string& url);
    // Bytes of a type ("image/gif"), shown as WebKit shows such a document.
    void LoadData(const std::string& bytes, const std::string& mimeType);
    void Reload();
    // The last address asked for (the data address for bytes).
    const std::string& GetRequestedUrl() const { return m_requested; }
    bool GetScalesPageToFit() const { return m_scalesPageToFit; }
    // The page's scroll area: the content size it was last measured or given, and its zoom.
    const Platform::CGSize& contentSize() const { return m_contentSize; }
    void setContentSize(const Platform::CGSize& size) { m_contentSize = size; }
    // WebKit zooms at once; `animated` is taken and has no effect.
    void ZoomToScale(double scale, bool animated);
    double GetZoomScale() const { return m_webView->GetZoomScale(); }
    void SetScalesPageToFit(bool scales) { m_scalesPageToFit = scales; }

private:
    void PlaceWebView();

    std::unique_ptr<Platform::UIWebView> m_webView;
    std::string m_requested;
    bool m_scalesPageToFit = false;
    Platform::CGSize m_contentSize;
};
