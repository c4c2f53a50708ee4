// The desktop program's own loop (Shell::RunDesktopApplication) in a window of the test's display, against
// the development world: what its main thread costs at the title, focused and paused, and how a task
// posted from another thread reaches it while it sleeps. The loop runs on the test's main thread; a driver
// thread watches it, reaching the game only through tasks posted to the main queue.
#include "Game/plays/PlayModuleManager.h"
#include "devworld/ContentPack.h"
#include "devworld/TempDir.h"
#include "devworld/World.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtility.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "Game/manager/GameManager.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "platform/keychain/Keychain.h"
#include "platform/log/Log.h"
#include "platform/push/PushService.h"
#include "shell/DesktopApp.h"
#include "shell/GLView.h"
#include "shell/ServerSettingsFile.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace DesktopLoopTests {
namespace {

// A bound for a step that never comes, far above a step's time on a loaded machine.
constexpr double kStepLimitSeconds = 240.0;
// How often the driver looks again for a state of the game it waits for.
constexpr auto kLookInterval = std::chrono::milliseconds(100);
// The loop logs an account of its time every two seconds: a bound for two of them under load.
constexpr double kAccountLimitSeconds = 60.0;
// What the main thread may spend of a core while the game is paused and nothing is due.
constexpr double kPausedShare = 0.05;
// The window the CPU of a paused game is measured over.
constexpr double kPausedSeconds = 2.0;

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The loop's account of a span of its time, as it logs it (DesktopApp::Account).
struct LoopAccount {
    int frames = 0;
    int turns = 0;
    double seconds = 0;
    double periodMs = 0;
    double frameCpuMs = 0;
    double otherCpuMs = 0;
};

std::optional<LoopAccount> ParseAccount(const std::string& line) {
    LoopAccount account;
    if (std::sscanf(
            line.c_str(),
            "loop: %d frames and %d other turns in %lf s, every %lf ms; main thread %lf ms of CPU in the "
            "frames' turns, %lf ms outside them",
            &account.frames, &account.turns, &account.seconds, &account.periodMs, &account.frameCpuMs,
            &account.otherCpuMs) != 6) {
        return std::nullopt;
    }
    return account;
}

class DesktopLoopTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string package = m_dir.File("package");
        const std::string content = m_dir.File("content");
        Engine::MakeDirectoryChain(package);
        Engine::MakeDirectoryChain(content);
        ASSERT_TRUE(DevWorld::WriteContentPack({package, content}));
        m_world = std::make_unique<DevWorld::World>(
            DevWorld::World::Config{content, DevWorld::World::PatchVersionsOf(content)});
        Platform::AppFolders& folders = Platform::AppFolders::GetInstance();
        folders.SetPackageFolder(package);
        folders.SetCachesFolder(m_dir.File("caches"));
        folders.SetDocumentsFolder(m_dir.File("documents"));
        folders.SetLibraryFolder(m_dir.File("library"));
        for (const char* folder : {"caches", "documents", "library"}) {
            Engine::MakeDirectoryChain(m_dir.File(folder));
        }
        Platform::UserDefaults::GetInstance().SetFilePath(m_dir.File("documents/defaults.txt"));
        Platform::Keychain::GetInstance().SetStoreFolder(m_dir.File("keychain"));
        Platform::PushService::GetInstance().SetTokenFilePath(m_dir.File("documents/token"));
        Engine::Clock::UseSystemTime();
        Platform::WallClock::UseSystemTime();
        ASSERT_TRUE(m_world->WriteSettingsFile(Shell::ServerSettingsFile::GetDefaultPath()));
        Platform::SetLogLevel(Platform::LogLevel::Debug);
        Platform::SetLogSink([this](Platform::LogLevel, const char*, const char* message) {
            std::lock_guard<std::mutex> lock(m_logMutex);
            m_log.emplace_back(message);
        });
        ASSERT_EQ(pthread_getcpuclockid(pthread_self(), &m_mainCpu), 0);
    }
    void TearDown() override { Platform::SetLogSink({}); }

    // Runs the program on this thread while `drive` runs on a thread of its own; the program is told to quit
    // once `drive` returns. The program's exit status.
    int RunProgram(const std::function<void()>& drive) {
        std::thread driver([&] {
            drive();
            OnMain([] {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                return true;
            });
        });
        const int status = Shell::RunDesktopApplication(Shell::DesktopApp::Options{});
        m_ended = true;
        driver.join();
        return status;
    }

    // What a task posted to the main queue leaves for the thread that posted it.
    struct Answer {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<bool> value;
        // The main queue's clock when the task ran.
        double ranAt = 0;
    };

    // Posts `check` to the main queue; its answer comes in the returned record.
    static std::shared_ptr<Answer> Post(std::function<bool()> check) {
        auto answer = std::make_shared<Answer>();
        Platform::MainQueue::GetInstance().Post([answer, check = std::move(check)] {
            const bool value = check();
            std::lock_guard<std::mutex> lock(answer->mutex);
            answer->ranAt = Platform::MainQueue::GetInstance().Now();
            answer->value = value;
            answer->done.notify_all();
        });
        return answer;
    }

    // Waits for the posted task's answer; none when the program ended or the step limit passed first.
    std::optional<bool> Await(Answer& answer) const {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(kStepLimitSeconds);
        std::unique_lock<std::mutex> lock(answer.mutex);
        while (!answer.value && !m_ended && std::chrono::steady_clock::now() < deadline) {
            answer.done.wait_for(lock, kLookInterval);
        }
        return answer.value;
    }

    // Runs `check` on the main thread and hands back its answer; false when it did not run.
    bool OnMain(std::function<bool()> check) const {
        const std::shared_ptr<Answer> answer = Post(std::move(check));
        return Await(*answer).value_or(false);
    }

    // Looks again and again, on the main thread, until `check` holds; false after the step limit.
    bool UntilOnMain(const std::function<bool()>& check) const {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(kStepLimitSeconds);
        while (!m_ended && std::chrono::steady_clock::now() < deadline) {
            if (OnMain(check)) {
                return true;
            }
            std::this_thread::sleep_for(kLookInterval);
        }
        return false;
    }

    // The title's buttons are up (main thread only).
    static bool TitleShown() {
        if (Game::PlayModuleManager::GetInstance().GetCurrentPlayType() !=
            Game::PlayModuleManager::kPlayMain) {
            return false;
        }
        const Engine::PointerTo<Game::Scene>& scene = Game::GameManager::GetInstance().GetScene();
        if (!scene || !scene->GetUIRoot()) {
            return false;
        }
        Engine::PointerTo<Game::UINode> node = scene->GetUIRoot()->FindNode("btn_guest_login_ok", false);
        for (Game::UINode* at = node.Get(); at != nullptr; at = at->GetParent().Get()) {
            if (at->HasFlag(Game::UINode::kFlagHidden)) {
                return false;
            }
        }
        return node.Get() != nullptr;
    }

    // The loop's accounts logged so far.
    std::vector<LoopAccount> Accounts() {
        std::vector<LoopAccount> accounts;
        std::lock_guard<std::mutex> lock(m_logMutex);
        for (const std::string& line : m_log) {
            if (std::optional<LoopAccount> account = ParseAccount(line)) {
                accounts.push_back(*account);
            }
        }
        return accounts;
    }

    TestSupport::TempDir m_dir;
    std::unique_ptr<DevWorld::World> m_world;
    clockid_t m_mainCpu{};
    std::atomic<bool> m_ended{false};
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

