#include "sdk/platform/ZKWebContentView.h"

#include "platform/foundation/PropertyList.h"

ZKWebContentView::ZKWebContentView(const Platform::CGRect& frame)
    : Platform::UIOverlayView(frame),
      m_webView(std::make_unique<Platform::UIWebView>(
          static_cast<float>(frame.GetMinX()), static_cast<float>(frame.GetMinY()),
          static_cast<float>(frame.size.width), static_cast<float>(frame.size.height))) {
    m_webView->SetDelegate(this);
    setPlacement([this](const Platform::UIOverlayPlacement& placement) { PlaceWebView(placement); });
}

ZKWebContentView::~ZKWebContentView() {
    setPlacement(nullptr);
    m_webView->SetDelegate(nullptr);
    m_webView->Close();
}

void ZKWebContentView::PlaceWebView(const Platform::UIOverlayPlacement& placement) {
    if (!placement.visible || !m_hasPage) {
        // A page off screen keeps the size it was laid out at, so what it measures of itself stays true.
        m_webView->Hide();
        return;
    }
    m_webView->Place(placement);
    m_webView->Show();
}

bool ZKWebContentView::ShouldStartLoad(Platform::UIWebView& view, const Platform::WebNavigation& navigation) {
    return m_delegate == nullptr || m_delegate->ShouldStartLoad(view, navigation);
}

void ZKWebContentView::DidStartLoad(Platform::UIWebView& view) {
    if (m_delegate != nullptr) {
        m_delegate->DidStartLoad(view);
    }
}

void ZKWebContentView::DidFinishLoad(Platform::UIWebView& view) {
    m_hasPage = true;
    // The delegate may let go of this view: nothing of it is touched after.
    if (m_delegate != nullptr) {
        m_delegate->DidFinishLoad(view);
    }
}

void ZKWebContentView::DidFailLoad(Platform::UIWebView& view, const Platform::WebLoadError& error) {
    if (m_delegate != nullptr) {
        m_delegate->DidFailLoad(view, error);
    }
}

void ZKWebContentView::DidChangeTitle(Platform::UIWebView& view) {
    if (m_delegate != nullptr) {
        m_delegate->DidChangeTitle(view);
    }
}

void ZKWebContentView::DidChangeProgress(Platform::UIWebView& view) {
    if (m_delegate != nullptr) {
        m_delegate->DidChangeProgress(view);
    }
}

void ZKWebContentView::LoadUrl(const std::string& url) {
    m_requested = url;
    m_webView->LoadUrl(url);
}

void ZKWebContentView::LoadData(const std::string& bytes, const std::string& mimeType) {
    const std::string url = "data:" + mimeType + ";base64," + Platform::PropertyList::EncodeBase64(bytes);
    if (mimeType.rfind("image/", 0) != 0) {
        LoadUrl(url);
        return;
    }
    // A picture scaled to fit the view, in a page of its own: the toolkit's own picture document fits a
    // picture to the view's size before the page's zoom, so at a zoom above one it shows it that much
    // smaller.
    m_requested = url;
    m_webView->LoadHtml("<!DOCTYPE html><html><head><style>html,body{margin:0;height:100%;overflow:hidden}"
                        "img{display:block;width:100%;height:100%;object-fit:contain}</style></head>"
                        "<body><img src=\"" +
                        url + "\"></body></html>");
}

void ZKWebContentView::Reload() {
    m_webView->Reload();
}

void ZKWebContentView::ZoomToScale(double scale, bool /*animated*/) {
    m_webView->SetZoomScale(scale);
}
