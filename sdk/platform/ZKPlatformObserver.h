#pragma once

#include "sdk/platform/ZKRecords.h"

#include <string>

// The platform SDK's observer: the application implements it; the SDK calls it on the main thread.
class ZKPlatformObserver {
public:
    virtual void OnLoginNotify(LoginRet& loginRet) = 0;
    virtual void OnShareNotify(ShareRet& shareRet) = 0;
    virtual void OnWakeupNotify(WakeupRet& wakeupRet) = 0;
    virtual void OnRelationNotify(RelationRet& relationRet) = 0;
    virtual void OnLocationNotify(RelationRet& relationRet) = 0;
    virtual void OnLocationGotNotify(LocationRet& locationRet) = 0;
    virtual void OnFeedbackNotify(int flag, const std::string& desc) = 0;
    // A text the SDK attaches to its crash reports.
    virtual std::string OnCrashExtMessageNotify() = 0;
    virtual ~ZKPlatformObserver() = default;
};
