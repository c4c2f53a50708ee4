#pragma once

#include <string>

// Receives the payment SDK's log lines (the flow controller).
class PayToolLogDelegate {
public:
    virtual ~PayToolLogDelegate() = default;
    virtual void logwithMessage(const std::string& text) = 0;
};

// The payment SDK's logger: a line goes to the log when the session's log switch is on, and always to the
// log delegate.
class PayTool {
public:
    static PayTool& singleton();
    static void releaseInstance();

    void AppleLog(const std::string& text);
    void SetLogDelegate(PayToolLogDelegate* delegate) { m_delegate = delegate; }
    PayToolLogDelegate* GetLogDelegate() const { return m_delegate; }

private:
    PayToolLogDelegate* m_delegate = nullptr;
};
