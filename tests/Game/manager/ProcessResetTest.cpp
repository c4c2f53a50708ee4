/*
 * Starts the game twice in one process and checks that the reset between the starts, and the one
 * after them, brings the shared objects back to where they were. A snapshot of those objects is
 * taken before the first start, after each start and after each reset, and whole snapshots are
 * compared. A start also returns its own results, so the second can be held against the first.
 * Every value a start changes for this purpose has to be read by the snapshot, or a leftover would
 * go unseen.
 */
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemCollectionTable.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GCActionLog.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/ServerSettings.h"
#include "netkit/NetConfig.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/Clock.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/NullPointerHooks.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/GLTest.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/NameTableWriter.h"
#include "tests/support/ResetProcessState.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

using Engine::PointerTo;
using Game::GameManager;
using Game::UINode;

// What a test can see of the process-wide objects the game start touches.
struct ProcessView {
    // The address is compared too, so the manager must be found at the same place after a reset.
    const GameManager* manager = nullptr;
    bool managerHasFontLibrary = false;
    int resourceVersion = 0;
    bool actionLocked = false;
    int viewWidth = 0;
    std::string resourceFolder;
    std::string dataDirectory;
    bool namesLoaded = false;
    bool masterDataLoaded = false;
    // The experience entry for 2, which is 20 from the list 10, 20 that the start writes.
    int accountExp2 = 0;
    bool collectionEntry = false;
    int heroesAllocated = 0;
    size_t heroesRegistered = 0;
    bool localUser = false;
    uint32_t clientTimeMs = 0;
    int fullVersion = 0;
    std::string patchBase;
    // The class made for one view type, which shows whether a changed registration is still in
    // force.
    std::string noticeViewClass;
    Game::PlayType playType = 0;
    bool actionLogUser = false;
    int32_t messageMaxLength = 0;
    double nullPointerWait = 0;
    bool clockFrozen = false;

    // Compares every field, so a new one is covered as soon as the snapshot function fills it. The
    // printing function below must be extended by hand.
    bool operator==(const ProcessView&) const = default;
};

// Found by the test library through the type's namespace and used when a comparison fails, so the
// differing field can be read in the output.
void PrintTo(const ProcessView& v, std::ostream* out) {
    *out << "{manager " << v.manager << ", fonts " << v.managerHasFontLibrary << ", version "
         << v.resourceVersion << ", locked " << v.actionLocked << ", width " << v.viewWidth << ", folder "
         << v.resourceFolder << ", data '" << v.dataDirectory << "', names " << v.namesLoaded << ", master "
         << v.masterDataLoaded << ", exp " << v.accountExp2 << ", collection " << v.collectionEntry
         << ", heroes " << v.heroesAllocated << "/" << v.heroesRegistered << ", user " << v.localUser
         << " at " << v.clientTimeMs << ", full " << v.fullVersion << ", patch '" << v.patchBase
         << "', notice view " << v.noticeViewClass << ", play " << v.playType << ", log user "
         << v.actionLogUser << ", message max " << v.messageMaxLength << ", null wait " << v.nullPointerWait
         << ", frozen " << v.clockFrozen << "}";
}

