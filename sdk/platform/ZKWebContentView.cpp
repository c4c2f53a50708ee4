#include "sdk/platform/ZKWebContentView.h"

#include "platform/foundation/PropertyList.h"

ZKWebContentView::ZKWebContentView(const Platform::CGRect& frame)
    : Platform::UIView(frame),
      m_webView(std::make_unique<Platform::UIWebView>(
          static_cast<float>(frame.GetMinX()), static_cast<float>(frame.GetMinY()),
          static_cast<float>(frame.size.width), static_cast<float>(frame.size.height))) {}

ZKWebContentView::~ZKWebContentView() {
    m_webView->SetDelegate(nullptr);
    m_webView->Close();
}

void ZKWebContentView::setFrame(const Platform::CGRect& frame) {
    Platform::UIView::setFrame(frame);
    if (m_webView) {
        PlaceWebView();
    }
}

void ZKWebContentView::layoutSubviews() {
    PlaceWebView();
}

void ZKWebContentView::PlaceWebView() {
    // The page's window sits where this view lies on screen (transforms of the tree are not followed).
    Platform::CGRect frame = this->frame();
    for (const Platform::UIView* parent = superview(); parent != nullptr; parent = parent->superview()) {
        const Platform::CGRect outer = parent->frame();
        frame.origin.x += outer.GetMinX() - parent->bounds().GetMinX();
        frame.origin.y += outer.GetMinY() - parent->bounds().GetMinY();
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
