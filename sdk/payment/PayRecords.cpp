#include "sdk/payment/PayRecords.h"

#include "platform/foundation/ClampedInteger.h"

int PayIntValue(const std::string& text) {
    return Platform::ClampedInteger<int>(text);
}

namespace {

int PayCompareInts(int left, int right) {
    return left == right ? 0 : (left < right ? -1 : 1);
}

} // namespace

MpGoodsInfo MpGoodsInfo::mutableCopyWithZone() const {
    MpGoodsInfo copy;
    copy.Name = Name;
    copy.GoodsImageUrl = GoodsImageUrl;
    copy.GoodsNumber = GoodsNumber;
    return copy;
}

int Utpmpinfo::myCompare(const Utpmpinfo& other) const {
    return PayCompareInts(PayIntValue(Number), PayIntValue(other.Number));
}

Utpmpinfo Utpmpinfo::mutableCopyWithZone() const {
    Utpmpinfo copy;
    copy.Number = Number;
    copy.SendNumber = SendNumber;
    copy.SendRate = SendRate;
    copy.SendType = SendType;
    copy.sendExt = sendExt;
    for (const MpGoodsInfo& gift : GoodsList) {
        copy.GoodsList.push_back(gift.mutableCopyWithZone());
    }
    return copy;
}

GameProductModel GameProductModel::gameProductModel(const std::string& name, const std::string& productId,
                                                    const std::string& price, const std::string& coinCount,
                                                    const std::string& exCoinCount,
                                                    const std::string& sendExt) {
    GameProductModel model;
    model.name = name;
    model.productId = productId;
    model.price = price;
    model.coinCount = coinCount;
    model.exCoinCount = exCoinCount;
    model.sendExt = sendExt;
    return model;
}

int GameProductModel::myCompare(const GameProductModel& other) const {
    return PayCompareInts(PayIntValue(price), PayIntValue(other.price));
}

GameProductModel GameProductModel::mutableCopyWithZone() const {
    GameProductModel copy = gameProductModel(name, productId, price, coinCount, exCoinCount, sendExt);
    for (const MpGoodsInfo& gift : gamePropertiesPresented) {
        copy.gamePropertiesPresented.push_back(gift.mutableCopyWithZone());
    }
    return copy;
}
