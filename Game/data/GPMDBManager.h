#pragma once

#include "Game/data/GPMDBCostumeTemplate.h"
#include "Game/data/GPMDBHeroTemplateS.h"
#include "Game/data/GPMDBItemTemplate.h"
#include "Game/data/GPMDBRandomBox.h"
#include "Game/data/GPMDBSelectBoxInfo.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

// The one process-wide master-data object. So far Load only checks that the master-data file reads in
// full; the lookups answer from the tables, which the Store operations fill.
class GPMDBManager {
public:
    static GPMDBManager& GetInstance();

    GPMDBManager();
    GPMDBManager(const GPMDBManager&) = delete;
    GPMDBManager& operator=(const GPMDBManager&) = delete;

    // Reads the named file of the resource folder ("res" in the data directory); true when it was
    // read to its end.
    bool Load(const char* fileName);
    // Forgets everything loaded, so that the next Load starts from nothing.
    void Clear();
    bool IsLoaded() const { return m_loaded.load(); }

    // Lookups: the record, or null when the id is absent.
    const GPMDBHeroTemplateS* FindHeroTemplate(uint32_t templateId) const;
    const GPMDBItemTemplate* FindItemTemplate(uint32_t templateId) const;
    const GPMDBRandomBox* FindRandomBox(uint32_t boxId) const;
    const GPMDBSelectBoxInfo* FindSelectBox(uint32_t boxId) const;
    // Null for id 0 as well.
    const GPMDBCostumeTemplate* FindCostumeTemplate(uint32_t costumeId) const;

    // Each record goes under its own key, replacing an earlier record of that key.
    void StoreHeroTemplate(const GPMDBHeroTemplateS& record);
    void StoreItemTemplate(const GPMDBItemTemplate& record);
    void StoreRandomBox(const GPMDBRandomBox& record);
    void StoreSelectBox(const GPMDBSelectBoxInfo& record);
    void StoreCostumeTemplate(const GPMDBCostumeTemplate& record);

private:
    // Heroes are keyed by the decimal text of their id.
    std::map<std::string, GPMDBHeroTemplateS> m_heroTemplates;
    std::map<uint32_t, GPMDBItemTemplate> m_itemTemplates;
    std::map<uint32_t, GPMDBRandomBox> m_randomBoxes;
    std::map<uint32_t, GPMDBSelectBoxInfo> m_selectBoxes;
    std::map<uint32_t, GPMDBCostumeTemplate> m_costumeTemplates;

    // Load and Clear run on the patcher's worker while the main thread may ask IsLoaded.
    std::atomic<bool> m_loaded;
};
