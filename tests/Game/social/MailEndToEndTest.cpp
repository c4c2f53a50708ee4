// The mail screen end to end: "Go to post." asks for the list and opens the screen by its UI id, the answer
// through the parser fills the rows, a touch on a row selects it and "Recieve a present." asks for that row's
// mail at the next frame, and closing the screen tells the server. Requests are read back at the peer on
// 127.0.0.1.
#include "tests/Game/social/FriendScreenGame.h"
#include "tests/Game/social/MailGame.h"

#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPWire.h"
#include "engine/ui/GameMouseInput.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace MailTests {

namespace {

class MailEndToEndTest : public MailGame {
protected:
    void SetUp() override {
        MailGame::SetUp();
        if (!HasFatalFailure()) {
            StartMail();
        }
    }

    // The current play shows the game manager's scene, so touches reach its layouts.
    void UseScreenPlay() {
        Engine::PointerTo<FriendScreenTests::FriendScreenPlay> play;
        play.Create()->UseScene(M().GetScene());
        Game::PlayModuleManager::GetInstance().SetPlay(1, play);
        Game::PlayModuleManager::GetInstance().ChangePlay(1, false, false, true);
    }

    // A touch at a UI point, in the pixels of the game's view (the inverse of the game's own mapping).
    static Game::TouchInput TouchAt(float uiX, float uiY, bool began) {
        Game::GameManager& m = Game::GameManager::GetInstance();
        const float viewWidth = static_cast<float>(m.GetViewWidth());
        const float viewHeight = static_cast<float>(m.GetViewHeight());
        const float width = m.GetViewAspect() * 6.25f;
        Game::TouchInput touch;
        touch.began = began ? 1 : 0;
        touch.ended = began ? 0 : 1;
        touch.hasPosition = began ? 1 : 0;
        touch.x = static_cast<int>((uiX / (width * 0.5f) + 1.0f) * 0.5f * viewWidth + 0.5f);
        touch.y = static_cast<int>((uiY / -3.125f + 1.0f) * 0.5f * viewHeight + 0.5f) + m.GetViewOffsetY();
        return touch;
    }
};

TEST_F(MailEndToEndTest, GoToPostFillsTheRowsATouchReceivesThatRowsMailAndClosingTellsTheServer) {
    UseScreenPlay();
    WriteNodes(kMailScreenFile, MailScreen());
    NameLayout(kMailScreenId, kMailScreenFile);

    Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Go to post.", {});
    const Bytes ask = SentOne();
    EXPECT_EQ(I16At(ask, 2), 2500);
    const NodeRef screen = M().FindUINode("mail_screen");
    ASSERT_TRUE(screen) << "the mail screen opened by its UI id";
    Game::UIPostScrollView* list = PostList(screen);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetRowCount(), 0);

    // The answer: three mails with gems; the first one has already expired.
    MailListFields f{.total = 3};
    f.mails = {{.id = 11, .sender = "Old", .gems = 1, .seconds = -30},
               {.id = 12, .sender = "Ann", .gems = 2, .seconds = 600},
               {.id = 13, .sender = "Bob", .gems = 3, .seconds = 900},
               {.id = 14, .sender = "Cy", .gems = 4, .seconds = 1200}};
    DeliverMailList(f);
    ASSERT_EQ(list->GetRowCount(), 3);
    ASSERT_EQ(std::string(Box().GetMail(0)->GetSenderName()), "Old")
        << "the expired mail comes first in the box";
    GameFrame(1.0 / 30);

    // A touch on the second row selects it; "Recieve a present." then asks for that row's mail.
    const NodeRef row = list->GetRow(1);
    const std::string name = RowText(row, "txt_user_name");
    const Game::UIRect listRect = screen->FindNode("mail_list", true)->GetScreenRect();
    const Game::UIRect rowRect = row->GetScreenRect();
    // The middle of the part of the row inside the list.
    const float left = std::max(listRect.x, rowRect.x);
    const float right = std::min(listRect.x + listRect.width, rowRect.x + rowRect.width);
    const float x = (left + right) / 2;
    const float y = rowRect.y - rowRect.height / 2;
    TakeRequests();
    Game::TouchInput press = TouchAt(x, y, true);
    GameTouch(&press);
    Game::TouchInput release = TouchAt(x, y, false);
    GameTouch(&release);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    GameFrame(1.0 / 30);
    Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Recieve a present.", {});
    const Bytes receive = SentOne();
    EXPECT_EQ(I16At(receive, 2), 2510);
    const uint64_t id = receive.size() >= 14 ? GPWire::LoadU64(receive.data() + 6) : 0;
    const GPMail* mail = Box().FindMail(id);
    ASSERT_NE(mail, nullptr) << id;
    EXPECT_EQ(std::string(mail->GetSenderName()), name) << "the mail of the touched row, not of its position";

    Game::Action::CloseUIFile(screen);
    const std::vector<Bytes> closing = TakeRequests();
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(I16At(closing[0], 2), 2503);
    EXPECT_EQ(SizeOf(closing[0]), 6);
}

} // namespace

} // namespace MailTests
