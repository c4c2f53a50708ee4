// The game-friend answers: the friend lists, requests, acceptances and deletions, messenger invites and
// fame gifts, helper reports, friend visits and a friend's heroes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/protocol/core/GPPacketDataDeckHero.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/friends/GPPacket27.h"
#include "Game/protocol/friends/GPPacket28.h"
#include "Game/protocol/friends/GPPacket2900.h"
#include "Game/protocol/friends/GPPacket2901.h"
#include "Game/protocol/friends/GPPacket2902.h"
#include "Game/protocol/friends/GPPacket2921.h"
#include "Game/protocol/friends/GPPacket2922.h"
#include "Game/protocol/friends/GPPacket2931.h"
#include "Game/protocol/friends/GPPacket2932.h"
#include "Game/protocol/friends/GPPacket2941.h"
#include "Game/protocol/friends/GPPacket2942.h"
#include "Game/protocol/friends/GPPacket2952.h"
#include "Game/protocol/friends/GPPacket2961.h"
#include "Game/protocol/friends/GPPacket2962.h"
#include "Game/protocol/friends/GPPacket2971.h"
#include "Game/protocol/friends/GPPacket2972.h"
#include "Game/protocol/friends/GPPacket2981.h"
#include "Game/protocol/friends/GPPacket2982.h"
#include "Game/protocol/friends/GPPacketDataFriendBattleHero.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"

