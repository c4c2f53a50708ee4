#include "sdk/platform/ZKWebContentView.h"

#include "platform/foundation/PropertyList.h"

ZKWebContentView::ZKWebContentView(const Platform::CGRect& frame)
    : Platform::Kit::UIView(frame),
      m_webView(std::make_unique<Platform::UIWebView>(
          static_cast<float>(frame.GetMinX()), static_cast<float>(frame.GetMinY()),
          static_cast<float>(frame.size.width), static_cast<float>(frame.size.height))) {}

ZKWebContentView::~ZKWebContentView() {
    m_webView->SetDelegate(nullptr);
    m_webView->Close();
}

void ZKWebContentView::SetFrame(const Platform::CGRect& frame) {
    Platform::Kit::UIView::SetFrame(frame);
    if (m_webView) {
        PlaceWebView();
    }
}

void ZKWebContentView::LayoutSubviews() {
    PlaceWebView();
}

void ZKWebContentView::PlaceWebView() {
    // The page's window sits where this view lies on screen (transforms of the tree are not followed).
    Platform::CGRect frame = GetFrame();
    for (const Platform::Kit::UIView* parent = GetSuperview(); parent != nullptr;
         parent = parent->GetSuperview()) {
        const Platform::CGRect outer = parent->GetFrame();
        frame.origin.x += outer.GetMinX() - parent->GetBounds().GetMinX();
        frame.origin.y += outer.GetMinY() - parent->GetBounds().GetMinY();
    }
    m_webView->SetFrame(static_cast<float>(frame.GetMinX()), static_cast<float>(frame.GetMinY()),
                        static_cast<float>(frame.size.width), static_cast<float>(frame.size.height));
}

void ZKWebContentView::LoadUrl(const std::string& url) {
    m_requested = url;
    m_webView->LoadUrl(url);
}

void ZKWebContentView::LoadData(const std::string& bytes, const std::string& mimeType) {
    LoadUrl("data:" + mimeType + ";base64," + Platform::PropertyList::EncodeBase64(bytes));
}

void ZKWebContentView::Reload() {
    m_webView->Reload();
}

void ZKWebContentView::ZoomToScale(double scale, bool /*animated*/) {
    m_webView->SetZoomScale(scale);
}
