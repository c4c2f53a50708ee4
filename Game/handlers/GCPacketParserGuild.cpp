// The guild answers (name check, creation, join requests, members, leaving, settings, lists, information,
// attendance) and the friend fame exchange and invitation rewards. Joining or leaving a guild moves the chat
// connection between channel chat and guild chat.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/guild/GPPacket1306.h"
#include "Game/protocol/guild/GPPacket1327.h"
#include "Game/protocol/guild/GPPacket1330.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINode.h"

namespace {

// The two room kinds are what GCClientManager keeps as its chat room kind. GuildMoveChat writes
// one of them and, when a guild is left, compares the current kind with the guild one first.
constexpr uint32_t kGuildChatRoom = 4;
constexpr uint32_t kChannelChatRoom = 3;
// Layout id opened by OnPacket1361 when the attendance answer carries at least one nonzero reward
// value.
constexpr uint32_t kGuildRewardLayout = 330;
// Guild text code that OnPacket1361 shows when both reward values of the answer are 0.
constexpr uint32_t kGuildNoRewardError = 235;
// A single flag bit (bit 21), set on the attendance reward button together with the dimming below.
constexpr uint32_t kGuildButtonDisabled = 0x200000;
constexpr float kGuildButtonDim = 0.5f;
constexpr uint32_t kGuildRewardTimer = 4;
// Two refusal codes of answer 1310 that also tell how the guild takes requests: 213 stores join
// option 1 and 212 stores 0. Other codes just show their text.
constexpr uint32_t kGuildRequestWithdrawn = 212;
constexpr uint32_t kGuildRequestStanding = 213;
// Values of byte 6 in answer 1321. Kind 7 updates the siege levels, while 5 and 6 share one branch
// that rewrites the own guild. Another kind changes no guild data here but is still passed on to
// the guild screens.
constexpr int8_t kGuildSiegeLevelKind = 7;
constexpr int8_t kGuildLevelUpKind = 5;
constexpr int8_t kGuildSkillKind = 6;
// One byte per skill kind. Answer 1321 holds them at offsets 12 to 17, directly before the siege
// levels at 18, so a larger count would read into that block.
constexpr int kGuildSkillKinds = 6;

Game::GuildUI& GuildScreens() {
    return Game::GameManager::GetInstance().GetGuildUI();
}

// A refused guild request: the guild text of the code.
void GuildShowError(uint32_t code) {
    Game::GameManager::GetInstance().GetGuildUI().ShowGuildError(code);
}

// Shared body of the refusal handlers. The code is the 32-bit value at bytes 6 to 9, hence the
// minimum length of 10; a shorter valid packet shows code 0. An invalid packet shows nothing, and
// the result is true in both cases.
bool GuildRefusal(const GPPacketView& packet) {
    if (packet.IsValid()) {
        GuildShowError(packet.GetLength() >= 10 ? GPWire::LoadU32(packet.GetData() + 6) : 0);
    }
    return true;
}

// A text field of the schema, ended inside its field.
std::string GuildText(const GPPacketView& packet, std::string_view name) {
    const GPPacketField* field = packet.FindField(name);
    return field != nullptr ? std::string(packet.ReadText(*field)) : std::string();
}

// Moves the chat connection to guild chat (4) or back to channel chat (3); the chat upkeep reconnects to
// the right server. Leaving moves only out of guild chat.
void GuildMoveChat(uint32_t targetRoom, bool onlyFromGuildChat) {
    // The move is indirect: this code drops the connection and records the wanted room and a
    // reconnect time, and opens no new connection itself.
    ChatNetClient& chat = ChatNetClient::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCNetworkEventSink* sink = chat.GetEventSink();
    // Without an event sink there is nowhere to put the reconnect time, so the whole move is
    // skipped and the stored room kind stays as it was. With onlyFromGuildChat set, a player who
    // is in another room keeps the present connection.
    if (sink == nullptr || (onlyFromGuildChat && clients.GetChatRoomKind() != kGuildChatRoom)) {
        return;
    }
    // A connection still being made counts too; left alone, it could finish in the old room after
    // the room kind has changed.
    if (chat.IsConnecting() || chat.IsConnected()) {
        chat.Disconnect(false);
    }
    GPChatServerList::GetInstance().SetRequestedChannel(0);
    // The present client time is stored, not a time ahead, so the reconnect is not put off by an
    // extra delay.
    sink->SetReconnectTimeMs(clients.GetTimeMs());
    clients.SetChatRoomKind(targetRoom);
}

// Settings are stored as text, so the number is parsed at each call. Without a resource manager
// the result is 0, which OnPacket1330 would then use as the timer's full period.
int GuildSettingNumber(const char* key) {
    Game::ResourceManager* resources = Game::ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return 0;
    }
    const Game::UTF8String text = resources->GetSettingText(key);
    return Engine::StringToInt(std::string(text.begin(), text.end()));
}

