// The pack's text tables, fonts, master data, version file and the content server's patch tree.
#include "devworld/ContentPack.h"
#include "devworld/ContentPackParts.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/Mp3Writer.h"
#include "devworld/WaveWriter.h"
#include "devworld/ZipFixture.h"
#include "engine/core/KeyValueFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace DevWorld::Pack {

namespace {

// The fonts are read from the machine that builds the pack, so a missing one makes
// WriteTextsAndFonts fail, and the whole pack with it.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkFallback = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
// The patch folders the game may ask for: its environment word names one ("apple" only for the store's
// review servers, which the development world never is).
constexpr const char* kEnvironmentWords[] = {"test", "real"};
// Each archive name is used twice, as the file's own name and as the line in the list file beside
// it, so the two cannot disagree.
constexpr const char* kFullPackage = "res_full.zip";
constexpr const char* kPatchPackage = "res_patch_2.zip";

using Texts = std::vector<std::pair<std::string, std::string>>;

bool WriteTexts(const std::string& path, const Texts& texts) {
    // Writing an empty file first creates the parent folders and reports an unwritable path before
    // the table is filled.
    if (!WriteFile(path, "")) {
        return false;
    }
    Engine::KeyValueFile table;
    for (const auto& [key, value] : texts) {
        table.SetString(key.c_str(), value.c_str());
    }
    const bool saved = table.SaveAs(path.c_str(), false);
    table.SetWriteBack(false);
    if (!saved) {
        LogCannotWrite(path);
    }
    return saved;
}

// A short mono 16-bit WAV: a soft click of `milliseconds`.
std::string ClickWav(int milliseconds) {
    constexpr uint32_t kRate = 22050;
    // Multiplying before dividing keeps clips under a second from rounding to nothing: 22050 * 40
    // / 1000 = 882 samples, while 40 / 1000 would be 0 in whole numbers.
    const uint32_t samples = kRate * static_cast<uint32_t>(milliseconds) / 1000;
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) {
        // A decaying square wave.
        const int amplitude = static_cast<int>(6000 * (samples - i) / samples);
        // The sign flips after 20 samples, so a full wave takes 40 samples, about 551 Hz at this
        // rate. The amplitude falls from 6000 at the first sample to 6 at the last of 882.
        const int16_t value = static_cast<int16_t>((i / 20) % 2 == 0 ? amplitude : -amplitude);
        // WAV samples are little-endian, so the low byte goes first: 6000 is 0x1770 and is stored
        // as 70 17.
        data.push_back(static_cast<char>(value & 0xFF));
        data.push_back(static_cast<char>((value >> 8) & 0xFF));
    }
    return TestSupport::MonoWave(data, kRate);
}

bool CopyFont(const char* from, const std::string& to) {
    const std::string bytes = ReadFile(from);
    // ReadFile gives an empty string for a file it cannot open, so empty bytes stand for a missing
    // font and no empty copy is written.
    if (bytes.empty()) {
        LogCannotWrite(to + " (no " + from + ")");
        return false;
    }
    return WriteFile(to, bytes);
}

// Every file below `folder`, as (path relative to `base`, bytes); the CJK font stays out (it ships with
// the package and is never patched).
void CollectFiles(const std::string& base, std::vector<TestSupport::ZipFixtureEntry>& entries) {
    std::error_code error;
    // The walk starts at "res", so the files beside it in the package, such as ip.txt and
    // gamedata.dat, stay out of the full archive.
    for (std::filesystem::recursive_directory_iterator it(base + "/res", error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) {
            continue;
        }
        // Taken relative to the package folder, the entry keeps its "res/" prefix, and
        // generic_string gives the forward slashes that ZIP names use: "pkg/res/snd/a.mp3" below
        // "pkg" becomes "res/snd/a.mp3".
        const std::string relative = std::filesystem::relative(it->path(), base, error).generic_string();
        if (relative == std::string("res/") + File::kCjkFont) {
            continue;
        }
        entries.push_back({relative, ReadFile(it->path().string())});
    }
}

bool WriteZip(const std::string& path, const std::vector<TestSupport::ZipFixtureEntry>& entries) {
    // WriteFile comes first because it creates the version folders the archive goes into.
    if (!WriteFile(path, "") || !TestSupport::WriteZipFixture(path, entries)) {
        LogCannotWrite(path);
        return false;
    }
    return true;
}

} // namespace

