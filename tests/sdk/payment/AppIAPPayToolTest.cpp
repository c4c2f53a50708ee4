#include "sdk/payment/AppIAPPayTool.h"

#include "platform/store/LocalStore.h"

#include <gtest/gtest.h>

#include <tomcrypt.h>
#undef byte

namespace {

std::string ToolTestBase64(const std::string& bytes) {
    unsigned long length = static_cast<unsigned long>(4 * ((bytes.size() + 2) / 3) + 1);
    std::string out(length, '\0');
    base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                  reinterpret_cast<unsigned char*>(out.data()), &length);
    out.resize(length);
    return out;
}

std::string ToolTestReceipt(const std::string& purchaseInfo) {
    return "{\n\t\"signature\" = \"abc\";\n\t\"purchase-info\" = \"" + ToolTestBase64(purchaseInfo) +
           "\";\n\t\"pod\" = \"1\";\n}";
}

TEST(AppIAPPayToolTest, ReceiptsYieldTheFirstPurchaseTimeProductAndTransaction) {
    struct Case {
        const char* name;
        std::string receipt;
        double time;
        const char* product;
        const char* transaction;
    };
    const Case cases[] = {
        {"plain",
         ToolTestReceipt(
             "{\n\t\"original-purchase-date\" = \"2025-12-14 22:30:00 Etc/GMT\";\n\t\"product-id\" = "
             "\"gem60\";\n\t\"original-transaction-id\" = \"1000000042\";\n}"),
         1765751400.0, "gem60", "1000000042"},
        {"longer keys first",
         ToolTestReceipt(
             "{\n\t\"original-purchase-date-pst\" = \"2025-12-14 14:30:00 America/Los_Angeles\";\n\t"
             "\"original-purchase-date-ms\" = \"1\";\n\t\"original-purchase-date\" = \"2025-12-14 "
             "22:30:00 Etc/GMT\";\n\t\"product-id\" = \"gem 60\";\n}"),
         1765751400.0, "gem 60", ""},
        {"bad date", ToolTestReceipt("{\n\t\"original-purchase-date\" = \"yesterday\";\n}"), 0.0, "", ""},
        {"no purchase information", "{\n\t\"signature\" = \"abc\";\n}", 0.0, "", ""},
        {"empty", "", 0.0, "", ""},
        {"purchase information that is not Base64", "\"purchase-info\" = \"!!!!\";", 0.0, "", ""},
    };
    for (const Case& c : cases) {
        const ReceiptInfo info = AppIAPPayTool::resloveReceipt(c.receipt);
        EXPECT_DOUBLE_EQ(info.Time, c.time) << c.name;
        EXPECT_EQ(info.ProductId, c.product) << c.name;
        EXPECT_EQ(info.Transactionid, c.transaction) << c.name;
    }
    // The local store's own receipts read back.
    Platform::StoreTransaction transaction;
    transaction.productIdentifier = "gem300";
    transaction.transactionIdentifier = "77";
    transaction.date = 1765751400.0;
    const ReceiptInfo own =
        AppIAPPayTool::resloveReceipt(Platform::LocalStore::GetInstance().MakeReceipt(transaction));
    EXPECT_EQ(own.ProductId, "gem300");
    EXPECT_EQ(own.Transactionid, "77");
    EXPECT_DOUBLE_EQ(own.Time, 1765751400.0);
}

TEST(AppIAPPayToolTest, AfterReleaseThereIsNoInstance) {
    ASSERT_NE(AppIAPPayTool::sharedInstance(), nullptr);
    AppIAPPayTool::releaseInstance();
    EXPECT_EQ(AppIAPPayTool::sharedInstance(), nullptr);
}

} // namespace
