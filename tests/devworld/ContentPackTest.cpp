// The development world's content pack, written into a fresh folder and read back with the game's own
// readers: a pack the game cannot read fails here before the road runs on it.
#include "devworld/ContentPack.h"
#include "devworld/ContentPackParts.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/ScreenViews.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/render/MeshPool.h"
#include "engine/core/KeyValueFile.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/ZipExtractor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SpriteCut.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"
#include "devworld/PNGWriter.h"
#include "devworld/TempDir.h"
#include "platform/audio/Mp3File.h"
#include "platform/audio/WaveFile.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace Pack = DevWorld::Pack;
using Game::GameDataNameTable;

// GoogleTest builds a new fixture object for each test, so each one writes and reads a pack of its
// own. The name table and the resource manager are process-wide singletons, which is why SetUp()
// points them at the new folder every time.
class ContentPackTest : public TestSupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A fatal failure inside the base SetUp() only leaves that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) {
            return;
        }
        m_dirs.package = m_dir.File("package");
        m_dirs.content = m_dir.File("content");
        // When this fails, GoogleTest skips the test body, so the tests may rely on the pack
        // having been written.
        ASSERT_TRUE(DevWorld::WriteContentPack(m_dirs));
        // The data directory comes first because the calls below take no folder or only the
        // relative "res". snprintf ends the text within the buffer's size.
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s",
                      m_dirs.package.c_str());
        GameDataNameTable::GetInstance().Load();
        ASSERT_TRUE(Game::GameManager::GetInstance().InitializeFontLibrary());
        Engine::PointerTo<Game::ResourceManager>& resources = Game::ResourceManager::GetInstance();
        resources->SetResourceFolder("res");
        resources->Initialize();
        // The layout test expects view types such as UIWorldMapStageButton by name, so the
        // screens' own views are registered before a layout is read.
        Game::RegisterScreenViews();
    }

    Game::ResourceManager& Resources() { return *Game::ResourceManager::GetInstance(); }
    static std::string Name(uint32_t id) {
        return GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, id);
    }

    // Both paths in m_dirs lie inside this folder, so it has to live as long as the fixture.
    TestSupport::TempDir m_dir;
    DevWorld::ContentPackDirs m_dirs;
};

TEST_F(ContentPackTest, ThePackageHoldsWhatShipsBesideTheProgram) {
    for (const char* item : {"res", "ip.txt", "res_ver.txt", "gamedata.dat"}) {
        EXPECT_TRUE(std::filesystem::exists(m_dirs.package + "/" + item)) << item;
    }
    // The package starts one version behind the newest, which leaves a patch to fetch: with a
    // newest version of 12 the file has to read "11".
    EXPECT_EQ(Pack::ReadFile(m_dirs.package + "/res_ver.txt"),
              std::to_string(DevWorld::Ids().newestVersion - 1));
    EXPECT_EQ(DevWorld::CjkFallbackFontPath(), std::string("res/") + Pack::File::kCjkFont);
}