namespace {

// Turns the answers about friends into changes of the friend store, the user and the friend
// screens. Records from a packet go into FriendRecordStore, keyed by user id, and the Friend state
// held by GameManager then redraws its tabs, panels and messages. The store keeps sent requests
// (kind 4) and offered players (kind 5) apart from the friends themselves, and an accepted request
// moves an entry from the offered to the sent ones. Stores are changed before tabs are refreshed,
// so the lists are drawn from the new contents. Some handlers return true and others false, even
// when the packet does not parse.
constexpr uint32_t kFriendListGame = 7;
constexpr uint32_t kFriendListAdded = 1;
constexpr uint32_t kFriendListSent = 4;
constexpr uint32_t kFriendListSearchEmpty = 5;
constexpr uint32_t kFriendListSearch = 6;
constexpr uint32_t kFriendReportKind = 1;
constexpr uint32_t kFriendGone = 115;
constexpr uint32_t kFriendUnknown = 101;
constexpr int32_t kFriendRelationSent = 4;
constexpr uint32_t kFriendInvite = 1;
constexpr uint32_t kFriendFameGift = 2;
constexpr Game::PlayType kFriendSiegeMapPlay = 4;
constexpr Game::PlayType kFriendDeckPlay = 2;
constexpr Game::PlayType kFriendSiegeWorldMapPlay = 4;
constexpr int kFriendVisitSlotRow = 1;
constexpr int kFriendVisitHeroes = 5;
constexpr int kFriendHeroDeck = 6;
// Includes the terminating zero, so an id has room for 63 bytes.
constexpr size_t kFriendIdWidth = 64;

// A received text as a C string: the view already ends inside its field.
std::string FriendText(std::string_view text) {
    // Cuts at the first zero byte: a field holding "mira" and padding gives "mira". Without the
    // cut the padding would become part of the std::string, and a map lookup for the plain id
    // would miss. A text without a zero byte is kept whole, because find then returns npos.
    return std::string(text.substr(0, text.find('\0')));
}

GCPacketDataFriend FriendRecordOf(const GPPacketDataFriend* data) {
    GCPacketDataFriend record;
    record.SetData(data);
    // The times of receipt come from the client's own clock at the moment the record is made.
    record.SetReceivedTimes(GCClientManager::GetInstance().GetTimeMs());
    return record;
}

// The store's sent-request and offered-player lists, emptied and refilled with the answer's records by user
// id.
void FriendRefillEntries(std::map<std::string, GPPacketDataFriend>& entries, const GPPacket2901* p) {
    // Clearing first makes the answer replace the list, so an answer without friends leaves it
    // empty. If an id comes twice, the later record wins.
    entries.clear();
    for (int i = 0; i < p->GetFriendCount(); ++i) {
        if (const GPPacketDataFriend* data = p->GetFriend(i)) {
            entries[FriendText(data->GetName())] = *data;
        }
    }
}

// The messenger friends the store does not hold as game friends (relation 0 or 2), reported to the
// server in batches of at most 100.
void FriendReportMessengerFriends() {
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    GameNetClient& net = GameNetClient::GetInstance();
    const Engine::ArrayOf<Game::OndriUserData>& friends =
        Game::GameManager::GetInstance().GetQuenmarFriends();
    auto batch = std::make_unique<GPPacket2900>();
    batch->SetListKind(kFriendReportKind);
    int held = 0;
    for (uint32_t i = 0; i < friends.count; ++i) {
        const char* id = friends.elements[i].userId.c_str();
        bool skip = false;
        // Looks under platform 1, then 0. A record with relation 0 or 2 ends the search and the
        // friend is not reported; one with another relation is removed and the search goes on. So
        // an id with relation 4 under platform 1 and relation 0 under platform 0 loses the first
        // record and is still skipped.
        for (char platform : {char{1}, char{0}}) {
            if (GCPacketDataFriend* record = store.Find(id, platform)) {
                const int32_t state = record->GetRelationState();
                if (state == 0 || state == 2) {
                    skip = true;
                    break;
                }
                store.Remove(id, platform);
            }
        }
        if (skip) {
            continue;
        }
        // The buffer starts zeroed and at most 63 bytes are copied, so a longer id is cut but
        // still ends in a zero, which strncpy alone would not ensure.
        char entry[kFriendIdWidth] = {};
        std::strncpy(entry, id, kFriendIdWidth - 1);
        // Counts what AddEntry reports rather than the turns of the loop, so an entry it answers
        // with 0 does not fill the batch.
        held += batch->AddEntry(entry);
        // A full batch goes out at once and a new one starts with the list kind set again. With
        // 250 friends to report, two packets of 100 leave here and the last 50 leave after the
        // loop.
        if (held == GPPacket2900::kMaxEntries) {
            batch->UpdateSize();
            net.SendPacket(batch.get(), batch->GetSize());
            batch = std::make_unique<GPPacket2900>();
            batch->SetListKind(kFriendReportKind);
            held = 0;
        }
    }
    // Sends the rest. If the last friend just filled a batch, held is 0 again and no empty packet
    // follows.
    if (held > 0) {
        // The size must be updated first, since GetSize is what SendPacket is given.
        batch->UpdateSize();
        net.SendPacket(batch.get(), batch->GetSize());
    }
}

// The friend is gone on the server's side: its store record and its pending entry.
void FriendForget(const std::string& id, int32_t platform, bool pending) {
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    store.Remove(id.c_str(), static_cast<char>(platform));
    // Callers that pass false keep the sent request, as OnPacket28 does; only the friend record
    // goes.
    if (!pending) {
        return;
    }
    if (const GPPacketDataFriend* sent =
            store.FindKind4EntryByName(id.c_str(), static_cast<char>(platform))) {
        // FriendText makes a copy of the name, so the key passed to the erase does not lie inside
        // the entry being erased.
        store.EraseKind4Entry(FriendText(sent->GetName()).c_str());
    }
}

Game::Friend& FriendState() {
    return Game::GameManager::GetInstance().GetFriendState();
}

// Refreshes the tabs in the order given, with the same flag for each.
void FriendRefreshTabs(std::initializer_list<int> tabs, int flag) {
    for (int tab : tabs) {
        FriendState().RefreshFriendListView(tab, flag);
    }
}

} // namespace

