#pragma once

#include <atomic>

// The one process-wide master-data object. So far it only checks that the master-data file reads in
// full; the tables come with the master-data loader.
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

private:
    // Load and Clear run on the patcher's worker while the main thread may ask IsLoaded.
    std::atomic<bool> m_loaded;
};