// Reads everything through the public accessors and changes no setting, so it can be called at any
// point between start and reset.
ProcessView Look() {
    ProcessView v;
    GameManager& manager = GameManager::GetInstance();
    v.manager = &manager;
    v.managerHasFontLibrary = manager.GetFreeTypeLibrary() != nullptr;
    v.resourceVersion = manager.GetResourceVersion();
    v.actionLocked = manager.IsActionLocked();
    v.viewWidth = manager.GetViewWidth();
    v.resourceFolder = Game::ResourceManager::GetSingletonResourceFolder();
    v.dataDirectory = Engine::GetDataDirectory();
    v.namesLoaded = Game::GameDataNameTable::GetInstance().IsLoaded();
    v.masterDataLoaded = GPMDBManager::GetInstance().IsLoaded();
    v.accountExp2 = GPGameRule::GetInstance().GetAccountExp(2);
    v.collectionEntry = GCItemCollectionTable::GetInstance().FindEntry(501) != nullptr;
    v.heroesAllocated = GCHeroPool::GetInstance().GetAllocatedCount();
    v.heroesRegistered = GCHeroPool::GetInstance().GetMap().size();
    v.localUser = GCClientManager::GetInstance().GetUser() != nullptr;
    v.clientTimeMs = GCClientManager::GetInstance().GetTimeMs();
    // Only the first of the three version numbers is wanted, and null is passed for the other two.
    ServerSettings::GetInstance().GetVersionNumbers(&v.fullVersion, nullptr, nullptr);
    v.patchBase = ServerSettings::GetInstance().GetPatchBase();
    // The view is a temporary. Its class name is copied into the string before the view is
    // released at the end of the statement.
    v.noticeViewClass = Game::ViewFactory::GetInstance().CreateView("Notice ScrollView")->GetTypeName();
    v.playType = Game::PlayModuleManager::GetInstance().GetCurrentPlayType();
    v.actionLogUser = GCActionLog::GetInstance().HasChannelUserID();
    v.messageMaxLength = Netkit::CNetConfig::MessageMaxLength.load();
    v.nullPointerWait = Engine::GetNullPointerWaitSeconds();
    // Only the start sets the clock to exactly 1000. The reading itself is not stored, because a
    // running clock would make two snapshots differ.
    v.clockFrozen = Engine::Clock().GetSeconds() == 1000.0;
    return v;
}

// What one start of the game answered.
struct StartResult {
    bool userCreated = false;
    bool heroAdded = false;
    std::string uiRoot;
    bool rootNodeFound = false;
    bool buttonMade = false;
    // Lets the two starts be compared as a whole.
    bool operator==(const StartResult&) const = default;
};

void PrintTo(const StartResult& r, std::ostream* out) {
    *out << "{user created " << r.userCreated << ", hero added " << r.heroAdded << ", root '" << r.uiRoot
         << "', node " << r.rootNodeFound << ", button " << r.buttonMade << "}";
}

// The order of steps in the start matters: files are written before they are loaded, and the
// folders are set before anything is looked up in them.
class ProcessResetTest : public TestSupport::GLTest {
protected:
    // The game's start-up as far as it is built: data folder and name table, resource manager with its
    // folder, pools and fonts, screen geometry, the manager's own scene with its UI root, server settings,
    // master data and the tables it feeds, the local user and client records, and the settings tests
    // change along the way.
    StartResult StartGame() {
        StartResult result;
        // Comes first, because the name table is loaded without a path. The size limit keeps a
        // long path inside the buffer.
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", m_dir.Path().c_str());
        // Entry 471 names the layout of the scene's UI root, and entry 10003 is the text the
        // snapshot later reads as the patch base.
        EXPECT_TRUE(TestSupport::NameTableWriter()
                        .Add(471, "ui/root.vyu")
                        .Add(10003, "http://content.example/patch/")
                        .Add(10004, "downloads.txt")
                        .Write(m_dir.File("gamedata.dat")));
        Game::GameDataNameTable::GetInstance().Load();
        Engine::MakeDirectories(m_dir.File("res/ui"));
        PointerTo<UINode> root;
        root.Create()->SetName("UI_Root");
        PointerTo<UINode> child;
        child.Create()->SetName("child");
        root->AddChild(child, true);
        // Saved under res/ui, so the name "ui/root.vyu" leads to it once the resource folder is
        // "res". It must exist before the scene is asked for.
        EXPECT_TRUE(
            Engine::SaveChunkedFile(m_dir.File("res/ui/root.vyu").c_str(), UINode::kTagLayoutRoot, root));

        GameManager& manager = GameManager::GetInstance();
        EXPECT_TRUE(manager.InitializeFontLibrary());
        Game::ResourceManager::GetInstance()->SetResourceFolder("res");
        Game::ResourceManager::GetInstance()->Initialize();
        // The width, the version and the lock set here are all read back by the snapshot.
        manager.SetViewSize(kWidth, kHeight);
        manager.SetResourceVersion(3);
        manager.SetActionLock(true);
        const PointerTo<Game::Scene>& scene = manager.GetScene();
        // Without a scene or root the name stays empty, and the test then reports a mismatch
        // instead of crashing.
        if (scene && scene->GetUIRoot()) {
            result.uiRoot = scene->GetUIRoot()->GetName();
        }
        // The child exists only in the saved file, so finding it proves that the layout was
        // loaded.
        result.rootNodeFound = static_cast<bool>(manager.FindUINode("child"));
        Game::ViewFactory::RegisterClass("Notice ScrollView",
                                         &Game::ViewFactory::TransformTo<Game::UIButton>);
        const PointerTo<Game::UIView> view = Game::ViewFactory::GetInstance().CreateView("Notice ScrollView");
        // A missing view gives false, as does a view of any class other than the one just
        // registered.
        result.buttonMade = view && std::string(view->GetTypeName()) == "UIButton";

        ServerSettings::GetInstance().Load();
        ServerSettings::GetInstance().SetVersionNumbers(9, 9, 9);
        TestSupport::MasterDataWriter master;
        // Entries count from 1, so the second number, 20, is what the snapshot reads for 2.
        master.SetAccountExp({10, 20}).SetHeroExp({30});
        // The 501 is the number by which the snapshot looks up the collection entry.
        master.Add(7).U32(0, 2).U32(4, 3).U32(8, 501);
        EXPECT_TRUE(master.Write(m_dir.File("res/master.mdb")));
        // Given without the folder, since the resource folder was set above.
        EXPECT_TRUE(GPMDBManager::GetInstance().Load("master.mdb"));

        GCClientManager& client = GCClientManager::GetInstance();
        result.userCreated = client.CreateUser();
        client.SetTimeMs(5000);
        GCHeroPool& heroes = GCHeroPool::GetInstance();
        // The pool needs room before a hero can be taken from it, and one is enough here.
        heroes.Allocate(1);
        GCHero* hero = heroes.Acquire(true);
        // If the pool gives no hero, the result stays false and the test reports it.
        if (hero != nullptr) {
            hero->SetUID(5);
            result.heroAdded = heroes.Add(hero, true);
        }
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(7);
        GCActionLog::GetInstance().SetChannelUserID("player");
        Netkit::CNetConfig::RaiseMessageMaxLength(2000000, 0);
        Engine::SetNullPointerWaitSeconds(0.25);
        // Set last, so the steps above still run on the moving clock.
        Engine::Clock::SetTestTime(1000.0);
        return result;
    }

