#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/payment/PayRecords.h"

struct Utpmpinfo;

// The products model of a goods answer: its name, promotion message, product list and first-charge tier.
class GameProductsModel {
public:
    // One with an empty product list.
    static std::shared_ptr<GameProductsModel> gameProductsModel(const std::string& name,
                                                                const std::string& promotionMessage);

    std::vector<GameProductModel>& products() { return m_products; }
    const std::string& name() const { return m_name; }
    const std::string& promotionMessage() const { return m_promotionMessage; }
    void setName(const std::string& name) { m_name = name; }
    void setPromotionMessage(const std::string& message) { m_promotionMessage = message; }
    // The first-charge tier, or nothing.
    void setFirstChargeInfo(std::shared_ptr<const Utpmpinfo> tier) { m_firstCharge = std::move(tier); }
    const std::shared_ptr<const Utpmpinfo>& firstChargeInfo() const { return m_firstCharge; }

private:
    std::string m_name;
    std::string m_promotionMessage;
    std::vector<GameProductModel> m_products;
    std::shared_ptr<const Utpmpinfo> m_firstCharge;
};
