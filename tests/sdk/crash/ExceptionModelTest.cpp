#include "sdk/crash/FyxExceptionUploadPackage.h"

#include "sdk/serial/ExceptionUploadRecords.h"
#include "tests/sdk/crash/CrashSdkFixture.h"

namespace {

class ExceptionModelTest : public CrashSdkFixture {};

std::string CrashModelBytes(FyxExceptionUploadPackage& package) {
    analyticsplo::YnxWriter stream;
    package.setDataToBuffer(&stream);
    return std::string(stream.getBuffer(), stream.getLength());
}

TEST_F(ExceptionModelTest, AnEmptyPackageAndAnEmptyCrashWriteDefaults) {
    FyxExceptionUploadPackage package;
    EXPECT_EQ(CrashModelBytes(package), std::string("\x09\x0C", 2));

    auto crash = std::make_shared<FyxExpObj>();
    crash->dcount = 3;
    exceptionupload::ExceptionUpload record;
    crash->createQUIBModel(record);
    EXPECT_EQ(record.cashTime, 0);
    EXPECT_EQ(record.dcount, 3);
    EXPECT_TRUE(record.attachmentList.empty());
    EXPECT_EQ(record.exceptionType, "");

    crash->mobileInfo = std::make_shared<FyxMobileInfo>();
    crash->mobileInfo->valueMap = {{"openuuid", "O"}, {"idfv", "I"}};
    crash->attachmentList = std::make_shared<std::vector<std::shared_ptr<FyxExpAttachment>>>();
    auto attachment = std::make_shared<FyxExpAttachment>();
    attachment->type = 11;
    attachment->fileName = "crash.log";
    attachment->data = "text";
    crash->attachmentList->push_back(attachment);
    exceptionupload::ExceptionUpload full;
    crash->createQUIBModel(full);
    EXPECT_EQ(full.mobileInfo.valueMap, crash->mobileInfo->valueMap);
    ASSERT_EQ(full.attachmentList.size(), 1u);
    EXPECT_EQ(std::string(full.attachmentList[0].data.begin(), full.attachmentList[0].data.end()), "text");

    // Archived and read back by field name.
    FyxExpObj back;
    ASSERT_TRUE(back.setEncodeData(crash->encodeData()));
    EXPECT_EQ(back.dcount, 3);
    ASSERT_TRUE(back.mobileInfo);
    EXPECT_EQ(back.mobileInfo->valueMap.at("idfv"), "I");
    ASSERT_TRUE(back.attachmentList);
    EXPECT_EQ(back.attachmentList->at(0)->data, "text");
    EXPECT_EQ(back.encLen, crash->encLen);
}

} // namespace
