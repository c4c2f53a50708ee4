#include "platform/web/UIWebView.h"

#include <webkit2/webkit2.h>

namespace Platform {

std::string UIWebView::DefaultUserAgent() {
    // Settings need no display; a fresh object holds WebKit's own agent.
    WebKitSettings* settings = webkit_settings_new();
    const gchar* agent = webkit_settings_get_user_agent(settings);
    std::string text = agent != nullptr ? agent : "";
    g_object_unref(settings);
    return text;
}

} // namespace Platform
