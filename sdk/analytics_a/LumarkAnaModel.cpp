/*
 * Keeps string values in one dictionary that is read from its file at first use. getKey, setKey
 * and persistAllKey each take the mutex, load if needed, then work on memory; values set are lost
 * unless persistAllKey follows.
 */
#include "sdk/analytics_a/LumarkAnaModel.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/PropertyList.h"

#include <new>

LumarkAnaModel& LumarkAnaModel::getDefault() {
    static LumarkAnaModel* model = new LumarkAnaModel();
    return *model;
}

void LumarkAnaModel::ResetInstance() {
    LumarkAnaModel& model = getDefault();
    // Rebuilt in the same storage, so references from getDefault stay usable; no thread may be
    // inside a call, as the mutex is replaced too.
    model.~LumarkAnaModel();
    new (&model) LumarkAnaModel();
}

std::string LumarkAnaModel::Path() const {
    return Platform::AppFolders::GetInstance().GetDocumentsFolder() + "/" + kFileName;
}

void LumarkAnaModel::EnsureLoaded() {
    if (m_loaded) {
        return;
    }
    // Set before reading, so a missing file is not tried again.
    m_loaded = true;
    std::optional<Platform::PlistValue> loaded = Platform::PropertyList::ReadFile(Path());
    m_store = loaded && loaded->IsDictionary() ? std::move(*loaded) : Platform::PlistValue::MakeDictionary();
}

std::string LumarkAnaModel::getKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    EnsureLoaded();
    const Platform::PlistValue* value = m_store.Find(key);
    return value != nullptr ? value->GetString() : "";
}

void LumarkAnaModel::setKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    EnsureLoaded();
    m_store.Set(key, value);
}

bool LumarkAnaModel::persistAllKey() {
    std::lock_guard<std::mutex> lock(m_mutex);
    EnsureLoaded();
    return Platform::PropertyList::WriteFile(Path(), m_store, 0600);
}