TEST_F(ContentPackTest, TheNameTableNamesEveryFileTheRoadOpensAndTheDefaultAddresses) {
    // The two web addresses are built from the same path functions that the patch tree test uses
    // to find the files on disk, so the name table and the content folder have to agree. The path
    // is appended directly to the port and must therefore begin with a slash.
    const struct {
        uint32_t id;
        std::string name;
    } cases[] = {{471, Pack::File::kRootLayout},
                 {338, Pack::File::kTitleLayout},
                 {357, Pack::File::kPatchLayout},
                 {358, Pack::File::kReadyLayout},
                 {365, Pack::File::kWaitPopup},
                 {367, Pack::File::kServerRequestPopup},
                 {217, Pack::File::kStoryReadyLayout},
                 {440, Pack::File::kStageLayout},
                 {22, Pack::File::kNamePlateLayout},
                 {441, Pack::File::kClearLayout},
                 {5004, "127.0.0.1"},
                 {10005, Pack::kVersionFileName},
                 {10016, Pack::File::kMasterData},
                 {10033, Pack::kListFileName},
                 {10035, "http://127.0.0.1:18080" + DevWorld::VersionFileUrlPath()},
                 {10003, "http://127.0.0.1:18080" + DevWorld::PatchBaseUrlPath()},
                 {20008, Pack::File::kLoadingScene},
                 {20016, Pack::File::kWorldMapScene}};
    for (const auto& c : cases) {
        EXPECT_EQ(Name(c.id), c.name) << c.id;
    }
    // Every effect id names a mesh the pack holds, and the effects the game names by file are there.
    for (const char* file : {"eff/3100.vym", "eff/3520.vym", "eff/3524.vym", "eff/3700.vym"}) {
        // GetMesh() wants somewhere to write this flag, but the test goes by the returned mesh
        // alone.
        bool loaded = false;
        EXPECT_TRUE(Resources().GetMeshPool()->GetMesh(Game::ResourcePath(file).c_str(), &loaded)) << file;
    }
    // The table entry and the file are checked separately, since an id can name the right file
    // while that file is absent or unreadable.
    for (const auto& [id, file] : Pack::EffectFiles()) {
        EXPECT_EQ(Name(id), file);
        bool loaded = false;
        EXPECT_TRUE(Resources().GetMeshPool()->GetMesh(Game::ResourcePath(file).c_str(), &loaded)) << file;
    }
}

TEST_F(ContentPackTest, EveryLayoutReadsThroughTheViewFactoryWithTheNodesTheGameLooksFor) {
    // Every layout has to load, including those without a row in the table below, which only picks
    // out particular nodes.
    for (const std::string& file : Pack::LayoutFiles()) {
        EXPECT_TRUE(Resources().LoadUIFile(file.c_str(), true)) << file;
    }
    const struct {
        std::string file;
        std::string node;
        std::string view;
        std::string action;
    } cases[] = {{Pack::File::kBrandLayout, "tmr_end_of_pellucor_bi", "UITimer", ""},
                 {Pack::File::kTitleLayout, "btn_guest_login_ok", "UIButton", ""},
                 {Pack::File::kTitleLayout, "btn_login", "UIButton", ""},
                 {Pack::File::kTitleLayout, "btn_Moorlo_login", "UIButton", ""},
                 {Pack::File::kServerRequestPopup, "btn_server_connection", "UIButton", ""},
                 {Pack::File::kPatchLayout, "resource_patch_gauge_percent", "UIBarGauge", ""},
                 {Pack::File::kPatchLayout, "txt_progress", "UITextbox", ""},
                 {Pack::File::kVillageLayout, "btn_world_map", "UIButton", "Go to world map."},
                 {Pack::File::kWorldMapLayout, "stage_101", "UIWorldMapStageButton", "Go to battlefield."},
                 {Pack::File::kWorldMapLayout, "zone_select", "UIZoneSelectScrollView", ""},
                 {Pack::File::kZoneIconsLayout, "zone_icon_1", "UIButton", ""},
                 {Pack::File::kStoryReadyLayout, "btn_gotobattlefield", "UIButton", "Go to battlefield."},
                 {Pack::File::kBattleHudLayout, "player_skill01", "UIImageView", ""},
                 {Pack::File::kBattleHudLayout, "cooltime_left_view", "UISceneView", ""},
                 {Pack::File::kClearLayout, "btn_gotovillage", "UIButton", "Go to village."},
                 {"ux/battlefield/ui_gauge_00.vyu", "gauge_fg", "UIBarGauge", ""},
                 {"ux/battlefield/ui_gauge_01.vyu", "gauge_exp_fg", "UIBarGauge", ""},
                 {"ux/battlefield/ui_gauge_boss.vyu", "gauge_mg", "UIBarGauge", ""},
                 {"ux/battlefield/ui_num_damage.vyu", "num_damage", "UITextbox", ""},
                 {"ux/battlefield/ui_num_critical.vyu", "num_critical", "UITextbox", ""}};
    // Each ASSERT protects the dereference after it: root, then node, then view. A missing one
    // ends the whole test, whereas a wrong type or action is reported and the next row still runs.
    for (const auto& c : cases) {
        Engine::PointerTo<Game::UINode> root = Resources().LoadUIFile(c.file.c_str(), true);
        ASSERT_TRUE(root) << c.file;
        Engine::PointerTo<Game::UINode> node = root->FindNode(c.node, false);
        ASSERT_TRUE(node) << c.file << " " << c.node;
        ASSERT_TRUE(node->GetView()) << c.node;
        // The type name is a C string, so EXPECT_STREQ compares its characters and not the
        // pointers.
        EXPECT_STREQ(node->GetView()->GetTypeName(), c.view.c_str()) << c.node;
        EXPECT_EQ(node->GetActionName(), c.action) << c.node;
    }
    // The atlas the views draw with has its cuts.
    Engine::PointerTo<Game::SpriteCut> atlas = Resources().GetSpriteCut(Pack::File::kUIAtlasCuts);
    ASSERT_TRUE(atlas);
    // Looking the cut up by id and comparing its name ties the constant used in the layouts to the
    // right entry of the atlas.
    EXPECT_EQ(atlas->GetCutById(Pack::Cut::kButton).name, "button");
    EXPECT_TRUE(atlas->GetTexture());
}