// Focused, the title draws at the display link's pace, at most one frame a refresh, and the main thread
// sleeps between its frames: nothing else is due at the title without input. What a frame costs is the
// game's update and render, the composition and the swap; it is printed, not bounded here.
TEST_F(DesktopLoopTest, TheFocusedTitleDrawsAtMostAFrameARefreshAndSleepsBetweenItsFrames) {
    bool titleShown = false;
    std::optional<LoopAccount> measured;
    const int status = RunProgram([&] {
        titleShown = UntilOnMain(TitleShown);
        if (!titleShown) {
            return;
        }
        // A whole account taken while the title is up: the second one logged from now on.
        const size_t before = Accounts().size();
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(kAccountLimitSeconds);
        while (Accounts().size() < before + 2 && !m_ended && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(kLookInterval);
        }
        const std::vector<LoopAccount> accounts = Accounts();
        if (accounts.size() >= before + 2) {
            measured = accounts.back();
        }
    });
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(titleShown) << "the title never showed";
    ASSERT_TRUE(measured.has_value()) << "the loop logged no account of its time";
    const LoopAccount& account = *measured;
    std::printf("the focused title: %d frames and %d other turns in %.2f s (a refresh every %.1f ms); main "
                "thread %.0f %% of a core, %.1f ms of CPU a frame, %.1f ms outside the frames\n",
                account.frames, account.turns, account.seconds, account.periodMs,
                100.0 * (account.frameCpuMs + account.otherCpuMs) / (account.seconds * 1000.0),
                account.frames > 0 ? account.frameCpuMs / account.frames : 0.0, account.otherCpuMs);
    ASSERT_GT(account.seconds, 0.0);
    ASSERT_GT(account.periodMs, 0.0);
    EXPECT_GT(account.frames, 0) << "the title drew nothing";
    EXPECT_LE(account.frames, account.seconds * 1000.0 / account.periodMs + 1.0)
        << "more frames than the display refreshed";
    EXPECT_LT(account.otherCpuMs, kPausedShare * account.seconds * 1000.0)
        << "the main thread works between the frames";
}