// The summary's last byte is the guild's join option.
void GuildSetJoinOption(GPPacketDataSimpleGuild& guild, uint8_t joinOption) {
    // The record is rewritten as a whole through Set, with its own values passed back and a new
    // join option. The two names go through std::string copies that live until the call ends, so
    // Set reads terminated text that does not overlap the fields it is overwriting.
    guild.Set(static_cast<int16_t>(guild.GetMark()), std::string(guild.GetName()).c_str(),
              std::string(guild.GetMasterName()).c_str(), static_cast<uint8_t>(guild.GetByte74()),
              static_cast<int8_t>(joinOption));
}

// The player's own entry in the member list, found by user name. It is null without a user or when
// the name is not listed, so each caller checks it before writing attendance or reward state.
GCPacketDataGuildMember* GuildOwnMember() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? GCGuildData::GetInstance().FindMyMember(user->GetName()) : nullptr;
}

} // namespace

// The answer's fields are not read: a valid packet is itself the news that the name passed the
// check. A refused name comes as 1304 instead.
bool GCPacketParser::OnPacket1303(const GPPacketView& packet) {
    if (packet.IsValid()) {
        GuildScreens().OnGuildNameChecked();
    }
    return true;
}

bool GCPacketParser::OnPacket1304(const GPPacketView& packet) {
    return GuildRefusal(packet);
}

bool GCPacketParser::OnPacket1306(const GPPacketView& packet) {
    const GPPacket1306* p = packet.As<GPPacket1306>();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Everything is checked before the first write, so an answer without a guild record leaves the
    // user, the guild data and the gold untouched.
    if (p == nullptr || user == nullptr || p->GetGuild() == nullptr) {
        return true;
    }
    GCGuildData& guilds = GCGuildData::GetInstance();
    // The user's guild index and the own guild record come from the same entry and have to change
    // together, as other code can reach the guild through either one.
    user->SetGuildIndex(p->GetGuild()->GetGuildIndex());
    guilds.SetMyGuild(p->GetGuild());
    guilds.ClearRequestedGuilds();
    // The answer carries the balance after the creation, not the price, so it replaces the stored
    // gold and must not be subtracted from it.
    user->GetInventory()->SetGold(p->GetGold());
    GuildScreens().OnGuildCreated(std::string(p->GetGuild()->GetName()));
    return true;
}

bool GCPacketParser::OnPacket1307(const GPPacketView& packet) {
    return GuildRefusal(packet);
}

bool GCPacketParser::OnPacket1309(const GPPacketView& packet) {
    // The result kind is byte 42, so the packet needs at least 43 bytes before that byte may be
    // read.
    if (!packet.IsValid() || packet.GetPacketID() != 1309 || packet.GetLength() < 43) {
        return true;
    }
    const int8_t kind = static_cast<int8_t>(packet.GetData()[42]);
    GuildScreens().OnJoinResult(kind, GuildText(packet, "GuildName"));
    // Kind 1 is the one result that takes the player into guild chat. Passing false allows the
    // move from whichever room the player is in; other kinds are just reported to the screens.
    if (kind == 1) {
        GuildMoveChat(kGuildChatRoom, false);
    }
    return true;
}

