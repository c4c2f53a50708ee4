#include "sdk/platform/ZELKITJob.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WallClock.h"
#include "sdk/platform/AdvertisementHelper.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/PushHelper.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKUserDefaults.h"

namespace {

std::string StoredOpenIdForJob() {
    LoginRet record;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    return record.open_id;
}

} // namespace

ZELKITJob::ZELKITJob() = default;
ZELKITJob::~ZELKITJob() = default;

void ZELKITJob::doMyJob() {
    ZKLOG(" do ZELKIT jobs");
}

int64_t ZELKITJob::NowSeconds() {
    return static_cast<int64_t>(Platform::WallClock::Now());
}

ZELKITTokenJobs::ZELKITTokenJobs() {
    jobId = "ZELKITTokenJobId";
    terminal = 300;
    lastUpdateTime = NowSeconds();
    Platform::NotificationCenter::GetDefault().AddObserver(
        this, ZKCommonMethods::kWillEnterForegroundNotification,
        [](const std::string&, const Platform::NotificationCenter::UserInfo&) { saveCheckTime(); });
}

ZELKITTokenJobs::~ZELKITTokenJobs() {
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
}

void ZELKITTokenJobs::saveCheckTime() {
    ZKUserDefaults::SetInteger("checktime", NowSeconds());
}

void ZELKITTokenJobs::doMyJob() {
    ZKLOG(" do zelkittoken jobs");
    LoginRet record;
    const int platform = ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    const int64_t now = NowSeconds();
    const int64_t last = ZKUserDefaults::GetInteger("checktime", 0);
    for (const TokenRet& token : record.token) {
        if (token.type == eToken_MWAccess && platform == ePlatform_MW && token.expiration <= now &&
            now - last >= 61) {
            OpenApiHttp::sharedInstance().sendQueryMWExpiredLoginInfo();
            return;
        }
        if (token.type == eToken_GuestAccess && platform == ePlatform_Guest) {
            OpenApiHttp::sharedInstance().sendGuestLogin();
            return;
        }
    }
}

ZELKITPicDownLoadJobs::ZELKITPicDownLoadJobs() {
    jobId = "ZELKITPicDownloadJobId";
    terminal = 30;
    lastUpdateTime = NowSeconds();
}

void ZELKITPicDownLoadJobs::doMyJob() {
    ZELKITImgManger::sharedImgManger().reLoadFailedPic();
}

ZELKITAnnouncementJob::ZELKITAnnouncementJob() {
    jobId = "ZELKITAnnouncementJobId";
    terminal = ZKCommonMethods::getNoticeTimeFromInfo();
    lastUpdateTime = NowSeconds();
}

void ZELKITAnnouncementJob::doMyJob() {
    const std::string openId = StoredOpenIdForJob();
    if (!openId.empty()) {
        PushHelper::sharedInstance().sendDeviceAndUserInfo(openId);
    }
}

ZELKITAdvertisementJob::ZELKITAdvertisementJob() {
    jobId = "ZELKITAdJobId";
    terminal = ZKCommonMethods::getAdTimeFromInfo();
    lastUpdateTime = NowSeconds();
}

void ZELKITAdvertisementJob::doMyJob() {
    const std::string openId = StoredOpenIdForJob();
    if (!openId.empty()) {
        AdvertisementHelper::sharedInstance().getAdvertiseData(openId);
    }
}