// Paused (its window lost the focus), the game draws nothing and its main thread sleeps: under 5 % of a core
// over 2 s, measured on the thread's own CPU clock. A task posted from another thread then wakes it and runs
// before anything of the loop's own was due.
TEST_F(DesktopLoopTest, APausedGameSleepsAndATaskPostedFromAnotherThreadWakesIt) {
    bool titleShown = false;
    bool paused = false;
    double pausedCpu = -1.0;
    bool ran = false;
    double waited = -1.0;
    double ownWakeIn = -1.0;
    const int status = RunProgram([&] {
        titleShown = UntilOnMain(TitleShown);
        if (!titleShown) {
            return;
        }
        OnMain([] {
            SDL_Event lost{};
            lost.type = SDL_WINDOWEVENT;
            lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&lost);
            return true;
        });
        paused = UntilOnMain([] { return Shell::GLView::SharedEGLView()->IsPaused(); });
        if (!paused) {
            return;
        }
        const double start = CpuSeconds(m_mainCpu);
        std::this_thread::sleep_for(std::chrono::duration<double>(kPausedSeconds));
        pausedCpu = CpuSeconds(m_mainCpu) - start;

        Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
        // What the sleeping loop would wake for by itself: its next delayed call, if any.
        ownWakeIn = queue.GetSecondsUntilNextDelayed();
        const double postedAt = queue.Now();
        const std::shared_ptr<Answer> answer = Post([] { return true; });
        ran = Await(*answer).has_value();
        if (ran) {
            waited = answer->ranAt - postedAt;
        }
    });
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(titleShown) << "the title never showed";
    ASSERT_TRUE(paused) << "the game never paused";
    std::printf(
        "paused: the main thread used %.1f ms of CPU in %.1f s (%.2f %% of a core); a task posted from "
        "another thread ran %.2f ms later (the loop's own next call was due in %.0f ms)\n",
        pausedCpu * 1000.0, kPausedSeconds, 100.0 * pausedCpu / kPausedSeconds, waited * 1000.0,
        ownWakeIn * 1000.0);
    EXPECT_LT(pausedCpu, kPausedShare * kPausedSeconds) << "the paused game's main thread does not sleep";
    ASSERT_TRUE(ran) << "the posted task never ran";
    if (ownWakeIn >= 0.0) {
        EXPECT_LT(waited, ownWakeIn) << "the task waited for the loop's own next call";
    }
}

} // namespace
} // namespace DesktopLoopTests
