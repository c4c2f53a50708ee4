#pragma once
// The pieces WriteContentPack puts together, one file each by concern. Every writer returns false, with a log
// line naming the file, on the first file it cannot write.

#include "devworld/LayoutWriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace DevWorld::Pack {

// The UI-type name-table entries of the pack.
namespace NameId {
constexpr uint32_t kRootLayout = 471;
constexpr uint32_t kTitleLayout = 338;
constexpr uint32_t kPatchLayout = 357;
constexpr uint32_t kReadyLayout = 358;
constexpr uint32_t kBattleEndLayout = 362;
constexpr uint32_t kWaitPopup = 365;
constexpr uint32_t kConnectingPopup = 366;
constexpr uint32_t kServerRequestPopup = 367;
constexpr uint32_t kMessageBox = 403;
constexpr uint32_t kStoryReadyLayout = 217;
constexpr uint32_t kBossStageLayout = 439;
constexpr uint32_t kStageLayout = 440;
constexpr uint32_t kClearLayout = 441;
constexpr uint32_t kLastWaveBanner = 455;
constexpr uint32_t kNextWaveBanner = 456;
constexpr uint32_t kPlainBanner = 457;
constexpr uint32_t kLoadingPagePrefix = 470;
constexpr uint32_t kGameHostA = 5004;
constexpr uint32_t kGameHostB = 5005;
constexpr uint32_t kAlternateHostA = 5006;
constexpr uint32_t kAlternateHostB = 5007;
constexpr uint32_t kPatchBase = 10003;
constexpr uint32_t kDownloadRecord = 10004;
constexpr uint32_t kVersionFileName = 10005;
constexpr uint32_t kPatchState = 10007;
constexpr uint32_t kMessageTexts = 10008;
constexpr uint32_t kSettingTexts = 10009;
constexpr uint32_t kUITexts = 10010;
constexpr uint32_t kTooltipTexts = 10011;
constexpr uint32_t kBannedWords = 10013;
constexpr uint32_t kTipTexts = 10014;
constexpr uint32_t kMasterData = 10016;
constexpr uint32_t kPatchTexts = 10028;
constexpr uint32_t kListFile = 10033;
constexpr uint32_t kRemovedListFile = 10034;
constexpr uint32_t kVersionFileUrl = 10035;
constexpr uint32_t kNamePlate = 22;
constexpr uint32_t kBattleScenePrefix = 20002;
constexpr uint32_t kLoadingScene = 20008;
constexpr uint32_t kWorldMapScene = 20016;
constexpr uint32_t kWorldMapScene2 = 20017;
constexpr uint32_t kMeshSuffix = 31001;
constexpr uint32_t kHeroMeshPrefix = 31002;
constexpr uint32_t kCostumeMeshPrefix = 31003;
} // namespace NameId

