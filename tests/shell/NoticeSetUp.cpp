/*
 * Puts the SDK's process-wide settings and clocks into a known state and adds notices to its
 * store. The settings go first: they hold the wall clock at 1000, inside the 0 to 5000 that each
 * inserted notice runs for.
 */
#include "tests/shell/NoticeSetUp.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/WallClock.h"
#include "sdk/platform/MessageDBHelper.h"

namespace ShellTests {

void UseNoticeSettings() {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    info.SetValue("NeedNotice", "YES");
    // InsertNotice writes this id between two x's as the row's appid, so the two change together.
    info.SetValue("PeltaAppID", "1101");
    info.SetValue("UISupportedInterfaceOrientations",
                  "UIInterfaceOrientationLandscapeLeft,UIInterfaceOrientationLandscapeRight");
    Platform::WallClock::SetTestTime(1000);
    // Delays on the queue are counted from 0 on a clock that the test moves.
    Platform::MainQueue::GetInstance().UseTestClock(0.0);
    Platform::Reachability::GetInstance().SetRoutedForTesting(true);
}

// Scene and title are fixed. A failed insert is returned with the notice's id and not raised here,
// so the caller decides between ASSERT_TRUE and EXPECT_TRUE.
testing::AssertionResult InsertNotice(const std::string& id, int style, int kind, const std::string& text,
                                      int body, const std::string& bodyUrl, const std::string& detailsUrl) {
    if (!MessageDBHelper::shareInstance()->insert({{"messageId", id},
                                                   {"openId", ""},
                                                   {"appid", "x1101x"},
                                                   {"noticeType", kind},
                                                   {"showStyle", style},
                                                   {"beginTime", 0},
                                                   {"endTime", 5000},
                                                   {"updateTime", 1},
                                                   {"scene", kNoticeScene},
                                                   {"messageTitle", "系统公告"},
                                                   {"messageContent", text},
                                                   {"messageUrl", detailsUrl},
                                                   {"contentType", body},
                                                   {"contentUrl", bodyUrl}})) {
        return testing::AssertionFailure() << "the notice " << id << " did not go into the store";
    }
    return testing::AssertionSuccess();
}

} // namespace ShellTests