TEST_F(ContentPackTest, TheScenesLoadWithTheirBackgroundsAndLayouts) {
    for (const std::string& file : Pack::SceneFiles()) {
        Engine::PointerTo<Game::Scene> scene = Game::Scene::LoadFromFile(Game::ResourcePath(file).c_str());
        ASSERT_TRUE(scene) << file;
        EXPECT_TRUE(scene->GetBackground()) << file;
        // The loading scene is the one scene that may come without a UI root; it still needs its
        // background.
        if (file != Pack::File::kLoadingScene) {
            ASSERT_TRUE(scene->GetUIRoot()) << file;
            int children = 0;
            for (const Engine::PointerTo<Game::UINode>& child : scene->GetUIRoot()->GetChildren()) {
                // Null entries are not counted, so a list of empty slots doesn't pass for a filled
                // layout.
                children += child ? 1 : 0;
            }
            EXPECT_GT(children, 0) << file;
        }
    }
    // The loading play and the battle find theirs by name-table id.
    EXPECT_TRUE(Game::Scene::LoadById(20008, -1));
    EXPECT_TRUE(Game::Scene::LoadById(20016, -1));
    // For this id the second argument is a stage's scene number, the value the master data test
    // takes from the stage record. The two ids above name a single file each in the name table and
    // get -1.
    EXPECT_TRUE(Game::Scene::LoadById(20002, 1));
}

TEST_F(ContentPackTest, EveryModelAndAnimationTheBattlePlaysLoads) {
    for (const std::string& file : Pack::ModelFiles()) {
        bool loaded = false;
        EXPECT_TRUE(Resources().GetMeshPool()->GetMesh(Game::ResourcePath(file).c_str(), &loaded)) << file;
    }
    // The first hero and the enemy stand for the models here; the other hero templates are not
    // asked for animations.
    for (const int hero : {DevWorld::Ids().heroTemplates[0], DevWorld::Ids().enemyTemplate}) {
        // The expected name is the prefix, the template id and ".vym", so template 7 would give
        // the prefix followed by "7.vym". This is the name the game asks for, and the pack has to
        // write its files to match.
        EXPECT_EQ(Resources().GetHeroMeshFileName(hero),
                  Pack::File::kMeshPrefix + std::to_string(hero) + ".vym");
        for (const int code : {9, 39, 52, 69, 99, 109}) {
            // The animation name comes from the game's own lookup, so this fails when the pack
            // names a file differently from what the game will request.
            const std::string animation = Resources().GetAnimationFileName(hero, code, 0);
            EXPECT_TRUE(Resources().GetAnimation(animation.c_str(), false)) << animation;
        }
    }
}

