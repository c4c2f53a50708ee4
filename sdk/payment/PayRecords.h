#pragma once

#include <string>
#include <vector>

// One gift of a marketing tier.
struct MpGoodsInfo {
    std::string Name;
    std::string GoodsNumber;
    std::string GoodsImageUrl;

    MpGoodsInfo mutableCopyWithZone() const;
};

// One marketing tier: the bonus a purchase of at least `Number` coins earns.
struct Utpmpinfo {
    std::string Number;
    std::string SendNumber;
    std::string SendRate;
    // "1": a bonus of SendRate percent; anything else: SendNumber coins.
    std::string SendType;
    std::vector<MpGoodsInfo> GoodsList;
    std::string sendExt;

    // -1, 0 or 1 by Number as 32-bit integers (ascending).
    int myCompare(const Utpmpinfo& other) const;
    Utpmpinfo mutableCopyWithZone() const;
};

// One product line of the promotion page; the price is in hundredths of the currency unit.
struct GameProductModel {
    std::string name;
    std::string price;
    std::string coinCount;
    std::string exCoinCount;
    std::vector<MpGoodsInfo> gamePropertiesPresented;
    std::string productId;
    std::string sendExt;

    // Note the order: name, product id, price, coins, bonus coins, extra label.
    static GameProductModel gameProductModel(const std::string& name, const std::string& productId,
                                             const std::string& price, const std::string& coinCount,
                                             const std::string& exCoinCount, const std::string& sendExt);
    // -1, 0 or 1 by price as 32-bit integers (ascending).
    int myCompare(const GameProductModel& other) const;
    GameProductModel mutableCopyWithZone() const;
};

// A decimal text read as a 32-bit integer the way the SDK reads numbers: leading blanks and sign, digits up
// to the first other character, 0 for none; out-of-range values saturate.
int PayIntValue(const std::string& text);
