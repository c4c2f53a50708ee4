#pragma once

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/ui/ScreenFacts.h"

#include "devworld/PNGWriter.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace MessengerBTest {

// Pasteboards, the package folder and the system facts of one test; the test main resets them afterwards.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Pasteboard::SetRootFolder(m_dir.File("runtime"));
        Platform::AppFolders::GetInstance().SetPackageFolder(m_dir.File("package"));
        SetSystem("8.1", 2.0);
    }

    static void SetSystem(const std::string& version, double scale) {
        Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kSystemVersionKey, version);
        Platform::ScreenFacts::GetInstance().SetScale(scale);
    }

    // The messenger app as the URL layer knows it: its entry scheme and, when `supportsApi`, "moorlo".
    static void InstallMessenger(bool supportsApi, std::vector<std::string>* opened = nullptr) {
        std::vector<std::string> schemes{"moorvin"};
        if (supportsApi) {
            schemes.push_back("moorlo");
        }
        Platform::AppUrl::GetInstance().RegisterApp("com.moorlo.messenger", schemes,
                                                    [opened](const std::string& url, const std::string&) {
                                                        if (opened != nullptr) {
                                                            opened->push_back(url);
                                                        }
                                                        return true;
                                                    });
    }

    TestSupport::TempDir m_dir;
};

// A PNG of the given size in pixels, padded by a private ancillary chunk to exactly `totalBytes` when set.
inline std::string PaddedPng(int width, int height, std::size_t totalBytes = 0) {
    TestSupport::PNGWriter writer;
    writer.width = width;
    writer.height = height;
    writer.colorType = 2;
    for (int i = 0; i < width * height; ++i) {
        writer.samples.push_back(static_cast<uint16_t>(i * 7 % 256));
        writer.samples.push_back(static_cast<uint16_t>(i * 13 % 256));
        writer.samples.push_back(static_cast<uint16_t>(i * 29 % 256));
    }
    std::string png = writer.Encode();
    if (totalBytes == 0 || totalBytes < png.size() + 12) {
        return png;
    }
    const std::size_t padding = totalBytes - png.size() - 12;
    std::string chunk;
    for (int shift = 24; shift >= 0; shift -= 8) {
        chunk += static_cast<char>((padding >> shift) & 0xFF);
    }
    chunk += "prVt";
    chunk += std::string(padding, 'p');
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), static_cast<uInt>(chunk.size() - 4));
    for (int shift = 24; shift >= 0; shift -= 8) {
        chunk += static_cast<char>((crc >> shift) & 0xFF);
    }
    // After the signature and the header chunk.
    png.insert(8 + 25, chunk);
    return png;
}

inline std::vector<std::uint8_t> BytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace MessengerBTest
