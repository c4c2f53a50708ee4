// The mail screen end to end: "Go to post." asks for the list and opens the screen by its UI id, the answer
// through the parser fills the rows, a touch on a row's receive button asks for that row's mail at the next
// frame, and closing the screen tells the server. Requests are read back at the peer on 127.0.0.1.
#include "tests/Game/social/FriendScreenGame.h"
#include "tests/Game/social/MailGame.h"

#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPWire.h"
#include "engine/ui/GameMouseInput.h"

#include <gtest/gtest.h>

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

    // A touch at a UI point, in the pixels of the 1136 x 640 surface.
    static Game::TouchInput TouchAt(float uiX, float uiY, bool began) {
        const float width = 6.25f * 1136.0f / 640.0f;
        Game::TouchInput touch;
        touch.began = began ? 1 : 0;
        touch.ended = began ? 0 : 1;
        touch.hasPosition = began ? 1 : 0;
        touch.x = static_cast<int>((uiX + width / 2) / width * 1136.0f);
        touch.y = static_cast<int>((3.125f - uiY) / 6.25f * 640.0f);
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
    GameFrame(1.0 / 30);

    // A touch on the second row's receive button selects the row; its command asks for that row's mail.
    const NodeRef row = list->GetRow(1);
    const std::string name = RowText(row, "txt_user_name");
    const NodeRef button = row->FindNode("btn_receive", true);
    ASSERT_TRUE(button);
    const Game::UIRect rect = button->GetScreenRect(nullptr, true);
    const float x = rect.x + rect.width / 2;
    const float y = rect.y - rect.height / 2;
    TakeRequests();
    Game::TouchInput press = TouchAt(x, y, true);
    GameTouch(&press);
    Game::TouchInput release = TouchAt(x, y, false);
    GameTouch(&release);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    GameFrame(1.0 / 30);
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