TEST_F(ContentPackTest, TheFontsRenderGlyphs) {
    for (const char* font : {Pack::File::kFont, Pack::File::kBootFont, Pack::File::kCjkFont}) {
        EXPECT_TRUE(Resources().GetFont(font, 16, 16)) << font;
    }
}

TEST_F(ContentPackTest, TheMusicAndTheClickDecode) {
    for (const std::string& file : Pack::MusicFiles()) {
        Platform::Mp3File music;
        EXPECT_TRUE(music.Load(Game::ResourcePath(file).c_str())) << file;
        // The sample count is checked as well as the result of Load(), so a track that opens but
        // holds no sound fails.
        EXPECT_GT(music.GetSamples().size(), 0u) << file;
    }
    Platform::WaveFile click;
    EXPECT_TRUE(click.Load(Game::ResourcePath(Pack::File::kClickSound).c_str()));
    EXPECT_TRUE(click.IsValid());
}

TEST_F(ContentPackTest, TheMasterDataLoadsWithTheRecordsTheServersReferTo) {
    ASSERT_TRUE(GPMDBManager::GetInstance().Load(Pack::File::kMasterData));
    const DevWorld::WorldIds& ids = DevWorld::Ids();
    const GPMDBManager& data = GPMDBManager::GetInstance();
    // The loop reads both lists with one index, so their lengths must match before it starts.
    ASSERT_EQ(ids.heroSkills.size(), ids.heroTemplates.size());
    for (size_t i = 0; i < ids.heroTemplates.size(); ++i) {
        const GPMDBHeroTemplateS* hero = data.FindHeroTemplate(static_cast<uint32_t>(ids.heroTemplates[i]));
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->GetActiveSkillID1(), static_cast<uint32_t>(ids.heroSkills[i]));
        EXPECT_NE(data.FindSkillTemplate(static_cast<uint32_t>(ids.heroSkills[i])), nullptr);
        // Hit data is looked up by the hero template's id, not by the skill's id as in the line
        // above.
        EXPECT_NE(data.FindSkillHitData(static_cast<uint32_t>(ids.heroTemplates[i]), 1), nullptr);
    }
    EXPECT_NE(data.FindHeroTemplate(static_cast<uint32_t>(ids.enemyTemplate)), nullptr);
    const GPMDBStageTemplate* stage = data.FindStageTemplate(static_cast<uint32_t>(ids.stageId));
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetMonsterID0(), static_cast<uint32_t>(ids.enemyTemplate));
    // Follows the link from the stage record to the scene files: the scene number stored in the
    // master data must lead to a scene that loads.
    EXPECT_TRUE(Game::Scene::LoadById(20002, static_cast<int>(stage->GetSceneId())));
    EXPECT_NE(data.FindStageTemplate(1), nullptr);
    EXPECT_NE(data.FindStageMap(static_cast<uint32_t>(ids.stageId)), nullptr);
    // The stage id joins zone and stage into one number: zone 2 with stage 5 gives 2005. This
    // stays unambiguous while the stage part is below 1000.
    EXPECT_EQ(ids.stageId, ids.worldMapZone * 1000 + ids.worldMapStageId);
    EXPECT_NE(data.FindFormationTemplate(1), nullptr);
}