bool GCPacketParser::OnPacket1310(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return true;
    }
    const uint32_t code = packet.GetLength() >= 10 ? GPWire::LoadU32(packet.GetData() + 6) : 0;
    if (code == kGuildRequestWithdrawn || code == kGuildRequestStanding) {
        // The join option of the guild last asked to join, in the search list and in the visited guild
        // when that is the same guild.
        const std::string& name = GuildScreens().GetJoinRequestGuildName();
        GCGuildData& guilds = GCGuildData::GetInstance();
        const uint8_t joinOption = code == kGuildRequestStanding ? 1 : 0;
        // The search list entry and the visited guild are separate records, so both have to be
        // updated. A guild missing from the search list gives null and that half is skipped.
        GPPacketDataSimpleGuild* searched = guilds.FindSearchGuild(name);
        if (searched != nullptr) {
            GuildSetJoinOption(*searched, joinOption);
        }
        if (guilds.GetVisitGuild().GetName() == name) {
            guilds.GetVisitGuild().SetJoinOption(joinOption);
        }
        // The refreshes follow both updates, so the list and the visit panel are drawn with the
        // new join option.
        GuildScreens().RefreshSearchList(false);
        GuildScreens().FillVisitPanel();
    }
    // The text is shown for each valid refusal, including 212 and 213 after their list updates.
    GuildShowError(code);
    return true;
}

bool GCPacketParser::OnPacket1312(const GPPacketView& packet) {
    if (!packet.IsValid() || packet.GetPacketID() != 1312 || packet.GetLength() < 43) {
        return true;
    }
    if (GCPacketDataGuildMember* member =
            GCGuildData::GetInstance().FindMyMember(GuildText(packet, "MemberName"))) {
        // Byte 42 chooses the member's new state: nonzero gives 1, zero gives 3. State 3 is also
        // what answer 1318 sets. The entry stays in the list either way.
        member->SetState(packet.GetData()[42] != 0 ? 1 : 3);
    }
    // The lists are redrawn even when the name was not found, so a view still showing an older
    // state catches up.
    GuildScreens().RefreshMemberList(false);
    GuildScreens().RefreshMemberRequestList(false);
    return true;
}

bool GCPacketParser::OnPacket1313(const GPPacketView& packet) {
    return GuildRefusal(packet);
}

bool GCPacketParser::OnPacket1315(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return true;
    }
    // The screens are told first, while the user still holds the old guild index; the index is
    // cleared after that.
    GuildScreens().OnGuildLeft();
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->SetGuildIndex(0);
    }
    // With true, the chat moves just when it is in guild chat. A player already in channel chat is
    // not disconnected.
    GuildMoveChat(kChannelChatRoom, true);
    return true;
}

bool GCPacketParser::OnPacket1316(const GPPacketView& packet) {
    return GuildRefusal(packet);
}

bool GCPacketParser::OnPacket1318(const GPPacketView& packet) {
    if (!packet.IsValid() || packet.GetPacketID() != 1318) {
        return true;
    }
    if (GCPacketDataGuildMember* member =
            GCGuildData::GetInstance().FindMyMember(GuildText(packet, "MemberName"))) {
        // The member is marked with state 3 rather than taken out of the list, so pointers and
        // positions in the member list stay valid.
        member->SetState(3);
    }
    GuildScreens().RefreshMemberList(false);
    GuildScreens().RefreshMemberRequestList(false);
    return true;
}

bool GCPacketParser::OnPacket1319(const GPPacketView& packet) {
    return GuildRefusal(packet);
}

