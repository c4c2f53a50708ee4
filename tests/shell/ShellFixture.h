#pragma once

#include "Game/manager/GameManager.h"
#include "engine/ui/GameMouseInput.h"
#include "shell/AppDelegate.h"
#include "shell/GLView.h"
#include "shell/ViewController.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ShellTests {

// The real game manager, noting what the shell hands it on the way.
class NotingGame : public Game::GameManager {
public:
    struct Message {
        std::string key;
        std::string subkey;
        std::string value;
        bool onMainThread = false;
        bool operator==(const Message&) const = default;
    };
    void OnSystemMessage(const Game::SystemMessage* message) override;
    void OnSystemMessageValues(const Game::SystemMessageValues* message) override;
    void SetViewSize(int width, int height) override;
    void ReloadGraphics() override;
    void OnTouch(const Game::TouchInput* touch) override;

    std::vector<Message> messages;
    std::vector<std::pair<std::string, std::vector<std::string>>> manyValues;
    std::vector<std::string> events;
    std::vector<Game::TouchInput> touches;
    std::thread::id mainThread = std::this_thread::get_id();
};

// Caches, Documents and the package in a temporary folder, a package of 1.4.2(142) with the start-up
// files of a game, the noting game manager installed, the wall and game clocks set.
class ShellTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the shipped resource set into the package folder.
    void WritePackage(bool withBoot2 = true);
    // The program's package: the platform bundle the build put beside the program, copied into it.
    testing::AssertionResult ShipPlatformBundle();
    // The view and the controller, connected, the controller's view loaded.
    void LoadController();
    // Runs the main queue until it is empty.
    void Drain();
    std::vector<std::string> MessageKeys() const;

    TestSupport::TempDir m_dir;
    std::string m_caches;
    std::string m_package;
    NotingGame m_game;
    std::unique_ptr<Shell::AppDelegate> m_delegate;
    std::unique_ptr<Shell::GLView> m_view;
    std::unique_ptr<Shell::ViewController> m_controller;
};

} // namespace ShellTests