bool WriteTextsAndFonts(const std::string& res) {
    const Texts boot = {{"msgbox_appupdate_recommend_title", "Update"},
                        {"msgbox_appupdate_recommend_msg", "A newer version is available."},
                        {"msgbox_appupdate_essential_title", "Update"},
                        {"msgbox_appupdate_essential_msg", "Please update the game."},
                        {"msgbox_alert_title", "Notice"},
                        {"msgbox_retrypatch_msg", "The update stopped. Try again?"},
                        {"msgbox_retry_btn", "Retry"},
                        {"msgbox_exit_btn", "Quit"}};
    const Texts ui = {{"custom_BG_count", "0"},
                      {"custom_BGM_count", "0"},
                      // The colour of a character's level in front of its name.
                      {"!level", "[#ffe066]"},
                      {"!button1_yes", "Yes"},
                      {"!button1_no", "No"},
                      {"msgbox_ok_btn", "OK"},
                      {"msgbox_cancel_btn", "Cancel"},
                      {"msgbox_fail_login_server_title", "Login"},
                      {"msgbox_fail_login_server_msg", "The game server does not answer."}};
    const Texts messages = {{"System", "System"}};
    // One loading page.
    const Texts settings = {{"random_loding_page", "1"}};
    // The chain stops at the first failure. Tables without entries are still written, so their
    // files exist in the package, and DejaVu Sans is copied twice because the boot texts have a
    // font file of their own.
    return WriteTexts(res + "/" + File::kBootTexts, boot) && WriteTexts(res + "/" + File::kUITexts, ui) &&
           WriteTexts(res + "/" + File::kMessageTexts, messages) &&
           WriteTexts(res + "/" + File::kSettingTexts, settings) &&
           WriteTexts(res + "/" + File::kTooltipTexts, {}) &&
           WriteTexts(res + "/" + File::kBannedWords, {}) && WriteTexts(res + "/" + File::kTipTexts, {}) &&
           WriteTexts(res + "/" + File::kMailTexts, {}) && CopyFont(kDejaVuSans, res + "/" + File::kFont) &&
           CopyFont(kDejaVuSans, res + "/" + File::kBootFont) &&
           CopyFont(kCjkFallback, res + "/" + File::kCjkFont);
}

bool WriteSounds(const std::string& res) {
    // The music of the road, silent: the program plays it without a file missing.
    const std::string silence = TestSupport::SilentMp3(40, true);
    // HasListedFiles checks the same list, so a track added to MusicFiles is both written and
    // checked.
    for (const std::string& file : MusicFiles()) {
        if (!WriteFile(res + "/" + file, silence)) {
            return false;
        }
    }
    return WriteFile(res + "/" + File::kClickSound, ClickWav(40));
}

std::vector<std::string> MusicFiles() {
    return {"boot2/snd/bgm_00_intro.mp3", "snd/bgm_01_village_1.mp3", "snd/bgm_04_worldmap.mp3",
            "snd/bgm_02_battle_01.mp3",   "snd/bgm_02_battle_02.mp3", "snd/bgm_02_battle_03.mp3",
            "snd/bgm_03_victory.mp3"};
}

// Must run after everything else is in packageRes, because the full archive is packed from what is
// on disk at that moment; WriteContentPack calls it last.
bool WritePatchTree(const std::string& content, const std::string& packageRes) {
    const std::string patchRoot = content + PatchBaseUrlPath();
    // The version file's "ver" is no app version: an equal one would switch the game to the store's
    // review servers.
    if (!WriteTexts(patchRoot + kVersionFileName, {{"ver", "0"}})) {
        return false;
    }
    std::vector<TestSupport::ZipFixtureEntry> full;
    // parent_path turns "pkg/res" into "pkg", the base CollectFiles expects. With a trailing slash
    // it would only strip the slash, so packageRes must come without one.
    CollectFiles(std::filesystem::path(packageRes).parent_path().string(), full);
    // The patch replaces a single file, the tip table that the package ships without entries, so a
    // "patched" line in it shows that the patch was applied.
    const std::vector<TestSupport::ZipFixtureEntry> patch = {
        {std::string("res/") + File::kTipTexts, "patched=" + std::to_string(kNewestVersion) + "\n"}};
    // Unlike the entries of the other two archives, this one is stored without the "res/" prefix.
    const std::vector<TestSupport::ZipFixtureEntry> masterData = {{File::kMasterData, MasterDataBytes()}};
    for (const char* word : kEnvironmentWords) {
        const std::string base = patchRoot + word + "/ios";
        char fullFolder[16];
        // The full version is padded to three digits, so 1 becomes "/full/001/", while the patch
        // and master data versions are written unpadded. The 16 bytes hold a version of up to
        // eight digits with the slashes and the ending zero.
        std::snprintf(fullFolder, sizeof fullFolder, "/full/%03d/", kFullVersion);
        const std::string patchFolder = base + "/patch/" + std::to_string(kNewestVersion) + "/";
        // The same files go below each environment word, for example "/patch/test/ios/full/001/",
        // so the game finds them whichever word it uses.
        if (!WriteFile(base + fullFolder + kListFileName, std::string(kFullPackage) + "\n") ||
            !WriteZip(base + fullFolder + kFullPackage, full) ||
            !WriteFile(patchFolder + kListFileName, std::string(kPatchPackage) + "\n") ||
            !WriteZip(patchFolder + kPatchPackage, patch) ||
            !WriteZip(base + "/mdb/" + std::to_string(kMasterDataVersion) + ".zip", masterData)) {
            return false;
        }
    }
    return true;
}

} // namespace DevWorld::Pack