bool GCPacketParser::OnPacket1321(const GPPacketView& packet) {
    // The fixed part is 26 bytes: kind at 6, level at 7, points at 8 to 11, skill levels at 12 to
    // 17 and the siege levels from 18. Checking the full length once covers the reads of every
    // kind below.
    if (!packet.IsValid() || packet.GetLength() < 26) {
        return true;
    }
    const uint8_t* data = packet.GetData();
    const int8_t kind = static_cast<int8_t>(data[6]);
    if (kind == kGuildSiegeLevelKind) {
        Game::SiegeInfo& siege = Game::GameManager::GetInstance().GetSiegeInfo();
        // The length check above guarantees eight bytes from offset 18 on. The pointer refers to
        // the packet's own bytes and holds just as long as the packet does.
        siege.SetSiegeLevels(1, data + 18, nullptr);
        siege.UpdateSiegeMain();
        siege.ShowLevelUpSuccess();
    } else if (kind == kGuildLevelUpKind || kind == kGuildSkillKind) {
        // The guild's new level, points and skill levels.
        GCGuildData& guilds = GCGuildData::GetInstance();
        // The changes are made on a copy and stored back in one call, so fields the answer does
        // not carry, such as the name, keep their values.
        GPPacketDataGuild guild = guilds.GetMyGuild();
        guild.SetLevel(static_cast<int8_t>(data[7]));
        guild.SetGuildPoints(GPWire::LoadU32(data + 8));
        uint8_t levels[kGuildSkillKinds];
        std::memcpy(levels, data + 12, sizeof levels);
        guild.SetSkillLevels(levels);
        guilds.SetMyGuild(&guild);
    }
    // This comes after the data changes and runs for each kind, so the screens redraw from the
    // updated guild.
    GuildScreens().OnGuildModified(kind);
    return true;
}

bool GCPacketParser::OnPacket1322(const GPPacketView& packet) {
    return GuildRefusal(packet);
}

bool GCPacketParser::OnPacket1324(const GPPacketView& packet) {
    if (packet.IsValid()) {
        GuildScreens().OnGuildDissolved();
        // The chat returns to channel chat just when it was in guild chat, as after leaving a
        // guild.
        GuildMoveChat(kChannelChatRoom, true);
    }
    return true;
}

bool GCPacketParser::OnPacket1325(const GPPacketView& packet) {
    return GuildRefusal(packet);
}

bool GCPacketParser::OnPacket1327(const GPPacketView& packet) {
    const GPPacket1327* p = packet.As<GPPacket1327>();
    if (p == nullptr) {
        return true;
    }
    GCGuildData& guilds = GCGuildData::GetInstance();
    const int count = p->GetGuildCount();
    // The list kind decides which stored list the answer rebuilds: 3 the requested guilds, 2 and 6
    // the search list. Each branch clears its list first, so a repeated answer does not pile up
    // duplicates.
    switch (p->GetListKind()) {
    case 3:
        guilds.ClearRequestedGuilds();
        for (int i = 0; i < count; ++i) {
            if (const GPPacketDataSimpleGuild* guild = p->GetGuild(i)) {
                guilds.AddRequestedGuild(*guild);
                // A guild already asked to join leaves the search list, so it does not appear in
                // both. That is why this branch, too, ends in the search list refresh after the
                // switch.
                guilds.RemoveSearchGuild(guild->GetName());
            }
        }
        GuildScreens().RefreshInviteList(true);
        break;
    case 2:
        guilds.ClearSearchGuilds();
        for (int i = 0; i < count; ++i) {
            if (const GPPacketDataSimpleGuild* guild = p->GetGuild(i)) {
                guilds.AddSearchGuild(*guild);
            }
        }
        break;
    case 6:
        // Recommendations never show a guild the player has asked to join already.
        guilds.recommendRequested = 1;
        guilds.ClearSearchGuilds();
        for (int i = 0; i < count; ++i) {
            const GPPacketDataSimpleGuild* guild = p->GetGuild(i);
            // The filter uses the requested list as it stands now. With guilds A and B recommended
            // and A already requested, B alone is added.
            if (guild != nullptr && guilds.FindRequestedGuild(guild->GetName()) == nullptr) {
                guilds.AddSearchGuild(*guild);
            }
        }
        break;
    // An unknown kind returns before the shared refresh, leaving the lists and the view unchanged.
    default:
        return true;
    }
    GuildScreens().RefreshSearchList(true);
    return true;
}

