#pragma once

#include "sdk/platform/ZELKITDBHelper.h"

// Messenger A's stored login records, one row per open id.
class PeltaDBHelper : public ZELKITDBHelper {
public:
    static constexpr const char* kTableName = "PELTALOGININFO";

    static PeltaDBHelper* shareInstance();
    // Tests only: the table is prepared again on the next use.
    static void ResetInstance();

private:
    PeltaDBHelper();
    static PeltaDBHelper& Object();
};
