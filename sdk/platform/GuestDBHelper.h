#pragma once

#include "sdk/platform/ZELKITDBHelper.h"

// The guest's stored login records, one row per open id.
class GuestDBHelper : public ZELKITDBHelper {
public:
    static constexpr const char* kTableName = "GUESTLOGININFO";

    static GuestDBHelper* shareInstance();
    // Tests only: the table is prepared again on the next use.
    static void ResetInstance();

private:
    GuestDBHelper();
    static GuestDBHelper& Object();
};
