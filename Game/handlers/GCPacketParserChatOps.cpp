// The chat server's acquisition broadcasts and channel moves, the tutorial step answer and the rename
// answers.
#include <cstdint>
#include <string>

#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/friends/GPPacket2011.h"
#include "Game/protocol/friends/GPPacket2014.h"
#include "Game/protocol/friends/GPPacket2015.h"
#include "Game/protocol/guild/GPPacket3062.h"
#include "Game/protocol/login/GPPacket2021.h"
#include "Game/protocol/login/GPPacket3061.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/ChatText.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// Turns chat-side broadcasts, tutorial answers and rename answers into changes of the shared
// singletons. A handler that reads fields first views the packet as its record type and returns
// false on null, before anything has changed. User data and the chat channel are updated through
// the client manager, while chat lines, message boxes and errors go through the game manager. The
// two rename handlers return true for a readable packet; the others return false even after doing
// their work, so false does not mean failure here.
constexpr uint32_t kChatOpsMessageBox = 403;
constexpr int kChatOpsAcquisitionKind = 3;
constexpr uint32_t kChatOpsRenameCharacter = 1;
constexpr uint32_t kChatOpsRenameGuild = 2;

} // namespace

// Nothing is read from this packet and no state changes.
bool GCPacketParser::OnPacket2002(const GPPacketView&) {
    return false;
}

// Builds a chat line without text: the route, its two values and the link are passed as numbers
// beside the sender's name.
bool GCPacketParser::OnPacket2011(const GPPacketView& packet) {
    const GPPacket2011* p = packet.As<GPPacket2011>();
    if (p == nullptr) {
        return false;
    }
    const uint32_t heroID = p->GetHeroTemplateID();
    const uint32_t itemID = p->GetItemTemplateID();
    // The filter runs before anything is built, so a refused acquisition leaves the chat list
    // untouched.
    if (!Game::IsAcquisitionNoticeWorthy(heroID, itemID, p->GetRoute())) {
        return false;
    }
    // The link: the item when there is one, else the hero (a negative id counts as none).
    int linkKind = 0;
    int32_t linkID = 0;
    // The signed casts make 0xFFFFFFFF count as -1 and fail the test. Item 0 with hero 1200 gives
    // link kind 1 and id 1200; item 50 with hero 1200 gives kind 3 and id 50; with neither, both
    // stay 0.
    if (static_cast<int32_t>(itemID) >= 1) {
        linkKind = 3;
        linkID = static_cast<int32_t>(itemID);
    } else if (static_cast<int32_t>(heroID) >= 1) {
        linkKind = 1;
        linkID = static_cast<int32_t>(heroID);
    }
    const GPUserName* name = p->GetName();
    // A missing name becomes an empty sender. The local string also keeps the pointer passed below
    // valid for the whole call.
    const std::string sender = name != nullptr ? std::string(name->GetName()) : std::string();
    Game::GameManager::GetInstance().AddChatMessage(kChatOpsAcquisitionKind, sender.c_str(), "",
                                                    static_cast<int32_t>(p->GetRoute()),
                                                    static_cast<int32_t>(p->GetRouteValue1()), linkKind,
                                                    linkID, static_cast<int32_t>(p->GetRouteValue2()));
    return false;
}

bool GCPacketParser::OnPacket2014(const GPPacketView& packet) {
    const GPPacket2014* p = packet.As<GPPacket2014>();
    if (p == nullptr) {
        return false;
    }
    // The packet carries an index into the server list, not the channel number itself. The client
    // manager and the game manager must get the same translated number.
    const int channel =
        GPChatServerList::GetInstance().GetChannelNumber(static_cast<int>(p->GetChannelIndex()));
    GCClientManager::GetInstance().SetChatChannel(channel);
    Game::GameManager::GetInstance().OnChatChannelMoved(channel);
    return false;
}

