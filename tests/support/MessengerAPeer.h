#pragma once

#include "platform/foundation/PlistValue.h"

#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// Stands in for messenger A's app: installed in the app-URL layer with the schemes of a chosen generation, it
// takes the sign-on launch, reads the archived request from the pasteboard the launch names, and answers
// through the application's URL with a reply, a cancel, or nothing.
class MessengerAPeer {
public:
    static constexpr const char* kAppId = "com.quenmar.mpelta";
    enum class Answer { Reply, Cancel, Nothing };

    // Generation 0 installs nothing.
    explicit MessengerAPeer(int generation);
    ~MessengerAPeer();
    MessengerAPeer(const MessengerAPeer&) = delete;
    MessengerAPeer& operator=(const MessengerAPeer&) = delete;

    // The answer to the next launches; a reply holds the dictionary's keys as strings or numbers.
    void SetAnswer(Answer answer, Platform::PlistValue reply = Platform::PlistValue::MakeDictionary());
    // The reply URL's result code (0 sign-on, 1 story) and the path component before it.
    void SetReplyCode(int code) { m_code = code; }
    // Removes the named pasteboard before answering (the app lost it).
    void SetDropNamedPasteboard(bool drop) { m_dropNamed = drop; }

    const std::vector<std::string>& GetLaunchUrls() const { return m_launches; }
    // The sign-on request of the last launch, as read from the pasteboard.
    const std::optional<Platform::PlistValue>& GetLastRequest() const { return m_lastRequest; }

private:
    bool OnOpen(const std::string& url);

    int m_generation;
    Answer m_answer = Answer::Nothing;
    Platform::PlistValue m_reply = Platform::PlistValue::MakeDictionary();
    int m_code = 0;
    bool m_dropNamed = false;
    std::vector<std::string> m_launches;
    std::optional<Platform::PlistValue> m_lastRequest;
};

} // namespace TestSupport