// File names inside the resource folder ("res").
namespace File {
constexpr const char* kRootLayout = "boot1/ux/ui_root.vyu";
constexpr const char* kBrandLayout = "boot1/ux/ui_title_bi_00.vyu";
constexpr const char* kTitleScene = "boot1/main.vyg";
constexpr const char* kTitleLayout = "boot2/ux/ui_title.vyu";
constexpr const char* kServerRequestPopup = "boot2/ux/ui_popup_server_request.vyu";
constexpr const char* kPatchLayout = "boot2/ux/ui_patch.vyu";
constexpr const char* kBootTexts = "boot2/ux/ui_text.txt";
constexpr const char* kBootFont = "boot2/font/default.ttf";
constexpr const char* kFont = "font/default.ttf";
constexpr const char* kCjkFont = "font/fallback_cjk.ttf";
constexpr const char* kReadyLayout = "ux/ui_ready.vyu";
constexpr const char* kWaitPopup = "ux/ui_popup_wait.vyu";
constexpr const char* kConnectingPopup = "ux/ui_popup_connecting.vyu";
constexpr const char* kMessageBox = "ux/ui_popup_message.vyu";
constexpr const char* kLoadingPagePrefix = "ux/loading/ui_loading_";
constexpr const char* kLoadingPage = "ux/loading/ui_loading_00.vyu";
constexpr const char* kVillageScene = "map/map_0001.vyg";
constexpr const char* kVillageLayout = "ux/ui_main_vil.vyu";
constexpr const char* kLoadingScene = "map/loading.vyg";
constexpr const char* kWorldMapScene = "map/worldmap_01.vyg";
constexpr const char* kWorldMapLayout = "ux/worldmap/ui_worldmap_01.vyu";
constexpr const char* kZoneIconsLayout = "ux/worldmap/ui_zone_icons.vyu";
constexpr const char* kBattleScenePrefix = "map/battle_";
constexpr const char* kBattleHudLayout = "ux/battlefield/ui_battle_hud.vyu";
constexpr const char* kStoryReadyLayout = "ux/battlefield/ui_ready_story.vyu";
constexpr const char* kStageLayout = "ux/battlefield/ui_stage.vyu";
constexpr const char* kBossStageLayout = "ux/battlefield/ui_stage_boss.vyu";
constexpr const char* kBattleEndLayout = "ux/battlefield/ui_battle_end.vyu";
constexpr const char* kBannerLayout = "ux/battlefield/ui_wave_banner.vyu";
constexpr const char* kClearLayout = "ux/battlefield/ui_result_clear.vyu";
constexpr const char* kNamePlateLayout = "ux/battlefield/ui_name_plate.vyu";
constexpr const char* kUIAtlasCuts = "ui/dev_ui.vyc";
constexpr const char* kUIAtlas = "ui/dev_ui.png";
constexpr const char* kBackgroundCuts = "bg/dev_bg.vyc";
constexpr const char* kBackgroundAtlas = "bg/dev_bg.png";
constexpr const char* kTitleBackground = "bg/title.vys";
constexpr const char* kMeshPrefix = "chr/h_";
constexpr const char* kMeshSuffix = ".vym";
constexpr const char* kMasterData = "gamedata.mdb";
constexpr const char* kMessageTexts = "ux/ui_text_message.txt";
constexpr const char* kSettingTexts = "ux/ui_text_setting.txt";
constexpr const char* kUITexts = "ux/ui_text_ui.txt";
constexpr const char* kTooltipTexts = "ux/ui_text_tooltip.txt";
constexpr const char* kBannedWords = "ux/ui_text_banned.txt";
constexpr const char* kTipTexts = "ux/ui_text_tip.txt";
constexpr const char* kMailTexts = "ux/ui_text_mail.txt";
constexpr const char* kClickSound = "snd/ui_click_simple_01.wav";
} // namespace File

// The cuts of the UI atlas, by id.
namespace Cut {
constexpr uint32_t kWhite = 1;
constexpr uint32_t kButton = 2;
constexpr uint32_t kPanel = 3;
constexpr uint32_t kGauge = 4;
constexpr uint32_t kGaugeBack = 5;
constexpr uint32_t kRed = 6;
constexpr uint32_t kGold = 7;
} // namespace Cut

// Data-folder file names (beside "res").
constexpr const char* kVersionFileName = "version.txt";
constexpr const char* kListFileName = "list.txt";
constexpr const char* kRemovedListFileName = "removed.txt";
constexpr const char* kDownloadRecordName = "download_record.txt";
constexpr const char* kPatchStateName = "patch_state.txt";
// The default addresses the name table holds; a settings file overrides them at run time.
constexpr const char* kDefaultHost = "127.0.0.1";
constexpr int kDefaultContentPort = 18080;

// The content-side patch versions: the package ships kShippedVersion, the server announces kNewestVersion.
constexpr int kFullVersion = 1;
constexpr int kShippedVersion = 1;
constexpr int kNewestVersion = 2;
constexpr int kMasterDataVersion = 1;

// The effect meshes the road plays: (name-table id, file below "res").
const std::vector<std::pair<uint32_t, std::string>>& EffectFiles();
// Every layout file of the pack, below "res".
std::vector<std::string> LayoutFiles();
// The model files of the heroes and the enemy, and every animation the battle plays, below "res".
std::vector<std::string> ModelFiles();

// Every scene file of the pack, below "res".
std::vector<std::string> SceneFiles();
// Logs that a file could not be written.
void LogCannotWrite(const std::string& path);

bool WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool WriteLayout(const std::string& res, const std::string& file,
                 const TestSupport::LayoutWriter::Node& root);

bool WriteNameTable(const std::string& path);
bool WriteLayouts(const std::string& res);
bool WriteScenes(const std::string& res);
bool WriteModels(const std::string& res);
bool WriteTextsAndFonts(const std::string& res);
// The music files of the road (silent) and the buttons' click.
bool WriteSounds(const std::string& res);
std::vector<std::string> MusicFiles();
// The master-data file's bytes.
std::string MasterDataBytes();
bool WritePatchTree(const std::string& content, const std::string& packageRes);

} // namespace DevWorld::Pack
