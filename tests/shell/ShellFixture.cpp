/*
 * Gives shell tests a complete small world: folders, application info, fixed clocks and a package
 * of game files, all under the test's own directory, with a game object that notes what the shell
 * tells it. SetUp builds the world and installs the noting game as the global instance before any
 * controller exists. A test then calls LoadController to create the view and controller, and Drain
 * to run the work they queued. The noting game records each call and passes it on to the real
 * GameManager, so the tests watch real behaviour. TearDown takes the parts down in dependency
 * order.
 */
#include "tests/shell/ShellFixture.h"

#include "Game/manager/SystemMessage.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtility.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "platform/push/PushService.h"
#include "devworld/NameTableWriter.h"
#include "devworld/PlatformBundle.h"

#include <filesystem>

namespace ShellTests {

// The note is taken before the real handler runs, so messages that the handler itself causes are
// listed after this one. Each note also holds whether the call came on the main thread.
void NotingGame::OnSystemMessage(const Game::SystemMessage* message) {
    messages.push_back(
        {message->key, message->subKey, message->value, std::this_thread::get_id() == mainThread});
    GameManager::OnSystemMessage(message);
}

void NotingGame::OnSystemMessageValues(const Game::SystemMessageValues* message) {
    // Copied into strings of its own, so the note does not depend on the message outliving the
    // call.
    std::vector<std::string> values(message->values.begin(), message->values.end());
    manyValues.emplace_back(message->key, values);
    GameManager::OnSystemMessageValues(message);
}

void NotingGame::SetViewSize(int width, int height) {
    // Shares one list with ReloadGraphics, so a test can check the order of the two calls as well
    // as the size, noted as for example "SetViewSize 640x480".
    events.push_back("SetViewSize " + std::to_string(width) + "x" + std::to_string(height));
    GameManager::SetViewSize(width, height);
}

void NotingGame::ReloadGraphics() {
    events.push_back("ReloadGraphics");
    GameManager::ReloadGraphics();
}

void NotingGame::OnTouch(const Game::TouchInput* touch) {
    touches.push_back(*touch);
    GameManager::OnTouch(touch);
}

namespace {

// Saves a layout of a single named node, enough for the file to load and be recognised by its
// name. It returns void because ASSERT_TRUE needs that, and a failure leaves only this function,
// not its caller.
void WriteShellLayout(const std::string& path, const std::string& name) {
    Engine::MakeDirectoryChain(Engine::GetDirectoryPath(path));
    Engine::PointerTo<Game::UINode> root;
    root.Create()->SetName(name);
    ASSERT_TRUE(Engine::SaveChunkedFile(path.c_str(), Game::UINode::kTagLayoutRoot, root));
}

} // namespace

// Subclasses call this before their own setup, since it points the process-wide singletons at this
// test's folders and values. They can then override single values.
void ShellTest::SetUp() {
    m_caches = m_dir.File("caches");
    m_package = m_dir.File("package");
    Platform::AppFolders& folders = Platform::AppFolders::GetInstance();
    folders.SetCachesFolder(m_caches);
    folders.SetDocumentsFolder(m_dir.File("documents"));
    folders.SetPackageFolder(m_package);
    Engine::MakeDirectoryChain(m_caches);
    Engine::MakeDirectoryChain(m_dir.File("documents"));
    Platform::UserDefaults::GetInstance().SetFilePath(m_dir.File("documents/defaults.txt"));
    Platform::PushService::GetInstance().SetTokenFilePath(m_dir.File("documents/token"));
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    info.SetValue(Platform::AppInfo::kShortVersionKey, "1.4.2");
    info.SetValue(Platform::AppInfo::kBuildVersionKey, "142");
    info.SetValue(Platform::AppInfo::kSystemVersionKey, "10.3");
    info.SetValue("ZELKIT_PUSH_SWITCH", "ON");
    // A server address that is neither a test nor a development one, so the SDK shows no address alert; not
    // https, so no request leaves and every request fails at once, as without an address.
    info.SetValue("ZELKIT_URL", "http://zelkit.example.com");
    // The frame limiter and the login timers read set clocks: nothing here sleeps through real time.
    Engine::Clock::SetTestTime(1000.0);
    Platform::WallClock::SetTestTime(2000.0);
    WritePackage();
    // Installed last, when folders, info and package are ready, so a game call made through the
    // instance finds them in place.
    Game::GameManager::SetInstance(&m_game);
}

// The controller was given a raw pointer to the view, so it goes first. The view frees its GL
// resources before it is destroyed, and the game instance is cleared only when nothing that might
// call it is left. A test that never loaded a controller has no view, hence the check.
void ShellTest::TearDown() {
    m_controller.reset();
    if (m_view) {
        m_view->FinalGLES();
    }
    m_view.reset();
    m_delegate.reset();
    Game::GameManager::SetInstance(nullptr);
}

// The second boot folder is optional, so a test can ship a package without it.
void ShellTest::WritePackage(bool withBoot2) {
    Engine::MakeDirectoryChain(m_package);
    // The table maps ids to paths below "res": id 471 names "ui/root.vyu", which is written as
    // res/ui/root.vyu further down. The two must be changed together.
    ASSERT_TRUE(TestSupport::NameTableWriter()
                    .Add(471, "ui/root.vyu")
                    .Add(358, "ui/ready.vyu")
                    .Add(365, "ui/wait.vyu")
                    .Add(10016, "master.mdb")
                    .Write(m_package + "/gamedata.dat"));
    WriteShellLayout(m_package + "/res/ui/root.vyu", "UI_Root");
    WriteShellLayout(m_package + "/res/ui/ready.vyu", "ready");
    WriteShellLayout(m_package + "/res/ui/wait.vyu", "wait");
    m_dir.Write("package/res/boot1/one.txt", "boot one");
    if (withBoot2) {
        m_dir.Write("package/res/boot2/two.txt", "boot two");
    }
    m_dir.Write("package/ip.txt", "h 12005 u p n");
    m_dir.Write("package/res_ver.txt", "7");
}

testing::AssertionResult ShellTest::ShipPlatformBundle() {
    std::error_code error;
    // The error_code overload reports a failed copy without throwing, and the caller gets a test
    // result with the reason.
    std::filesystem::copy(std::string(KELVARIN_PROGRAM_DIR) + "/" + DevWorld::kPlatformBundleName,
                          m_package + "/" + DevWorld::kPlatformBundleName,
                          std::filesystem::copy_options::recursive, error);
    if (error) {
        return testing::AssertionFailure()
               << "the build ships no platform bundle beside the program: " << error.message();
    }
    return testing::AssertionSuccess();
}

// The controller gets its view before ViewDidLoad runs, the order in which the shell's loading
// expects them.
void ShellTest::LoadController() {
    m_view = std::make_unique<Shell::GLView>();
    m_controller = std::make_unique<Shell::ViewController>();
    m_controller->SetGlView(m_view.get());
    m_controller->ViewDidLoad();
}

void ShellTest::Drain() {
    // Work that runs may queue more work, so passes repeat until one finds nothing to do. A task
    // that queued itself again each time would keep this from ending.
    while (Platform::MainQueue::GetInstance().Drain() != 0) {
    }
}

// Keys come in order of arrival and repeats are kept, so a test can check both sequence and count.
std::vector<std::string> ShellTest::MessageKeys() const {
    std::vector<std::string> keys;
    for (const NotingGame::Message& message : m_game.messages) {
        keys.push_back(message.key);
    }
    return keys;
}

} // namespace ShellTests