TEST_F(ContentPackTest, ThePatchTreeHoldsTheVersionFileFullPackagePatchAndMasterData) {
    Engine::KeyValueFile version;
    // The URL path is used unchanged as a path below the content folder, so what is checked here
    // is what the address in the name table leads to.
    version.Open((m_dirs.content + DevWorld::VersionFileUrlPath()).c_str(), false);
    EXPECT_TRUE(version.HasKey("ver"));
    const DevWorld::WorldIds& ids = DevWorld::Ids();
    // Both trees must be complete, so every check below runs once for each word.
    for (const std::string word : {"test", "real"}) {
        const std::string base = m_dirs.content + DevWorld::PatchBaseUrlPath() + word + "/ios";
        // The "00" is a fixed prefix and not padding to a width: version 5 gives "full/005" and
        // version 12 gives "full/0012". Patch folders carry the bare number.
        const std::string packages[] = {base + "/full/00" + std::to_string(ids.fullVersion),
                                        base + "/patch/" + std::to_string(ids.newestVersion)};
        for (const std::string& folder : packages) {
            const Engine::ArrayOf<std::string> list =
                Game::ResourcePatcher::ReadLines((folder + "/" + Pack::kListFileName).c_str());
            // Guards list[0] below. Only the first archive on the list is unpacked.
            ASSERT_GE(list.count, 1u) << folder;
            // Unpacked where the patcher unpacks: beside the archive, in a data folder of its own.
            TestSupport::TempDir unpack;
            const std::string archive = unpack.Write(list[0], Pack::ReadFile(folder + "/" + list[0]));
            // Extract() reports success as 0, so the result is compared with 0 and not tested for
            // truth.
            EXPECT_EQ(Engine::ZipExtractor(archive.c_str()).Extract(), 0) << archive;
            EXPECT_TRUE(std::filesystem::exists(unpack.File("res"))) << folder;
        }
        TestSupport::TempDir unpack;
        // This archive is placed inside "res" because the master data file comes out right beside
        // it. The packages above are unpacked one level higher, since they bring a "res" folder of
        // their own.
        const std::string archive = unpack.Write(
            "res/1.zip", Pack::ReadFile(base + "/mdb/" + std::to_string(ids.masterDataVersion) + ".zip"));
        EXPECT_EQ(Engine::ZipExtractor(archive.c_str()).Extract(), 0);
        // Comparing the whole content also catches an archive that unpacks well but carries older
        // data than the generator now writes.
        EXPECT_EQ(Pack::ReadFile(unpack.File(std::string("res/") + Pack::File::kMasterData)),
                  Pack::MasterDataBytes());
    }
}

} // namespace

namespace {

// Saves the picture into the folder PACK_SHOTS names, when set, to look at.
void SaveShot(const std::vector<uint8_t>& pixels, int width, int height, const std::string& shotName) {
    if (const char* folder = std::getenv("PACK_SHOTS")) {
        TestSupport::PNGWriter png;
        png.width = width;
        png.height = height;
        // Colour type 6 is PNG's red, green, blue and alpha, matching the four bytes per pixel
        // that glReadPixels delivers.
        png.colorType = 6;
        // OpenGL returns the bottom row first and PNG stores the top row first, so the rows are
        // copied backwards. At 284 by 160 the first row copied is y = 159, which starts at byte
        // 159 * 284 * 4 = 180624.
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width * 4; ++x) {
                png.samples.push_back(pixels[static_cast<size_t>(y * width * 4 + x)]);
            }
        }
        Pack::WriteFile(std::string(folder) + "/" + shotName + ".png", png.Encode());
    }
}

// The number of colours in the frame the started game draws next.
size_t DrawnColours(int width, int height, const std::string& shotName) {
    // The frame is drawn right before the read, so the pixels belong to the state the caller has
    // just set up.
    GameFrame(1.0 / 30.0);
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::set<uint32_t> colours;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // Packs a pixel into 24 bits, so 18, 52, 86 becomes 0x123456. Alpha is left out: pixels
        // that differ only in alpha count as one colour.
        colours.insert(static_cast<uint32_t>(pixels[i]) << 16 | static_cast<uint32_t>(pixels[i + 1]) << 8 |
                       pixels[i + 2]);
    }
    SaveShot(pixels, width, height, shotName);
    // A blank frame gives 1. The callers ask for more than 2, so a plain area with a single flat
    // shape on it is not enough.
    return colours.size();
}

