#pragma once

#include "sdk/platform/ZELKITDBHelper.h"

// The stored notices, one row per notice and user (an empty openId is every user's).
class MessageDBHelper : public ZELKITDBHelper {
public:
    static constexpr const char* kTableName = "MESSAGEINFO";

    static MessageDBHelper* shareInstance();
    // Tests only: the table is prepared again on the next use.
    static void ResetInstance();

private:
    MessageDBHelper();
    static MessageDBHelper& Object();
    void PrepareTable() override;
};