    // Both starts use the same folder, and the second writes its files over those of the first.
    TestSupport::TempDir m_dir;
};

// The same start twice in one process, the reset between: the second start answers as the first did, and
// the reset leaves every object as the process had it before the first start.
TEST_F(ProcessResetTest, AGameStartedTwiceWithTheResetBetweenLeavesNothingBehind) {
    // Taken before any start, as the state both resets must restore.
    const ProcessView before = Look();
    EXPECT_EQ(before.manager, &GameManager::GetInstance());
    EXPECT_EQ(before.resourceFolder, ".");
    // Guards the comparison: had the data been loaded already, a reset that left it behind would
    // go unnoticed.
    EXPECT_FALSE(before.masterDataLoaded);

    const StartResult first = StartGame();
    EXPECT_TRUE(first.userCreated);
    EXPECT_TRUE(first.heroAdded);
    EXPECT_EQ(first.uiRoot, "UI_Root");
    EXPECT_TRUE(first.rootNodeFound);
    EXPECT_TRUE(first.buttonMade);
    const ProcessView started = Look();
    EXPECT_TRUE(started.masterDataLoaded);
    EXPECT_EQ(started.accountExp2, 20);
    EXPECT_TRUE(started.collectionEntry);
    EXPECT_EQ(started.patchBase, "http://content.example/patch/");
    EXPECT_TRUE(started.clockFrozen);
    // Without a difference here, the equality after the reset would prove nothing.
    EXPECT_NE(started, before);

    TestSupport::ResetProcessState();
    EXPECT_EQ(Look(), before);

    const StartResult second = StartGame();
    EXPECT_EQ(second, first);
    // The second start must reach the same state, not only the same answers. A counter that kept
    // running, such as the heroes allocated, would show up here.
    EXPECT_EQ(Look(), started);

    // Repeated to show that the reset also works on a process that has been reset before.
    TestSupport::ResetProcessState();
    EXPECT_EQ(Look(), before);
}

} // namespace