bool GCPacketParser::OnPacket2015(const GPPacketView& packet) {
    const GPPacket2015* p = packet.As<GPPacket2015>();
    if (p == nullptr) {
        return false;
    }
    // A refused move only shows the error; the stored channel stays as it was.
    Game::GameManager::GetInstance().ShowChatChannelError(static_cast<int>(p->GetCode()));
    return false;
}

bool GCPacketParser::OnPacket2021(const GPPacketView& packet) {
    const GPPacket2021* p = packet.As<GPPacket2021>();
    if (p == nullptr) {
        return false;
    }
    // The flag setter ignores an index outside the 100 flags.
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        // The index is capped before the cast so that it cannot turn negative: 0x80000000 becomes
        // 0x7FFFFFFF, which is still out of range and ignored. Only the low byte of the value is
        // stored.
        user->SetTutorialFlag(static_cast<int>(p->GetTutorialFlagIndex() > 0x7FFFFFFFu
                                                   ? 0x7FFFFFFFu
                                                   : p->GetTutorialFlagIndex()),
                              static_cast<uint8_t>(p->GetTutorialFlagValue()));
    }
    // The flag is stored before the tutorial moves on, and the tutorial moves on even without a
    // user.
    Game::Tutorial& tutorial = Game::GameManager::GetInstance().GetTutorial();
    if (p->GetShowSkipPopup() != 0) {
        tutorial.FinishSkip();
    } else {
        tutorial.Process(Game::Tutorial::kNoStep, -1);
    }
    GameNetClient::GetInstance().ClearSavedRequest();
    Game::Action::UpdateUIViewContents(false);
    return false;
}

// Drops the saved request as the previous handler does, but leaves the tutorial and its flags
// alone.
bool GCPacketParser::OnPacket2022(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    GameNetClient::GetInstance().ClearSavedRequest();
    return false;
}

bool GCPacketParser::OnPacket3061(const GPPacketView& packet) {
    const GPPacket3061* p = packet.As<GPPacket3061>();
    if (p == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    const uint32_t kind = p->GetValue1();
    // A nonzero second value only reports that the rename is possible: name and ruby stay
    // unchanged, and an unknown kind shows nothing.
    if (p->GetValue2() != 0) {
        if (kind == kChatOpsRenameCharacter) {
            manager.ShowMessageBox(kChatOpsMessageBox, "System", "err_msg_rename_Possible_Char");
        } else if (kind == kChatOpsRenameGuild) {
            manager.ShowMessageBox(kChatOpsMessageBox, "System", "err_msg_rename_Possible_Guild");
        }
        return true;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (kind == kChatOpsRenameCharacter) {
        const GPUserName* received = p->GetName();
        if (user != nullptr && received != nullptr) {
            // The name must end inside its field whatever came.
            GPUserName name = *received;
            // The terminator is written into a copy, so the received packet stays unmodified. A
            // name that fills the whole field loses its last byte.
            name.GetBytes()[GPUserName::kSize - 1] = 0;
            user->SetName(&name);
        }
        manager.ShowMessageBox(kChatOpsMessageBox, "System", "err_msg_rename_Succes_Char");
    } else if (kind == kChatOpsRenameGuild) {
        manager.ShowMessageBox(kChatOpsMessageBox, "System", "err_msg_rename_Succes_Guild");
    }
    if (user != nullptr) {
        // The ruby amount is taken from the packet, not reduced by a price here, and is set for
        // either kind of rename.
        user->GetInventory()->SetRuby(p->GetRuby());
    }
    Game::Action::UpdateUIViewContents(false);
    return true;
}

bool GCPacketParser::OnPacket3062(const GPPacketView& packet) {
    const GPPacket3062* p = packet.As<GPPacket3062>();
    if (p == nullptr) {
        return false;
    }
    // The result code, then the payment sub-code.
    Game::GameManager::GetInstance().ShowGuildRenameResult(static_cast<int32_t>(p->GetValue1()),
                                                           static_cast<int32_t>(p->GetValue2()));
    return true;
}
