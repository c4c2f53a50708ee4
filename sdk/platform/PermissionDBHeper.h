#pragma once

#include "sdk/platform/ZELKITDBHelper.h"

// The permission flags the platform server grants (a flag grants when not 0).
class PermissionDBHeper : public ZELKITDBHelper {
public:
    static constexpr const char* kTableName = "ZELKITPERMISSIONINFO";
    static constexpr const char* kInitedKey = "ZELKITPermissionInited";

    static PermissionDBHeper* shareInstance();
    // Tests only: the table is prepared again on the next use.
    static void ResetInstance();

private:
    PermissionDBHeper();
    static PermissionDBHeper& Object();
    void PrepareTable() override;
};