bool GCPacketParser::OnPacket2901(const GPPacketView& packet) {
    const GPPacket2901* p = packet.As<GPPacket2901>();
    if (p == nullptr) {
        return false;
    }
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    switch (p->GetListKind()) {
    case kFriendListGame:
    case kFriendListAdded:
        // Only list kind 7 can empty the store, and it must do so before the loop, or the new
        // records would be lost. Kind 1 adds to what is already there.
        if (p->GetListKind() == kFriendListGame && p->GetClearFirst() != 0) {
            store.ClearFriends();
        }
        for (int i = 0; i < p->GetFriendCount(); ++i) {
            if (const GPPacketDataFriend* data = p->GetFriend(i)) {
                store.Add(FriendRecordOf(data));
            }
        }
        // Runs after the loop because the report looks each messenger friend up in the store. Any
        // earlier, friends delivered by this very answer would be reported as missing.
        if (p->GetListKind() == kFriendListGame && p->GetSendPendingList() != 0) {
            FriendReportMessengerFriends();
        }
        break;
    case kFriendListSent:
        FriendRefillEntries(store.GetKind4Entries(), p);
        FriendState().RefreshFriendListView(5, 1);
        break;
    case kFriendListSearchEmpty:
        FriendRefillEntries(store.GetKind5Entries(), p);
        // Two empty texts and kind 0 stand for a search without a result; the offered players have
        // already been replaced by what the answer holds.
        FriendState().ShowSearchResult("", "", 0);
        break;
    case kFriendListSearch:
        FriendRefillEntries(store.GetKind5Entries(), p);
        // Every record goes into the store but only the first is shown. If there is no first
        // record, the shown search result stays as it was.
        if (const GPPacketDataFriend* first = p->GetFriend(0)) {
            FriendState().ShowSearchResult(FriendText(first->GetNickname()).c_str(),
                                           FriendText(first->GetName()).c_str(),
                                           static_cast<int8_t>(first->GetKind()));
        }
        break;
    default:
        break;
    }
    return false;
}

// Moves a player from the offered entries to the sent requests. If the player was not offered, the
// entry is built from the last search, provided its id matches; if neither source knows the id, no
// request is added, but the erase and both refreshes still run.
bool GCPacketParser::OnPacket2921(const GPPacketView& packet) {
    const GPPacket2921* p = packet.As<GPPacket2921>();
    if (p == nullptr) {
        return false;
    }
    const std::string id = FriendText(p->GetName());
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    Game::Friend& state = FriendState();
    if (const GPPacketDataFriend* offered = store.FindKind5Entry(id.c_str())) {
        // Copies the entry while the offered one still exists; offered must not be used after
        // EraseKind5Entry below.
        store.GetKind4Entries()[id] = *offered;
    } else {
        const std::basic_string<unsigned int> id32 = Engine::UTF8ToU32String(id);
        const std::u32string& searched = state.searchedPlayer.userId;
        // The sizes are compared first because this form of std::equal takes its length from id32
        // alone and would read past a shorter searched id. The lambda is needed as the two strings
        // use different character types.
        if (!searched.empty() && id32.size() == searched.size() &&
            std::equal(id32.begin(), id32.end(), searched.begin(),
                       [](unsigned int a, char32_t b) { return a == static_cast<unsigned int>(b); })) {
            // A request to the player just searched: the record is made from what the search showed.
            GCPacketDataFriend record;
            const Game::Friend::SearchedPlayer& searchedPlayer = state.searchedPlayer;
            // The built record starts with relation 4, the sent state, which
            // FriendReportMessengerFriends does not count as a friend already held.
            record.SetIdentity(id.c_str(), searchedPlayer.account.c_str(), kFriendRelationSent, 0, 0);
            record.SetProfile(searchedPlayer.level, searchedPlayer.flags, searchedPlayer.values);
            store.GetKind4Entries()[id] = *record.GetData();
        }
    }
    store.EraseKind5Entry(id.c_str());
    state.RefreshFriendListView(6, 1);
    state.RefreshFriendListView(5, 1);
    return false;
}

bool GCPacketParser::OnPacket2931(const GPPacketView& packet) {
    const GPPacket2931* p = packet.As<GPPacket2931>();
    if (p == nullptr) {
        return false;
    }
    const std::string id = FriendText(p->GetFriendKey());
    // The store itself is not changed here: the record found goes to OnAcceptResult with the
    // answer as a bool, where any value but 0 means true. A friend the store does not know is
    // ignored.
    if (GCPacketDataFriend* record =
            FriendRecordStore::GetInstance().Find(id.c_str(), static_cast<char>(p->GetKind()))) {
        FriendState().OnAcceptResult(p->GetAnswerKind() != 0, record);
    }
    return false;
}

bool GCPacketParser::OnPacket2932(const GPPacketView& packet) {
    const GPPacket2932* p = packet.As<GPPacket2932>();
    if (p == nullptr) {
        return false;
    }
    // The record and the sent request both go whatever the value is; the value only chooses the
    // message shown at the end.
    FriendForget(FriendText(p->GetFriendKey()), p->GetKind(), true);
    FriendRefreshTabs({4, 5}, 0);
    FriendState().ShowResultMessage(static_cast<int>(p->GetValue()));
    return false;
}

