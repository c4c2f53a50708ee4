#include "sdk/payment/GameProductsModel.h"

std::shared_ptr<GameProductsModel> GameProductsModel::gameProductsModel(const std::string& name,
                                                                        const std::string& promotionMessage) {
    auto model = std::make_shared<GameProductsModel>();
    model->m_name = name;
    model->m_promotionMessage = promotionMessage;
    return model;
}
