/*
 * Checks that the master-data file reads to its end, and keeps the record tables that the Store
 * methods fill and the Find methods search. Load puts nothing into the tables; it only raises the
 * loaded flag, which Clear drops again along with the records.
 */
#include "Game/data/GPMDBManager.h"

#include "engine/core/DataPath.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kResourceFolder = "res";

} // namespace

GPMDBManager& GPMDBManager::GetInstance() {
    static GPMDBManager manager;
    return manager;
}

GPMDBManager::GPMDBManager() : m_loaded(false) {}

bool GPMDBManager::Load(const char* fileName) {
    if (fileName == nullptr || fileName[0] == '\0') {
        return false;
    }
    const Engine::DataPath path(std::string(kResourceFolder) + "/" + fileName);
    std::FILE* file = path.IsEmpty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[8192];
    // The bytes are thrown away, and the loop ends at the first short read. A file of 16384 bytes
    // takes two full reads and a third that returns 0, which is what sets end-of-file.
    while (std::fread(buffer, 1, sizeof buffer, file) == sizeof buffer) {
    }
    const bool complete = std::feof(file) != 0 && std::ferror(file) == 0;
    std::fclose(file);
    // A failed read leaves the flag as it was, so an earlier success still counts until Clear.
    if (complete) {
        m_loaded.store(true);
    }
    return complete;
}

void GPMDBManager::Clear() {
    // Lowered first, so IsLoaded already answers false while the tables are being emptied.
    m_loaded.store(false);
    m_heroTemplates.clear();
    m_itemTemplates.clear();
    m_randomBoxes.clear();
    m_selectBoxes.clear();
    m_costumeTemplates.clear();
}

namespace {

// The pointer leads into the map itself: it survives later inserts, sees an overwrite of its key,
// and dangles after Clear.
template <class Table, class Key>
const typename Table::mapped_type* FindIn(const Table& table, const Key& key) {
    auto found = table.find(key);
    return found != table.end() ? &found->second : nullptr;
}

} // namespace

const GPMDBHeroTemplateS* GPMDBManager::FindHeroTemplate(uint32_t templateId) const {
    // The key must be built just as StoreHeroTemplate builds it: id 42 is looked up as the text
    // "42".
    return FindIn(m_heroTemplates, std::to_string(templateId));
}

const GPMDBItemTemplate* GPMDBManager::FindItemTemplate(uint32_t templateId) const {
    return FindIn(m_itemTemplates, templateId);
}

const GPMDBRandomBox* GPMDBManager::FindRandomBox(uint32_t boxId) const {
    return FindIn(m_randomBoxes, boxId);
}

const GPMDBSelectBoxInfo* GPMDBManager::FindSelectBox(uint32_t boxId) const {
    return FindIn(m_selectBoxes, boxId);
}

const GPMDBCostumeTemplate* GPMDBManager::FindCostumeTemplate(uint32_t costumeId) const {
    return costumeId == 0 ? nullptr : FindIn(m_costumeTemplates, costumeId);
}

void GPMDBManager::StoreHeroTemplate(const GPMDBHeroTemplateS& record) {
    m_heroTemplates[std::to_string(record.GetTemplateID())] = record;
}

void GPMDBManager::StoreItemTemplate(const GPMDBItemTemplate& record) {
    m_itemTemplates[record.GetTemplateID()] = record;
}

void GPMDBManager::StoreRandomBox(const GPMDBRandomBox& record) {
    m_randomBoxes[record.GetBoxID()] = record;
}

void GPMDBManager::StoreSelectBox(const GPMDBSelectBoxInfo& record) {
    m_selectBoxes[record.GetBoxID()] = record;
}

void GPMDBManager::StoreCostumeTemplate(const GPMDBCostumeTemplate& record) {
    m_costumeTemplates[record.GetCostumeID()] = record;
}
