#pragma once

#include <memory>

class BaseReq;
class BaseResp;

// What the host implements to hear the messenger-B app. Both operations are optional: a delegate says which
// it implements, and only those are called.
class MWApiDelegate {
public:
    virtual ~MWApiDelegate() = default;

    virtual bool respondsToOnReq() const { return false; }
    virtual bool respondsToOnResp() const { return false; }

    // A request the messenger app sends (get, show or launch message).
    virtual void onReq(const std::shared_ptr<BaseReq>& req) { (void)req; }
    // The messenger app's answer to the host's request (share, authorisation, payment).
    virtual void onResp(const std::shared_ptr<BaseResp>& resp) { (void)resp; }
};