bool GCPacketParser::OnPacket1328(const GPPacketView& packet) {
    return GuildRefusal(packet);
}

bool GCPacketParser::OnPacket1330(const GPPacketView& packet) {
    const GPPacket1330* p = packet.As<GPPacket1330>();
    if (p == nullptr || p->GetGuild() == nullptr) {
        return true;
    }
    // Countdown timer 4: the guild reward's full period from the settings, what is left from the answer.
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.SetTimerDuration(kGuildRewardTimer, static_cast<double>(GuildSettingNumber("guild_reward_time")));
    // The seconds are read as signed, so a value from 0x80000000 up turns negative and counts as
    // no time left: 0xFFFFFFFF becomes -1 and the timer gets 0.0, while 90 gives 90.0.
    const int32_t seconds = static_cast<int32_t>(p->GetRewardSeconds());
    manager.SetTimerRemaining(kGuildRewardTimer, seconds >= 1 ? static_cast<double>(seconds) : 0.0);
    GCGuildData& guilds = GCGuildData::GetInstance();
    const int count = p->GetMemberCount();
    // The flag decides whether the answer fills the player's own guild or the visited one. The two
    // sets are stored apart, so looking at another guild does not overwrite the own members.
    if (p->GetOwnGuild() != 0) {
        if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
            user->SetGuildIndex(p->GetGuild()->GetGuildIndex());
        }
        // The old members are cleared before the new ones are added, as adding alone would leave
        // former members listed. Entries the packet cannot provide come back null and are skipped.
        guilds.ClearMyMembers();
        guilds.SetMyGuild(p->GetGuild());
        for (int i = 0; i < count; ++i) {
            if (const GCPacketDataGuildMember* member = p->GetMember(i)) {
                guilds.AddMyMember(*member);
            }
        }
        // The view opens after the guild and members are stored, since it has nothing but the
        // stored data to draw from.
        GuildScreens().ShowMyGuildInfo();
    } else {
        guilds.ClearVisitMembers();
        guilds.SetVisitGuild(p->GetGuild());
        for (int i = 0; i < count; ++i) {
            if (const GCPacketDataGuildMember* member = p->GetMember(i)) {
                guilds.AddVisitMember(*member);
            }
        }
        GuildScreens().ShowVisitGuild();
    }
    return true;
}

bool GCPacketParser::OnPacket1331(const GPPacketView& packet) {
    return GuildRefusal(packet);
}

bool GCPacketParser::OnPacket1333(const GPPacketView& packet) {
    if (packet.IsValid() && packet.GetPacketID() == 1333) {
        // The request is removed first, so the invite list and the visit panel are redrawn without
        // it.
        GCGuildData::GetInstance().RemoveRequestedGuild(GuildText(packet, "Name"));
        GuildScreens().RefreshInviteList(false);
        GuildScreens().FillVisitPanel();
    }
    return true;
}

bool GCPacketParser::OnPacket1334(const GPPacketView& packet) {
    return GuildRefusal(packet);
}

bool GCPacketParser::OnPacket1358(const GPPacketView& packet) {
    if (packet.IsValid()) {
        if (GCPacketDataGuildMember* own = GuildOwnMember()) {
            // The local entry is marked at once instead of waiting for the next 1330 answer, and
            // the three lists are then redrawn from it.
            own->SetAttendedToday(1);
        }
        GuildScreens().RefreshAttendanceList(false);
        GuildScreens().RefreshMemberList(false);
        GuildScreens().RefreshMemberRequestList(false);
    }
    return true;
}

bool GCPacketParser::OnPacket1359(const GPPacketView& packet) {
    return GuildRefusal(packet);
}

