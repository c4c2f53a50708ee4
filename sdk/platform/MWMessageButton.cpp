#include "sdk/platform/MWMessageButton.h"

#include "sdk/platform/ZELKITLogger.h"

#include <nlohmann/json.hpp>

MWMessageButton::MWMessageButton(std::string buttonName) : name(std::move(buttonName)) {
    ZKLOG(" MWMessageButton");
}

MWMessageButton::~MWMessageButton() {
    ZKLOG(" ~~MWMessageButton");
}

ButtonApp::ButtonApp(std::string buttonName, std::string ext)
    : MWMessageButton(std::move(buttonName)), messageExt(std::move(ext)) {
    ZKLOG(" ButtonApp");
}

ButtonApp::~ButtonApp() {
    ZKLOG(" ~~ButtonApp");
}

std::string ButtonApp::parserToJsonString() {
    if (name.empty() || messageExt.empty()) {
        ZKLOG(" buttonApp param empty, cannot parser");
        return "";
    }
    return nlohmann::json{{"type", "app"}, {"name", name}, {"app", {{"message_ext", messageExt}}}}.dump();
}

ButtonWebview::ButtonWebview(std::string buttonName, std::string url)
    : MWMessageButton(std::move(buttonName)), webViewUrl(std::move(url)) {
    ZKLOG(" ButtonWebview");
}

ButtonWebview::~ButtonWebview() {
    ZKLOG(" ~~ButtonWebview");
}

std::string ButtonWebview::parserToJsonString() {
    if (name.empty() || webViewUrl.empty()) {
        ZKLOG(" buttonwebview param empty, cannot parser");
        return "";
    }
    return nlohmann::json{{"type", "web"}, {"name", name}, {"webview", {{"url", webViewUrl}}}}.dump();
}

ButtonRankView::ButtonRankView(std::string buttonName, std::string rankTitle, std::string rankButtonName,
                               std::string ext)
    : MWMessageButton(std::move(buttonName)), title(std::move(rankTitle)),
      buttonName(std::move(rankButtonName)), messageExt(std::move(ext)) {
    ZKLOG(" ButtonRankView");
}

ButtonRankView::~ButtonRankView() {
    ZKLOG(" ~~ButtonRankView");
}

std::string ButtonRankView::parserToJsonString() {
    if (name.empty() || title.empty() || buttonName.empty() || messageExt.empty()) {
        ZKLOG(" buttonrankview param empty, cannot parser");
        return "";
    }
    return nlohmann::json{
        {"type", "rank"},
        {"name", name},
        {"rankview", {{"title", title}, {"button_name", buttonName}, {"message_ext", messageExt}}}}
        .dump();
}
