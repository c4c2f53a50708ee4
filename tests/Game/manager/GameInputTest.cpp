// Screen geometry and input on a started game: touches in UI units for the current play, the plays'
// resize and graphics reload, the low-memory texture rule.
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/render/GLTexture.h"
#include "engine/render/TextureQuality.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/GameMouseInput.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "tests/support/StartedGame.h"

#include <string>
#include <vector>

namespace {

using Game::GameManager;

class GameInputTest : public TestSupport::StartedGame {
protected:
    GameManager& Game() { return GameManager::GetInstance(); }

    static Game::TouchInput Touch(int x, int y) {
        Game::TouchInput touch;
        touch.began = 1;
        touch.hasPosition = 1;
        touch.x = x;
        touch.y = y;
        return touch;
    }
};

TEST_F(GameInputTest, TouchesReachThePlayInUIUnits) {
    StartGame(1024, 768);
    TestPlays::RecordingPlay* play = TestPlays::InstallCurrentPlay(1);
    struct Case {
        int x;
        int y;
        float screenX;
        float screenY;
    };
    // Letterboxed to 1024 x 682 with a band of 43 pixels above; the UI screen is 9.375 x 6.25.
    const Case cases[] = {
        {0, 43, -4.6875f, 3.125f},
        {1024, 725, 4.6875f, -3.125f},
        {512, 384, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const Game::TouchInput touch = Touch(c.x, c.y);
        GameTouch(&touch);
        ASSERT_FALSE(play->inputs.empty());
        EXPECT_FLOAT_EQ(play->inputs.back().screenX, c.screenX) << c.x << "," << c.y;
        EXPECT_NEAR(play->inputs.back().screenY, c.screenY, 0.005f) << c.x << "," << c.y;
        EXPECT_EQ(play->inputs.back().x, c.x);
    }
    EXPECT_FLOAT_EQ(play->inputs[0].screenY, 3.125f);
    EXPECT_FLOAT_EQ(play->inputs[1].screenY, -3.125f);
    // The band above the viewport lies above the top of the UI screen.
    const Game::TouchInput band = Touch(0, 0);
    GameTouch(&band);
    EXPECT_GT(play->inputs.back().screenY, 3.125f);
    // Movement in UI units: right and up are positive.
    Game::TouchInput move;
    move.moved = 1;
    move.hasPosition = 1;
    move.deltaX = 1024;
    move.deltaY = -682;
    GameTouch(&move);
    EXPECT_FLOAT_EQ(play->inputs.back().screenDeltaX, 9.375f);
    EXPECT_FLOAT_EQ(play->inputs.back().screenDeltaY, 6.25f);
}

TEST_F(GameInputTest, TouchesWithoutACurrentPlayAreDropped) {
    StartGame();
    TestPlays::RecordingPlay* play = TestPlays::InstallCurrentPlay(1);
    // A type without a play leaves none current.
    Game::PlayModuleManager::GetInstance().ChangePlay(0, false, false, false);
    const Game::TouchInput touch = Touch(100, 100);
    GameTouch(&touch);
    EXPECT_TRUE(play->inputs.empty());
    GameTouch(nullptr);
}

TEST_F(GameInputTest, SetViewSizeEndsInThePlaysResize) {
    StartGame();
    TestPlays::RecordingPlay* play = TestPlays::InstallCurrentPlay(1);
    struct Case {
        int width;
        int height;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {1024, 768, {"resize 1024x682"}},
        {960, 640, {"resize 960x640"}},
        {0, 640, {}},
        {640, -1, {}},
    };
    for (const Case& c : cases) {
        play->calls.clear();
        GameSetViewSize(c.width, c.height);
        EXPECT_EQ(play->calls, c.calls) << c.width << "x" << c.height;
    }
    // The ignored sizes kept the last one.
    EXPECT_EQ(Game().GetViewWidth(), 960);
    EXPECT_EQ(Game().GetViewHeight(), 640);
}

TEST_F(GameInputTest, ReloadGraphicsInvalidatesTheResourceManagerThenThePlays) {
    StartGame();
    TestPlays::RecordingPlay* play = TestPlays::InstallCurrentPlay(1);
    const Engine::PointerTo<Engine::GLTexture> blank =
        Game::ResourceManager::GetInstance()->GetBlankTexture();
    ASSERT_TRUE(blank);
    ASSERT_NE(blank->GetHandle(), 0u);
    std::vector<unsigned> handlesSeen;
    // Invalidated textures let go of their GL names (the blank one is dropped whole).
    play->onGraphicsReloaded = [&] { handlesSeen.push_back(blank ? blank->GetHandle() : 0u); };
    GameReloadGraphics();
    EXPECT_EQ(play->calls, std::vector<std::string>{"graphics reloaded"});
    EXPECT_EQ(handlesSeen, std::vector<unsigned>{0u});
}

TEST_F(GameInputTest, LowMemoryDevicesLoadTexturesAtLevelOne) {
    struct Case {
        int memory;
        int level;
    };
    const Case cases[] = {{512, 1},
                          {768, 1},
                          {769, Engine::kDefaultTextureQualityLevel},
                          {800, Engine::kDefaultTextureQualityLevel}};
    for (const Case& c : cases) {
        Engine::SetTextureQualityLevel0(Engine::kDefaultTextureQualityLevel);
        Engine::SetTextureQualityLevel1(Engine::kDefaultTextureQualityLevel);
        Engine::SetTextureQualityLevel2(Engine::kDefaultTextureQualityLevel);
        Game().SetDeviceMemorySize(c.memory);
        Game().ApplyDeviceMemorySize();
        for (int kind = 0; kind < 3; ++kind) {
            EXPECT_EQ(Engine::GetTextureQualityLevel(kind), c.level) << c.memory << " kind " << kind;
        }
    }
}

} // namespace
