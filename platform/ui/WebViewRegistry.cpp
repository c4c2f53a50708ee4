/*
 * Keeps named web views as records whose holders are subviews of one game view. Open converts the
 * pixel frame to points, adds the holder and then lets the presenter make the native object; Close
 * and Clear undo this in the opposite direction. The scale is read at the moment a frame is
 * converted, so it has to be set before Open or Move.
 */
#include "platform/ui/WebViewRegistry.h"

#include "platform/log/Log.h"
#include "platform/ui/UIOverlayView.h"

#include <new>

namespace Platform {

CGRect WebView::GetFrame() const {
    return holder != nullptr ? holder->frame() : CGRect{};
}

WebViewRegistry::WebViewRegistry() : m_gameView(std::make_shared<UIView>()) {}

WebViewRegistry::~WebViewRegistry() {
    Clear();
}

// The float scale makes this a fractional division: 301 pixels at scale 2 are 150.5 points.
CGRect WebViewRegistry::ToPoints(int x, int y, int width, int height) const {
    return {x / m_scale, y / m_scale, width / m_scale, height / m_scale};
}

WebViewRegistry& WebViewRegistry::GetInstance() {
    static WebViewRegistry registry;
    return registry;
}

void WebViewRegistry::ResetInstance() {
    // The one static object is destroyed and built again in place, so references to the registry
    // keep their address, while the presenter and the game view are new.
    WebViewRegistry& registry = GetInstance();
    registry.~WebViewRegistry();
    new (&registry) WebViewRegistry();
}

void WebViewRegistry::SetScreenScale(float scale) {
    // ToPoints divides by this value, so zero and negative scales never get in.
    m_scale = scale > 0 ? scale : 1.0f;
}

void WebViewRegistry::Open(const std::string& name, int x, int y, int width, int height,
                           const std::string& url) {
    // A view whose name is taken over could never be closed again: it goes first.
    Close(name);
    auto view = std::make_shared<WebView>();
    view->holder = std::make_shared<UIOverlayView>(ToPoints(x, y, width, height));
    view->url = url;
    view->loading = true;
    // Over the pages opened before, as a view added last.
    m_gameView->addSubview(view->holder);
    // The presenter runs once the holder has its frame and its superview, since it may read both;
    // the name is entered only after it returns.
    if (m_presenter) {
        view->native = m_presenter(*view);
    }
    m_named[name] = view;
    Log(LogLevel::Debug, "UI", "web view \"%s\" opened at %d,%d %dx%d", name.c_str(), x, y, width, height);
}

bool WebViewRegistry::Close(const std::string& name) {
    auto found = m_named.find(name);
    if (found == m_named.end()) {
        return false;
    }
    // This copy keeps the record alive once the map has let go of it.
    std::shared_ptr<WebView> view = found->second;
    m_named.erase(found);
    view->loading = false;
    view->holder->setPlacement(nullptr);
    view->holder->removeFromSuperview();
    view->native.reset();
    Log(LogLevel::Debug, "UI", "web view \"%s\" closed", name.c_str());
    return true;
}

bool WebViewRegistry::Move(const std::string& name, int x, int y, int width, int height) {
    auto found = m_named.find(name);
    if (found == m_named.end()) {
        return false;
    }
    found->second->holder->setFrame(ToPoints(x, y, width, height));
    return true;
}

std::vector<std::string> WebViewRegistry::GetNames() const {
    std::vector<std::string> names;
    names.reserve(m_named.size());
    for (const auto& entry : m_named) {
        names.push_back(entry.first);
    }
    return names;
}

const WebView* WebViewRegistry::Find(const std::string& name) const {
    auto found = m_named.find(name);
    return found != m_named.end() ? found->second.get() : nullptr;
}

void WebViewRegistry::Clear() {
    for (const auto& entry : m_named) {
        entry.second->holder->setPlacement(nullptr);
        entry.second->holder->removeFromSuperview();
        entry.second->native.reset();
    }
    // The presenter and the game view are left alone, so Open works again straight away. Views
    // already open keep their frames when only the scale changes; here they go together.
    m_named.clear();
    m_scale = 1.0f;
}

} // namespace Platform
