/*
 * Checks how the shell starts, from launch through loading the controller's view to its
 * appearance. A log sink collects the shell's lines while the installed game notes the calls and
 * messages it receives, so a test can check both the order of the steps and their effect. The
 * calls run as the platform makes them: launch, load, appear. Messages for the game are only
 * queued on the way and arrive once the main queue is drained. Two table tests beside these pin
 * the conversions from zone name and version text to numbers and need no fixture.
 */
#include "tests/shell/ShellFixture.h"

#include "engine/core/DataPath.h"
#include "platform/gl/GLContext.h"
#include "platform/log/Log.h"
#include "platform/foundation/MainQueue.h"
#include "sdk/platform/ZKApnsInterface.h"
#include "sdk/crash/CrashReporter.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/MyObserver.h"
#include "shell/ShellGlobals.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ShellTests {
namespace {

// The table below gives 3 for "real", so a program built for another zone stops compiling here.
static_assert(Shell::g_gameZoneIndex == 3);

// Names must match exactly, case included. "Real" and "real2" give 0, the same index as "dev", so
// a caller can't tell an unknown name from "dev" by the result.
TEST(GameZoneTest, TheZoneNamesTheGameServerEnvironment) {
    const struct {
        const char* zone;
        uint32_t index;
    } cases[] = {{"dev", 0},   {"alpha", 1}, {"beta", 2}, {"real", 3},
                 {"real1", 4}, {"Real", 0},  {"", 0},     {"real2", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Shell::GameZoneIndex(c.zone), c.index) << c.zone;
    }
}

// The base set-up runs first, so m_lines holds only what is logged after it.
class ShellStartTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Platform::SetLogLevel(Platform::LogLevel::Debug);
        Platform::SetLogSink(
            [this](Platform::LogLevel, const char*, const char* message) { m_lines.push_back(message); });
    }
    // The index of the first line after `from` that starts with `text`, or -1.
    int FindLine(const std::string& text, int from = 0) const {
        // A negative start counts as 0, so a search may begin from a failed one's -1.
        for (size_t i = static_cast<size_t>(std::max(from, 0)); i < m_lines.size(); ++i) {
            // With a start position of 0, rfind tries the very beginning of the line and nothing
            // else, which makes this a prefix test: "GameInitialize" finds "GameInitialize
            // 1136x640".
            if (m_lines[i].rfind(text, 0) == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    std::vector<std::string> m_lines;
};

TEST_F(ShellStartTest, LaunchLoadAndAppearanceRunInTheirOrder) {
    m_delegate = std::make_unique<Shell::AppDelegate>();
    ASSERT_TRUE(m_delegate->DidFinishLaunchingWithOptions(nlohmann::json::object()));
    LoadController();
    // Posted, so the game has seen nothing yet.
    EXPECT_TRUE(m_game.messages.empty());
    ASSERT_TRUE(m_controller->ViewDidAppear());

    // Each search starts one line after the previous hit. Other lines may lie between two steps,
    // but a step logged too early is not found and fails the test by name.
    int at = 0;
    for (const std::string& step :
         {std::string("didFinishLaunching"), std::string("setupOndri"), std::string("platform SDK version"),
          std::string("ZKRegisterAPNSPushNotification"), std::string("device token registered"),
          std::string("viewDidLoad"), std::string("bootstrapResources"),
          std::string("SetDataDirectory " + m_caches), std::string("showViewController"),
          std::string("viewDidAppear"), std::string("GameInitialize 1136x640"),
          std::string("GameSetViewSize 1136x640")}) {
        const int found = FindLine(step, at);
        ASSERT_GE(found, 0) << "missing or out of order: " << step;
        at = found + 1;
    }
    EXPECT_EQ(ZKApnsInterface::GetRegisteredToken().size(), 32u);
    ZKPlatform* platform = ZKPlatform::GetInstance();
    EXPECT_EQ(platform->GetPermission(), 0xFFFFFFu);
    EXPECT_TRUE(CrashReporter::sharedInstance().IsInstalled());
    EXPECT_EQ(Engine::GetDataDirectory(), m_caches);
    EXPECT_EQ(Shell::GetAppVersion(), 142);
    EXPECT_EQ(Shell::GetViewController(), m_controller.get());
    EXPECT_EQ(m_delegate->GetVc(), m_controller.get());
    EXPECT_EQ(m_view->GetGlVC(), m_controller.get());
    // The game's view size follows its start; the surface is the view's drawable size.
    EXPECT_EQ(std::count(m_game.events.begin(), m_game.events.end(), "SetViewSize 1136x640"), 2);
    EXPECT_EQ(Shell::GetIOSVersion(), 1030);

    // The messages posted during the start are delivered here, on this thread.
    Drain();
    ASSERT_EQ(m_game.messages.size(), 2u);
    // The figure travels as the subkey. The two blanks are what the game receives when the sender
    // gives no value.
    EXPECT_EQ(m_game.messages[0], (NotingGame::Message{"SetDeviceMemorySize", "800", "  ", true}));
    EXPECT_EQ(m_game.messages[1], (NotingGame::Message{"SetMoorloNotInstall", "false", "  ", true}));
}

TEST_F(ShellStartTest, TheObserverGetsTheControllerAndIsRegistered) {
    LoadController();
    Shell::MyObserver* observer = Shell::GetMyObserver();
    ASSERT_NE(observer, nullptr);
    EXPECT_EQ(ZKPlatform::GetInstance()->GetObserver(), observer);
    EXPECT_EQ(observer->GetViewController(), m_controller.get());
    EXPECT_EQ(observer->OnCrashExtMessageNotify(), "MyObserver Error");
    // A second show makes a new observer and registers it in place of the first. From here on the
    // old pointer is compared but not dereferenced.
    m_controller->ShowViewController();
    EXPECT_NE(Shell::GetMyObserver(), observer);
    EXPECT_EQ(ZKPlatform::GetInstance()->GetObserver(), Shell::GetMyObserver());
}

// The refusing factory is in place before the controller and view are loaded. The failure has to
// stop the start before GameInitialize: the appearance reports false and the game notes no event
// at all.
TEST_F(ShellStartTest, WithoutAContextTheGameIsNotStarted) {
    Shell::GLView::SetContextFactory([](std::string* error) -> std::unique_ptr<Platform::GLContext> {
        *error = "refused";
        return nullptr;
    });
    LoadController();
    EXPECT_FALSE(m_controller->ViewDidAppear());
    EXPECT_GE(FindLine("the game is not started"), 0);
    EXPECT_LT(FindLine("GameInitialize"), 0);
    EXPECT_TRUE(m_game.events.empty());
}

// "3.1b7" becomes "31b7" and reads as 31; text without leading digits gives 0. The results don't
// rank versions: "1.0.12" gives 1012, more than the 142 of "1.4.2".
TEST(BuildVersionTest, DotsAreDroppedAndTheLeadingDigitsRead) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"1.0.12", 1012}, {"2", 2}, {"1.4.2", 142}, {"", 0}, {"abc", 0}, {"3.1b7", 31}, {".5.", 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(Shell::ParseBuildVersion(c.text), c.expected) << c.text;
    }
}

} // namespace
} // namespace ShellTests
