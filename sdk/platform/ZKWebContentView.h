#pragma once

#include "platform/ui/UIOverlayView.h"
#include "platform/web/UIWebView.h"

#include <memory>
#include <string>

// A web page as a view of the native view tree: the page's window lies where the screen shows this view
// (its animations included), over what lies beneath it and under what lies over it, and shows while the
// view shows and the page has something to show. The notice alerts show their web and picture bodies in
// one. Main thread only.
class ZKWebContentView : public Platform::UIOverlayView, private Platform::UIWebViewDelegate {
public:
    explicit ZKWebContentView(const Platform::CGRect& frame);
    ~ZKWebContentView() override;

    Platform::UIWebView& GetWebView() { return *m_webView; }
    // The page's load events go to `delegate` (not owned; may be null); the view sees them first.
    void SetDelegate(Platform::UIWebViewDelegate* delegate) { m_delegate = delegate; }
    Platform::UIWebViewDelegate* GetDelegate() const { return m_delegate; }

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
    void PlaceWebView(const Platform::UIOverlayPlacement& placement);

    bool ShouldStartLoad(Platform::UIWebView& view, const Platform::WebNavigation& navigation) override;
    void DidStartLoad(Platform::UIWebView& view) override;
    void DidFinishLoad(Platform::UIWebView& view) override;
    void DidFailLoad(Platform::UIWebView& view, const Platform::WebLoadError& error) override;
    void DidChangeTitle(Platform::UIWebView& view) override;
    void DidChangeProgress(Platform::UIWebView& view) override;

    std::unique_ptr<Platform::UIWebView> m_webView;
    Platform::UIWebViewDelegate* m_delegate = nullptr;
    std::string m_requested;
    bool m_scalesPageToFit = false;
    // A document has loaded: until then the page's window would show an empty page where the view, clear,
    // shows what lies beneath it.
    bool m_hasPage = false;
    Platform::CGSize m_contentSize;
};
