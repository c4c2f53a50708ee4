#pragma once

#include "sdk/platform/ZELKITDBHelper.h"

// The pictures of picture notices.
class PicDBHelper : public ZELKITDBHelper {
public:
    static constexpr const char* kTableName = "PICINFO";

    static PicDBHelper* shareInstance();
    // Tests only: the table is prepared again on the next use.
    static void ResetInstance();

private:
    PicDBHelper();
    static PicDBHelper& Object();
    void PrepareTable() override;
};
