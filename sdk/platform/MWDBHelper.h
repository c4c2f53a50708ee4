#pragma once

#include "sdk/platform/ZELKITDBHelper.h"

// Messenger B's stored login records, one row per open id (a refresh token in place of the pay token).
class MWDBHelper : public ZELKITDBHelper {
public:
    static constexpr const char* kTableName = "MWLOGININFO";

    static MWDBHelper* shareInstance();
    // Tests only: the table is prepared again on the next use.
    static void ResetInstance();

private:
    MWDBHelper();
    static MWDBHelper& Object();
};
