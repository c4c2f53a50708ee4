// The pack's name table ("gamedata.dat"): file names, UI ids and the default addresses. A settings file
// names other hosts and ports at run time; these defaults point at the development world's usual ports.
#include "devworld/ContentPackParts.h"
#include "devworld/NameTableWriter.h"

#include <string>

namespace DevWorld::Pack {

// Gathers the id-to-text entries in one in-memory writer and hands them to the file at path in a
// single step at the end. Most values come from the constants the other pack writers use for their
// own output paths, so a renamed constant moves the file and its entry together. The effect
// entries come from EffectFiles() instead.
bool WriteNameTable(const std::string& path) {
    // The trailing slash matters: file names are appended directly, so the version entry ends in
    // ":18080/patch/version.txt".
    const std::string contentBase =
        std::string("http://") + kDefaultHost + ":" + std::to_string(kDefaultContentPort) + "/patch/";
    TestSupport::NameTableWriter names;
    // Several ids may share one value, as the three wave banners and the two world-map ids do.
    // Prefix and suffix entries are only pieces of a path: WriteModels joins "chr/h_", a template
    // id and ".vym", and the battle scene is saved as "map/battle_" plus "0001.vyg".
    names.Add(NameId::kRootLayout, File::kRootLayout)
        .Add(NameId::kTitleLayout, File::kTitleLayout)
        .Add(NameId::kPatchLayout, File::kPatchLayout)
        .Add(NameId::kReadyLayout, File::kReadyLayout)
        .Add(NameId::kBattleEndLayout, File::kBattleEndLayout)
        .Add(NameId::kWaitPopup, File::kWaitPopup)
        .Add(NameId::kConnectingPopup, File::kConnectingPopup)
        .Add(NameId::kServerRequestPopup, File::kServerRequestPopup)
        .Add(NameId::kMessageBox, File::kMessageBox)
        .Add(NameId::kStoryReadyLayout, File::kStoryReadyLayout)
        .Add(NameId::kBossStageLayout, File::kBossStageLayout)
        .Add(NameId::kStageLayout, File::kStageLayout)
        .Add(NameId::kClearLayout, File::kClearLayout)
        .Add(NameId::kLastWaveBanner, File::kBannerLayout)
        .Add(NameId::kNextWaveBanner, File::kBannerLayout)
        .Add(NameId::kPlainBanner, File::kBannerLayout)
        .Add(NameId::kLoadingPagePrefix, File::kLoadingPagePrefix)
        .Add(NameId::kGameHostA, kDefaultHost)
        .Add(NameId::kGameHostB, kDefaultHost)
        .Add(NameId::kAlternateHostA, kDefaultHost)
        .Add(NameId::kAlternateHostB, kDefaultHost)
        .Add(NameId::kPatchBase, contentBase)
        .Add(NameId::kDownloadRecord, kDownloadRecordName)
        .Add(NameId::kVersionFileName, kVersionFileName)
        .Add(NameId::kPatchState, kPatchStateName)
        .Add(NameId::kMessageTexts, File::kMessageTexts)
        .Add(NameId::kSettingTexts, File::kSettingTexts)
        .Add(NameId::kUITexts, File::kUITexts)
        .Add(NameId::kTooltipTexts, File::kTooltipTexts)
        .Add(NameId::kBannedWords, File::kBannedWords)
        .Add(NameId::kTipTexts, File::kTipTexts)
        .Add(NameId::kMasterData, File::kMasterData)
        .Add(NameId::kPatchTexts, File::kBootTexts)
        .Add(NameId::kListFile, kListFileName)
        .Add(NameId::kRemovedListFile, kRemovedListFileName)
        .Add(NameId::kVersionFileUrl, contentBase + kVersionFileName)
        .Add(NameId::kNamePlate, File::kNamePlateLayout)
        .Add(NameId::kBattleScenePrefix, File::kBattleScenePrefix)
        .Add(NameId::kLoadingScene, File::kLoadingScene)
        .Add(NameId::kWorldMapScene, File::kWorldMapScene)
        .Add(NameId::kWorldMapScene2, File::kWorldMapScene)
        .Add(NameId::kMeshSuffix, File::kMeshSuffix)
        .Add(NameId::kHeroMeshPrefix, File::kMeshPrefix)
        .Add(NameId::kCostumeMeshPrefix, File::kMeshPrefix);
    // The failure texts of the patcher.
    names.Add(10023, "The patch was held too long. ")
        .Add(10024, "Cannot remove the archive ")
        .Add(10025, "Cannot unpack ")
        .Add(10026, "Cannot remove the package list.");
    // The effects the road plays, all one small mesh each.
    for (const auto& [id, file] : EffectFiles()) {
        // The ids map onto just two meshes, for example 31021 to dev_glow and 31027 to dev_flash.
        // WriteModels saves those two under literal names, so a new file name in EffectFiles()
        // needs a matching SaveMesh there.
        names.Add(id, file);
    }
    // The path is first used here, so every entry must be added before this call, whose result
    // becomes the function's own.
    return names.Write(path);
}

} // namespace DevWorld::Pack
