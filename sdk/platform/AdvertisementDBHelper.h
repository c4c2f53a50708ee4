#pragma once

#include "sdk/platform/ZELKITDBHelper.h"

#include <vector>

class AdvertisementInfo;
class AdvertisementPosInfo;

// The three ad tables: the ads, the positions and which ads each position shows.
class AdvertisementDBHelper : public ZELKITDBHelper {
public:
    static constexpr const char* kInfoTable = "ADVERTISMENTINFO";
    static constexpr const char* kPosTable = "ADVERTISEMENTPOSINFO";
    static constexpr const char* kRelationTable = "ADVERTISEMENTPOSRELAINFO";

    static AdvertisementDBHelper* shareInstance();
    // Tests only: the tables are created again on the next use.
    static void ResetInstance();

    // The pause position's ads whose picture is already on the device, in store order.
    static std::vector<AdvertisementInfo> getPauseAdInfo();
    // The web-recommendation positions that have a page address.
    static std::vector<AdvertisementPosInfo> getWebRecommAdInfo();
    static std::vector<AdvertisementInfo> getAllAdInfo();
    static std::vector<AdvertisementPosInfo> getPauseAdPosInfo();

    void saveAdInfo(const nlohmann::json& dict);
    void saveAdPos(const nlohmann::json& dict);
    void saveAdRelation(const nlohmann::json& dict);
    // Drops the relations, the ads stamped later than now and the positions.
    void cleanAdData();

    const nlohmann::json& adInfoSchema() const { return *m_adInfoSchema; }
    const nlohmann::json& adPosSchema() const { return *m_adPosSchema; }
    const nlohmann::json& adRelationSchema() const { return *m_adRelationSchema; }

private:
    AdvertisementDBHelper();
    static AdvertisementDBHelper& Object();
    void PrepareTable() override;

    std::unique_ptr<nlohmann::json> m_adInfoSchema;
    std::unique_ptr<nlohmann::json> m_adPosSchema;
    std::unique_ptr<nlohmann::json> m_adRelationSchema;
};
