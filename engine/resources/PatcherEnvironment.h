#pragma once

#include <string>

namespace Game {

class ResourcePatcher;

// What the resource patcher asks of the game: the game manager's resource state, free-space handshake
// and storage popup, the server settings' content-server addresses and download record, and the master
// data. The game manager implements it and registers itself; the patcher reaches the game only through
// it. Most operations run on the patcher's worker thread (see each group).
class PatcherEnvironment {
public:
    virtual ~PatcherEnvironment() = default;

    // The environment the patchers use; null until one registers (a patcher then ends its run at once,
    // and a patcher used only for Download needs none). Any thread may read it.
    static void Register(PatcherEnvironment* environment);
    static PatcherEnvironment* GetRegistered();

    // --- The game manager's side. Worker thread: SetResourceVersion and the free-space handshake
    // (units of 1,000 bytes; -1 until the main thread has answered the latest request). Main thread: the
    // storage popup (kind 1) and the patcher whose storage wait the popup ends.
    virtual void SetResourceVersion(int version) = 0;
    virtual void RequestFreeDiskSpace() = 0;
    virtual int GetFreeDiskSpace() const = 0;
    virtual void ShowStorageSpacePopup(int kind) = 0;
    virtual void SetResourcePatcher(ResourcePatcher* patcher) = 0;
    virtual ResourcePatcher* GetResourcePatcher() const = 0;

    // --- The server settings, worker thread: the content server's patch path and full-package address,
    // the announced versions, and the download record of the version being installed.
    virtual void GetPatchPath(std::string& out) const = 0;
    virtual void GetFullPatchPath(std::string& out) const = 0;
    virtual void GetVersionNumbers(int* full, int* newest, int* masterData) const = 0;
    virtual void SetDownloadVersion(int version) = 0;
    virtual bool IsFileDownloaded(const std::string& address) const = 0;
    virtual void MarkFileDownloaded(const std::string& address) = 0;
    // Whether a normalised path relative to the data directory names a file the game keeps there for
    // itself (its settings, login and server files, the server settings' files under their table names) or
    // that the shell and its SDKs keep there; content never writes or removes one. Any thread.
    virtual bool IsProgramStateFile(const std::string& relativePath) const = 0;

    // --- The master data, worker thread. Load reads the file into emptied tables; false when any table
    // or the checksum fails.
    virtual bool LoadMasterData(const char* fileName) = 0;
    virtual void ClearMasterData() = 0;
};

} // namespace Game