bool GCPacketParser::OnPacket2941(const GPPacketView& packet) {
    const GPPacket2941* p = packet.As<GPPacket2941>();
    if (p == nullptr) {
        return false;
    }
    // Same clean-up as in OnPacket2932, but tab 3 is redrawn instead of 4 and no message appears.
    FriendForget(FriendText(p->GetFriendKey()), p->GetKind(), true);
    FriendRefreshTabs({3, 5}, 0);
    return false;
}

bool GCPacketParser::OnPacket2942(const GPPacketView& packet) {
    const GPPacket2942* p = packet.As<GPPacket2942>();
    if (p == nullptr) {
        return false;
    }
    // Only code 115 removes anything. With any other code the store and tabs stay as they are and
    // just the message is shown.
    if (p->GetCode() == kFriendGone) {
        FriendForget(FriendText(p->GetFriendKey()), p->GetKind(), true);
        FriendRefreshTabs({1, 3, 4, 6, 5}, 0);
    }
    FriendState().ShowResultMessage(static_cast<int>(p->GetCode()));
    return false;
}

bool GCPacketParser::OnPacket27(const GPPacketView& packet) {
    const GPPacket27* p = packet.As<GPPacket27>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    const std::string id = FriendText(p->GetFriendKey());
    const int32_t platform = p->GetFriendKind();
    Game::GameManager& manager = Game::GameManager::GetInstance();
    Game::Friend& state = FriendState();
    // The packet's invite count has two meanings. For an invite it is the user's new count; for a
    // fame gift it is stored as the gift value and as the cool-down in minutes, so 60 there means
    // an hour from now.
    if (p->GetAnswerKind() == kFriendInvite) {
        user->SetInviteCount(p->GetInviteCount());
        state.OnInviteAck(static_cast<int32_t>(p->GetFriendValue()), id.c_str());
    } else if (p->GetAnswerKind() == kFriendFameGift) {
        if (GCPacketDataFriend* record =
                FriendRecordStore::GetInstance().Find(id.c_str(), static_cast<char>(platform))) {
            record->SetGiftTime(clients.GetTimeMs());
            record->SetGiftValue(p->GetInviteCount());
            // The fame cool-down the friend rows count down: the answer's minutes from now.
            record->SetFameBaseTime(clients.GetTimeMs());
            record->SetFameCooldownMinutes(static_cast<int32_t>(p->GetInviteCount()));
            // Comes after the cool-down has been written, so that the panel is refreshed with the
            // new times.
            state.RefreshVillageFamePanelIfVisiting();
            const std::string name = FriendText(record->GetName());
            // A message popup is offered only outside the alternate server mode and only to a
            // friend the platform knows by name. Messenger 0 and 1 each open their own file; any
            // other value opens none, yet the message target is still set.
            if (!manager.IsAlternateServerMode() && manager.FindPlatformFriend(name.c_str()) != nullptr) {
                const int messenger = manager.GetMessengerPlatform();
                if (messenger == 0) {
                    Game::Action::OpenUIFile("ux/social/friend/ui_popup_pelta_message.vyu", false);
                } else if (messenger == 1) {
                    Game::Action::OpenUIFile("ux/social/friend/ui_popup_moorlo_message.vyu", false);
                }
                manager.SetMessageTarget(id.c_str());
                manager.SetMessageTargetPlatform(platform);
            }
            FriendRefreshTabs({1, 3}, 0);
            // The run's next step sees the friend's fame button already gone.
            state.OnFameSent();
            state.OpenGiftNotice();
        }
        // Outside the record check, so the user's fame follows the answer even if the friend is no
        // longer in the store.
        user->SetFame(static_cast<int16_t>(p->GetFame()));
        Game::RefreshUIViewContents(false);
    }
    return false;
}

bool GCPacketParser::OnPacket28(const GPPacketView& packet) {
    const GPPacket28* p = packet.As<GPPacket28>();
    if (p == nullptr) {
        return false;
    }
    Game::Friend& state = FriendState();
    const uint32_t result = p->GetResult();
    // Results 101 and 115 both drop the friend record and redraw the lists and the fame panel; a
    // sent request to the same id is kept, as the last argument is false.
    if (result == kFriendUnknown || result == kFriendGone) {
        FriendForget(FriendText(p->GetFriendKey()), p->GetFriendKind(), false);
        FriendRefreshTabs({1, 3, 4, 5, 6}, 0);
        state.RefreshVillageFamePanel();
    }
    state.ShowResultMessage(static_cast<int>(result));
    // Runs for every result, so one such answer ends an automatic run of fame gifts even when the
    // friend stays in the store.
    state.EndFameAutoSend();
    return false;
}

