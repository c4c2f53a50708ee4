#pragma once

#include "sdk/platform/ZELKITDBHelper.h"

// The pictures of ads (same columns as the notice pictures).
class AdvertisementPicDBHelper : public ZELKITDBHelper {
public:
    static constexpr const char* kTableName = "ADPICINFO";

    static AdvertisementPicDBHelper* shareInstance();
    // Tests only: the table is prepared again on the next use.
    static void ResetInstance();

private:
    AdvertisementPicDBHelper();
    static AdvertisementPicDBHelper& Object();
};