bool GCPacketParser::OnPacket1361(const GPPacketView& packet) {
    // The second reward value occupies bytes 16 to 19, so 20 bytes are the least that can be read.
    if (!packet.IsValid() || packet.GetLength() < 20) {
        return true;
    }
    GCPacketDataGuildMember* own = GuildOwnMember();
    if (Engine::PointerTo<Game::UINode> button =
            Game::GameManager::GetInstance().FindUINode("attendance_reward_btn")) {
        // The button is disabled before the reward values are looked at, so an answer without a
        // reward blocks another press as well.
        button->SetFlag(kGuildButtonDisabled, true);
        button->SetDarkness(kGuildButtonDim);
        // The node's view may be of another class; the cast then gives null and the press effect
        // is left alone.
        if (auto* view = dynamic_cast<Game::UIButton*>(button->GetView().operator->())) {
            view->SetPressEffect(false);
        }
    }
    const uint32_t first = GPWire::LoadU32(packet.GetData() + 8);
    const uint32_t second = GPWire::LoadU32(packet.GetData() + 16);
    // Both values have to be 0 for the error text: 0 and 50 still open the reward layout. This
    // early return leaves the pending mark as it was.
    if (first == 0 && second == 0) {
        GuildShowError(kGuildNoRewardError);
        return true;
    }
    if (own != nullptr) {
        own->SetRewardPending(0);
        GuildScreens().RefreshAttendanceList(false);
    }
    Game::Action::OpenUIFileById(kGuildRewardLayout, false);
    GameNetClient::GetInstance().SendRequest2500(1, 0);
    Game::RefreshUIViewContents(false);
    return true;
}

bool GCPacketParser::OnPacket1362(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return true;
    }
    // A refusal also clears the pending mark, so the attendance list stops offering the reward.
    // GuildRefusal then shows the text of the code.
    if (GCPacketDataGuildMember* own = GuildOwnMember()) {
        own->SetRewardPending(0);
        GuildScreens().RefreshAttendanceList(false);
    }
    return GuildRefusal(packet);
}

bool GCPacketParser::OnPacket2964(const GPPacketView& packet) {
    // Two signed 16-bit values at offsets 6 and 8 make 10 bytes the minimum.
    if (!packet.IsValid() || packet.GetLength() < 10) {
        return true;
    }
    // The help count is reset by the answer itself, even when there is no user to take the new
    // fame.
    Game::GameManager::GetInstance().GetFriendState().helpCount = 0;
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user != nullptr) {
        user->SetFame(GPWire::LoadI16(packet.GetData() + 6));
    }
    Game::RefreshUIViewContents(false);
    if (user != nullptr) {
        user->SetUserValue3(GPWire::LoadI16(packet.GetData() + 8));
    }
    return true;
}

bool GCPacketParser::OnPacket2965(const GPPacketView& packet) {
    if (packet.IsValid()) {
        // The code sits where the guild refusals have it and falls back to 0 for a short packet,
        // but its text comes from the friend state, not from the guild texts.
        Game::GameManager::GetInstance().GetFriendState().ShowResultMessage(
            static_cast<int>(packet.GetLength() >= 10 ? GPWire::LoadU32(packet.GetData() + 6) : 0));
    }
    return true;
}

bool GCPacketParser::OnPacket2967(const GPPacketView& packet) {
    // Unlike the guild handlers, this one returns false for a packet it cannot read.
    if (!packet.IsValid() || packet.GetLength() < 8) {
        return false;
    }
    // Indexes 0..4: the rewards for inviting 10, 20, 40, 60 and 80 friends.
    const int index = GPWire::LoadI16(packet.GetData() + 6);
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        // The index is a reward step, not a number of friends: index 2 marks the reward for 40
        // friends as taken.
        user->SetInviteRewardFlag(index, 1);
    }
    Game::RefreshUIViewContents(false);
    return true;
}

bool GCPacketParser::OnPacket2968(const GPPacketView& packet) {
    // Nothing is stored or shown for this answer; the result merely tells whether the packet was
    // valid.
    return packet.IsValid();
}