bool GCPacketParser::OnPacket2961(const GPPacketView& packet) {
    const GPPacket2961* p = packet.As<GPPacket2961>();
    GCClientManager& clients = GCClientManager::GetInstance();
    if (p == nullptr) {
        return true;
    }
    // A first value other than 0 makes this an answer about the user's own option flags. With 0 it
    // concerns a friend, whose helper value is stored along with the time it came in.
    if (p->GetValue1() != 0) {
        if (GCLocalUser* user = clients.GetUser()) {
            user->SetOptionFlags(static_cast<uint8_t>(p->GetOptionFlags()));
        }
    } else if (GCPacketDataFriend* record = FriendRecordStore::GetInstance().Find(
                   FriendText(p->GetFriendKey()).c_str(), static_cast<char>(p->GetKind()))) {
        record->SetHelperValue(p->GetValue2());
        record->SetHelperTime(clients.GetTimeMs());
    }
    return true;
}

bool GCPacketParser::OnPacket2962(const GPPacketView& packet) {
    const GPPacket2962* p = packet.As<GPPacket2962>();
    if (p == nullptr) {
        return true;
    }
    // Only the friend record is removed here: a sent request stays and no tab is refreshed, unlike
    // in OnPacket2942.
    if (p->GetCode() == kFriendGone) {
        FriendRecordStore::GetInstance().Remove(FriendText(p->GetFriendKey()).c_str(),
                                                static_cast<char>(p->GetKind()));
    }
    FriendState().ShowResultMessage(static_cast<int>(p->GetCode()));
    return true;
}

bool GCPacketParser::OnPacket2971(const GPPacketView& packet) {
    const GPPacket2971* p = packet.As<GPPacket2971>();
    if (p == nullptr) {
        return true;
    }
    // A visit from the siege world map comes back to the siege screen when the village next loads.
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    if (plays.GetCurrentPlayType() == kFriendSiegeWorldMapPlay) {
        if (auto* village = static_cast<Game::VillagePlay*>(plays.GetVillagePlay().Get())) {
            village->SetReturnToSiege();
        }
    }
    // The old visit is reset and its heroes dropped before the loop, so that visitHeroes holds
    // only the heroes of this answer.
    Game::Friend& state = FriendState();
    state.Reset();
    state.ClearVillageHeroes();
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    const float* xs = GCClientManager::GetInstance().GetPlacementX(kFriendVisitSlotRow);
    const float* zs = GCClientManager::GetInstance().GetPlacementZ(kFriendVisitSlotRow);
    // Stops at five heroes or at the end of the packet's list, whichever comes first.
    for (int i = 0; i < kFriendVisitHeroes && i < p->GetHeroCount(); ++i) {
        const GPPacketDataFriendBattleHero* entry = p->GetHero(i);
        const GPMDBHeroTemplateS* heroTemplate =
            entry != nullptr ? mdb.FindHeroTemplate(entry->GetTemplateID()) : nullptr;
        // An entry without a template is passed over but its place is not filled: if entry 1 is
        // unknown, entry 2 still stands at place 2 and visitHeroes is one shorter.
        if (heroTemplate == nullptr) {
            continue;
        }
        // Each hero stands at its entry's place of the visit formation.
        auto hero = std::make_shared<GCHero>();
        // The list shares ownership of the hero, so the set-up below also changes the one in the
        // list, which lives on after this handler.
        state.visitHeroes.push_back(hero);
        hero->Reset();
        hero->Init(entry->GetTemplateID(), static_cast<uint8_t>(entry->GetHeroState()),
                   static_cast<int16_t>(entry->GetLevel()), entry->GetExp(),
                   static_cast<uint8_t>(entry->GetEnchant()), static_cast<int16_t>(entry->GetEnchantPoint()),
                   static_cast<uint8_t>(entry->GetUnlockFlags()), 0, heroTemplate);
        hero->InitStatsFromTemplate(heroTemplate, 1.0f);
        hero->SetModelID(static_cast<uint32_t>(heroTemplate->GetModelID()));
        hero->SetCostumeID(entry->GetCostumeID());
        // A missing placement row puts the heroes at 0 on that axis; the height is always 0.
        hero->SetPosition(xs != nullptr ? xs[i] : 0.0f, 0.0f, zs != nullptr ? zs[i] : 0.0f);
    }
    // The visited player's nickname comes first (36 bytes), then the account id (64 bytes).
    const std::string nickname = FriendText(p->GetName());
    const std::string accountId = FriendText(p->GetFriendKey());
    // The packet's values are not passed in numeric order: 1, 5, 2, 3, 4, 6. Keep this order when
    // a parameter is added.
    state.FillVisitPanel(nickname.c_str(), accountId.c_str(), static_cast<int8_t>(p->GetFriendValue1()),
                         p->GetFriendValue5(), p->GetFriendValue2(),
                         static_cast<int8_t>(p->GetFriendValue3()), p->GetFriendValue4(),
                         p->GetFriendValue6());
    // A one-time request: it opens the battle start for the visited player after the panel is
    // filled and is then cleared, so that a later plain visit does not open it.
    if (state.openBattleStart != 0) {
        state.OpenFriendBattleStart(nickname);
    }
    state.openBattleStart = 0;
    return true;
}

