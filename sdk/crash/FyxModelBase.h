#pragma once

#include "platform/foundation/PlistValue.h"

#include <cstdint>
#include <mutex>
#include <string>

// The crash-report SDK's one model of the application and the device, and its key store (".fyxios.plist",
// read from analytics A's ".fyx.plist" when missing). Properties marked atomic are read and written under a
// lock of their own, since reply and notification paths write them from other threads.
class FyxModelBase {
public:
    static constexpr const char* kKeyStoreName = ".fyxios.plist";
    static constexpr const char* kSecondKeyStoreName = ".fyx.plist";
    static constexpr const char* kVersionHashKey = "ana_ver_hash";

    static FyxModelBase& getDefualtAnaModel();
    // Tests only: a model made anew (as in a new process), nothing loaded, the flag clear.
    static void ResetInstance();

    void checkVer();
    static bool isVersionChanged();
    void resetBundlePath(const std::string& folder);
    void initBundleFile();
    std::string getKey(const std::string& key);
    // The stored value as the property list holds it (strings, booleans, numbers); null when absent.
    bool getKeyValue(const std::string& key, Platform::PlistValue* out);
    void setKey(const std::string& key, const Platform::PlistValue& value);
    void persistKey(const std::string& key, const Platform::PlistValue& value);
    void unSetKey(const std::string& key);
    void persistAllKey();
    std::string getVersionHash();
    void saveVersionHash(const std::string& version);
    std::string GetKeyStorePath();

#define FYX_MODEL_PROPERTY(Type, name, Setter)                                                               \
    Type name() const {                                                                                      \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Setter(const Type& value) {                                                                         \
        m_##name = value;                                                                                    \
    }
    FYX_MODEL_PROPERTY(std::string, appId, setAppId)
    FYX_MODEL_PROPERTY(std::string, appVersion, setAppVersion)
    FYX_MODEL_PROPERTY(std::string, appVerbuild, setAppVerbuild)
    FYX_MODEL_PROPERTY(std::string, reserved, setReserved)
    FYX_MODEL_PROPERTY(std::string, bundleId, setBundleId)
    FYX_MODEL_PROPERTY(int32_t, platformId, setPlatformId)
    FYX_MODEL_PROPERTY(std::string, hardwareOs, setHardwareOs)
    FYX_MODEL_PROPERTY(std::string, userid, setUserid)
    FYX_MODEL_PROPERTY(std::string, guid, setGuid)
    FYX_MODEL_PROPERTY(std::string, osVer, setOsVer)
    FYX_MODEL_PROPERTY(float, osVerFloat, setOsVerFloat)
    FYX_MODEL_PROPERTY(std::string, hardwareModel, setHardwareModel)
    FYX_MODEL_PROPERTY(std::string, sdkId, setSdkId)
    FYX_MODEL_PROPERTY(std::string, sdkVersion, setSdkVersion)
    FYX_MODEL_PROPERTY(std::string, deviceName, setDeviceName)
    FYX_MODEL_PROPERTY(int64_t, processId, setProcessId)
    FYX_MODEL_PROPERTY(std::string, processName, setProcessName)
    FYX_MODEL_PROPERTY(int64_t, parentProcId, setParentProcId)
    FYX_MODEL_PROPERTY(std::string, parentProcName, setParentProcName)
    FYX_MODEL_PROPERTY(std::string, cpuArch, setCpuArch)
    FYX_MODEL_PROPERTY(int64_t, diskSize, setDiskSize)
    FYX_MODEL_PROPERTY(int64_t, memSize, setMemSize)
    FYX_MODEL_PROPERTY(std::string, idfv, setIdfv)
    FYX_MODEL_PROPERTY(int64_t, startTime, setStartTime)
    FYX_MODEL_PROPERTY(int64_t, serverInitTime, setServerInitTime)
    FYX_MODEL_PROPERTY(int64_t, backGroundTime, setBackGroundTime)
    FYX_MODEL_PROPERTY(int64_t, resumeTime, setResumeTime)
#undef FYX_MODEL_PROPERTY

#define FYX_MODEL_ATOMIC(Type, name, Setter)                                                                 \
    Type name() {                                                                                            \
        std::lock_guard<std::mutex> lock(m_atomicMutex);                                                     \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Setter(const Type& value) {                                                                         \
        std::lock_guard<std::mutex> lock(m_atomicMutex);                                                     \
        m_##name = value;                                                                                    \
    }
    FYX_MODEL_ATOMIC(int64_t, serverTimeDelta, setServerTimeDelta)
    FYX_MODEL_ATOMIC(std::string, gatewayIP, setGatewayIP)
    FYX_MODEL_ATOMIC(std::string, ostrel, setOstrel)
    FYX_MODEL_ATOMIC(std::string, openudid, setOpenudid)
    FYX_MODEL_ATOMIC(int64_t, lastRecordTime, setLastRecordTime)
    FYX_MODEL_ATOMIC(std::string, apn, setApn)
#undef FYX_MODEL_ATOMIC

    std::recursive_mutex& GetLock() {
        return m_lock;
    }

private:
    FyxModelBase();
    bool WriteStoreLocked();

    std::recursive_mutex m_lock;
    std::mutex m_atomicMutex;
    std::string m_localVersion;
    std::string m_keyStorePath;
    Platform::PlistValue m_store;
    bool m_storeLoaded = false;

    std::string m_appId;
    std::string m_appVersion;
    std::string m_appVerbuild;
    std::string m_reserved;
    std::string m_bundleId;
    int32_t m_platformId = 2;
    std::string m_hardwareOs;
    int64_t m_serverTimeDelta = 0;
    std::string m_userid;
    std::string m_guid;
    std::string m_gatewayIP;
    std::string m_osVer;
    float m_osVerFloat = 0.0f;
    std::string m_ostrel;
    std::string m_hardwareModel;
    std::string m_openudid;
    int64_t m_lastRecordTime = 0;
    std::string m_sdkId;
    std::string m_sdkVersion;
    std::string m_deviceName;
    int64_t m_processId = 0;
    std::string m_processName;
    int64_t m_parentProcId = 0;
    std::string m_parentProcName;
    std::string m_cpuArch;
    int64_t m_diskSize = 0;
    int64_t m_memSize = 0;
    std::string m_idfv;
    int64_t m_startTime = 0;
    int64_t m_serverInitTime = 0;
    int64_t m_backGroundTime = 0;
    int64_t m_resumeTime = 0;
    std::string m_apn;
};
