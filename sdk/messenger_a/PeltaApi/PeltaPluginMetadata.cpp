#include "sdk/messenger_a/PeltaApi/PeltaPluginMetadata.h"

#include <cstdio>

void PeltaPluginMetadata::EncodeWithCoder(Platform::KeyedArchiver& coder) const {
    coder.EncodeInt32("ApiVersion", ApiVersion);
    coder.EncodeString("scheme", scheme);
    coder.EncodeString("displayName", displayName);
    coder.EncodeString("bundleIdentifier", bundleIdentifier);
    coder.EncodeString("version", version);
    auto icons = Platform::PlistValue::MakeDictionary();
    for (const auto& [name, data] : iconFiles) {
        icons.Set(name, Platform::PlistValue::MakeData(data));
    }
    coder.EncodeValue("iconFiles", icons);
}

bool PeltaPluginMetadata::InitWithCoder(Platform::KeyedUnarchiver& coder) {
    ApiVersion = coder.DecodeInt32("ApiVersion");
    if (ApiVersion < 1) {
        return true;
    }
    scheme = coder.DecodeString("scheme");
    displayName = coder.DecodeString("displayName");
    bundleIdentifier = coder.DecodeString("bundleIdentifier");
    version = coder.DecodeString("version");
    iconFiles.clear();
    if (const auto icons = coder.DecodeValue("iconFiles"); icons && icons->IsDictionary()) {
        for (const auto& [name, data] : icons->GetEntries()) {
            if (data.IsData()) {
                iconFiles[name] = data.GetData();
            }
        }
    }
    return true;
}

std::string PeltaPluginMetadata::description() const {
    const auto text = [](const std::optional<std::string>& value) {
        return value ? *value : std::string("(null)");
    };
    std::string out = "ApiVersion: " + std::to_string(ApiVersion) + "\n";
    out += "scheme: " + text(scheme) + "\n";
    out += "displayName: " + text(displayName) + "\n";
    out += "bundleIdentifier: " + text(bundleIdentifier) + "\n";
    out += "version: " + text(version) + "\n";
    out += "iconFiles:\n{\n";
    for (const auto& [name, data] : iconFiles) {
        out += "iconname: " + name + "\niconsize: " + std::to_string(data.size()) + "\n";
    }
    out += "}";
    return out;
}