bool GCPacketParser::OnPacket2981(const GPPacketView& packet) {
    const GPPacket2981* p = packet.As<GPPacket2981>();
    // An answer that arrives after the player has left play type 2 is dropped, and the views
    // already held stay.
    if (p == nullptr || Game::PlayModuleManager::GetInstance().GetCurrentPlayType() != kFriendDeckPlay) {
        return true;
    }
    Game::Friend& state = FriendState();
    // Only the first answer after the flag was reset empties the views; later ones add to them, so
    // a deck spread over two answers ends up whole.
    if (state.heroViewsLoaded == 0) {
        state.ClearHeroViews();
    }
    state.heroViewsLoaded = 1;
    for (int i = 0; i < p->GetDeckHeroCount(); ++i) {
        if (const GPPacketDataDeckHero* view = p->GetDeckHero(i)) {
            // The raw bytes are copied into an array of their own, so the views do not depend on
            // the packet once the handler returns.
            std::array<uint8_t, GPPacketDataDeckHero::kSize> bytes{};
            std::memcpy(bytes.data(), view->GetBytes(), bytes.size());
            state.heroViews.push_back(bytes);
        }
    }
    // Fills the deck after every answer, from all the views gathered so far.
    state.FillFriendHeroDeck(kFriendHeroDeck);
    return true;
}

// The refusals show the friend error of their result.
bool GCPacketParser::OnPacket2902(const GPPacketView& packet) {
    if (const GPPacket2902* p = packet.As<GPPacket2902>()) {
        FriendState().ShowResultMessage(static_cast<int>(p->GetCode()));
    }
    return false;
}

bool GCPacketParser::OnPacket2922(const GPPacketView& packet) {
    // Only the message is shown; the sent and offered entries stay as they were before the
    // request.
    if (const GPPacket2922* p = packet.As<GPPacket2922>()) {
        FriendState().ShowResultMessage(static_cast<int>(p->GetCode()));
    }
    return false;
}

bool GCPacketParser::OnPacket2952(const GPPacketView& packet) {
    if (const GPPacket2952* p = packet.As<GPPacket2952>()) {
        FriendState().ShowResultMessage(static_cast<int>(p->GetCode()));
    }
    return true;
}

bool GCPacketParser::OnPacket2972(const GPPacketView& packet) {
    if (const GPPacket2972* p = packet.As<GPPacket2972>()) {
        FriendState().ShowResultMessage(static_cast<int>(p->GetCode()));
        // The refused visit must also drop the wish to start a battle. Otherwise the next visit
        // that succeeds would open the battle start in OnPacket2971.
        FriendState().openBattleStart = 0;
    }
    return true;
}

bool GCPacketParser::OnPacket2982(const GPPacketView& packet) {
    // Leaves heroViewsLoaded and the gathered views untouched, so the deck keeps what earlier
    // answers brought.
    if (const GPPacket2982* p = packet.As<GPPacket2982>()) {
        FriendState().ShowResultMessage(static_cast<int>(p->GetCode()));
    }
    return true;
}
