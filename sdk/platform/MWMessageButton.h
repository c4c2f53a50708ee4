#pragma once

#include <string>

// The button of a message to a friend's messenger-B game centre; the facade sends its JSON text. An empty
// text means the message has no button.
class MWMessageButton {
public:
    explicit MWMessageButton(std::string name);
    virtual ~MWMessageButton();
    virtual std::string parserToJsonString() = 0;

    std::string name;
};

// Opens the app, handing it messageExt.
class ButtonApp : public MWMessageButton {
public:
    ButtonApp(std::string name, std::string messageExt);
    ~ButtonApp() override;
    std::string parserToJsonString() override;

    std::string messageExt;
};

// Opens a web page.
class ButtonWebview : public MWMessageButton {
public:
    ButtonWebview(std::string name, std::string webViewUrl);
    ~ButtonWebview() override;
    std::string parserToJsonString() override;

    std::string webViewUrl;
};

// Shows a ranking.
class ButtonRankView : public MWMessageButton {
public:
    ButtonRankView(std::string name, std::string title, std::string buttonName, std::string messageExt);
    ~ButtonRankView() override;
    std::string parserToJsonString() override;

    std::string title;
    std::string buttonName;
    std::string messageExt;
};