// The started game on the pack: the title's brand and every screen of the road draw a picture.
TEST(ContentPackGameTest, TheBrandAndTheScreensOfTheRoadDrawPictures) {
    constexpr int kWidth = 284;
    constexpr int kHeight = 160;
    std::string error;
    // The context comes first because the game draws with OpenGL from GameInitialize() on. It is
    // declared in the test's own scope and so outlives the GameFinalize() call at the end.
    std::unique_ptr<Platform::GLContext> context =
        Platform::GLContext::CreateHeadless(kWidth, kHeight, &error);
    ASSERT_TRUE(context) << error;
    TestSupport::TempDir dir;
    DevWorld::ContentPackDirs dirs{dir.File("package"), dir.File("content")};
    ASSERT_TRUE(DevWorld::WriteContentPack(dirs));
    // Must come before GameInitialize(), which is given only the picture's size and no folder.
    Game::GameManager::GetInstance().SetDataDirectory(dirs.package.c_str());
    GameInitialize(kWidth, kHeight);
    // Lets about a third of a second of game time pass; the brand is then judged on the eleventh
    // frame, which DrawnColours() draws itself.
    for (int frame = 0; frame < 10; ++frame) {
        GameFrame(1.0 / 30.0);
    }
    EXPECT_GT(DrawnColours(kWidth, kHeight, "brand"), 2u);
    // Under the brand, the title scene's background.
    Game::Action::CloseTopUIFile();
    EXPECT_GT(DrawnColours(kWidth, kHeight, "title_scene"), 2u);
    // The village scene with its two heroes standing on its background.
    {
        Engine::PointerTo<Game::Scene> village =
            Game::Scene::LoadFromFile(Game::ResourcePath(Pack::File::kVillageScene).c_str());
        ASSERT_TRUE(village);
        EXPECT_EQ(village->GetCharacters().count, 2);
        // This scene is loaded by hand and never handed to GameFrame(), so the test gives it its
        // size and one time step before rendering it.
        village->Resize(kWidth, kHeight);
        village->Update(0.1, 0.1);
        Game::GameManager::GetInstance().RenderScene(village);
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth * kHeight * 4));
        // Read at once, before another GameFrame() draws over the village.
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Each hero's body colour shows on its own side of the picture.
        int blueLeft = 0;
        int greenRight = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p = &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
                // The whole && chain is the condition of the ?:, so each pixel adds 1 or 0. With
                // the middle at x = 142, a pixel of 40, 90, 230 counts at x = 50 but not at x =
                // 200. Rows run from the bottom up here, which doesn't matter because only x
                // decides the side.
                blueLeft += x < kWidth / 2 && p[0] < 90 && p[1] < 140 && p[2] > 200 ? 1 : 0;
                greenRight += x >= kWidth / 2 && p[0] < 90 && p[1] > 170 && p[2] < 110 ? 1 : 0;
            }
        }
        // Each half has 142 * 160 = 22720 pixels, so 20 of them prove that the hero is there, not
        // how large or well shaped it is.
        EXPECT_GT(blueLeft, 20) << "the blue hero stands left";
        EXPECT_GT(greenRight, 20) << "the green hero stands right";
        SaveShot(pixels, kWidth, kHeight, "village_scene");
    }
    for (const char* file :
         {Pack::File::kTitleLayout, Pack::File::kPatchLayout, Pack::File::kServerRequestPopup,
          Pack::File::kLoadingPage, Pack::File::kVillageLayout, Pack::File::kWorldMapLayout,
          Pack::File::kStoryReadyLayout, Pack::File::kBattleHudLayout, Pack::File::kClearLayout}) {
        Engine::PointerTo<Game::UINode> layout = Game::Action::OpenUIFile(file, true);
        EXPECT_TRUE(layout) << file;
        std::string shot = file;
        // A slash in the name would point into a subfolder of the picture folder; "ux/a.vyu" is
        // saved as "ux_a.vyu.png" instead.
        std::replace(shot.begin(), shot.end(), '/', '_');
        EXPECT_GT(DrawnColours(kWidth, kHeight, shot), 2u) << file;
        // Closed before the next one opens, so that the layouts don't pile up and each picture
        // shows a single one over the scene.
        Game::Action::CloseTopUIFile();
    }
    GameFinalize();
}

} // namespace
