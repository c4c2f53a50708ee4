// The raid participant list's Refresh of 50 rows while the friend store holds 200 records and the
// messenger list 200 entries (every row walks the whole store, and each messenger friend of its name
// searches the messenger list), against the same 50 rows copied and filled without the friend walk.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/OndriUserData.h"
#include "Game/plays/RaidModel.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIRaidFriendScrollView.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include "bench/ListBenchMount.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace RaidParticipantBenches {

using RaidBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

// Fills the friend store, the messenger list and the raid model with matching test data, mounts
// the participant list over them, and times its refresh. The second benchmark takes the same
// participants and the same row template but copies and fills the rows by hand, so the gap between
// the two times shows what the remaining work of Refresh costs. Both build the fixture, whose
// constructor must finish all the data before it mounts the list.
constexpr int kRaidBenchRows = 50;
constexpr int kRaidBenchFriends = 200;
constexpr int kRaidBenchMessengers = 200;
// One hero id shared by the master record, the friends, the participants and the hand-filled
// icons. FindHeroTemplate can find it only because the fixture writes the record under the same
// number.
constexpr uint32_t kRaidBenchHero = 2001;

LayoutWriter::Node RaidBenchRow() {
    LayoutWriter::Node row = LayoutWriter::SmallNode("raid_row");
    row.children.push_back(LayoutWriter::SmallNode("raid_play_user_name", "Textbox"));
    row.children.push_back(LayoutWriter::SmallNode("raid_play_count", "Textbox"));
    row.children.push_back(LayoutWriter::SmallNode("raid_damage", "Textbox"));
    LayoutWriter::Node hero = LayoutWriter::SmallNode("hero_icon", "Hero Icon");
    hero.children.push_back(LayoutWriter::SmallNode("icon", "Icon"));
    // push_back copies the node, so the icon child has to be added to hero before this line.
    row.children.push_back(hero);
    row.children.push_back(LayoutWriter::SmallNode("ondri_icon", "Ondri Profile Icon"));
    return row;
}

// Friend records named "F0".."F199" (messenger friends without a picture, so every match searches the
// messenger list to its end); participants "F0", "F4", ... match every fourth record.
struct RaidBenchFixture {
    RaidBenchNode screen;
    RaidBenchNode listNode;
    Game::UIRaidFriendScrollView* list = nullptr;
    RaidBenchNode rowTemplate;

    explicit RaidBenchFixture(const TestSupport::HeadlessGame& game) {
        TestSupport::MasterDataWriter master;
        master.Add(5).U32(0, kRaidBenchHero).I16(283, 21);
        // Evaluated from left to right: the database is written, then loaded, then the row layout
        // is written. Any failure skips everything below, including the mounting.
        if (!master.Write(game.Dir().File("res/master.mdb")) ||
            !GPMDBManager::GetInstance().Load("master.mdb") ||
            !LayoutWriter::Write(game.Dir().File("res/ui/raid_row.vyu"), RaidBenchRow())) {
            return;
        }
        GCClientManager::GetInstance().CreateUser();
        // The local user's name differs from every participant's, which all start with F, so no
        // row is the user's own.
        const GPUserName me("Me", 0);
        GCClientManager::GetInstance().GetUser()->SetName(&me);
        Game::GameManager& manager = Game::GameManager::GetInstance();
        // A reference to the store's own map, so the assignments below change the store directly.
        // The key is the account, not the nickname.
        std::map<std::string, GCPacketDataFriend>& friends = FriendRecordStore::GetInstance().GetMap();
        for (int i = 0; i < kRaidBenchFriends; ++i) {
            const std::string nick = "F" + std::to_string(i);
            const std::string account = "account_" + std::to_string(i);
            GPPacketDataFriend data;
            uint8_t* bytes = data.GetBytes();
            // Clearing first matters: the account is copied without a terminator and relies on the
            // zero bytes that follow it.
            std::memset(bytes, 0, GPPacketDataFriend::kSize);
            const GPUserName name(nick.c_str(), 0);
            // Copies the name object's whole memory image to the start of the record, so
            // GPUserName must stay plain data without pointers.
            std::memcpy(bytes, &name, sizeof name);
            std::memcpy(bytes + 36, account.data(), account.size());
            // The offsets 101 and 121 are not multiples of four, so the values go through StoreU32
            // and not through a cast pointer.
            GPWire::StoreU32(bytes + 101, 2);
            GPWire::StoreU32(bytes + 121, kRaidBenchHero);
            GCPacketDataFriend record;
            record.SetData(&data);
            friends[account] = record;
        }
        for (int i = 0; i < kRaidBenchMessengers; ++i) {
            Game::OndriUserData entry;
            // These ids start with messenger_ and the friend accounts with account_, so no id
            // equals an account.
            entry.userId = "messenger_" + std::to_string(i);
            entry.profileImageUrl = "http://127.0.0.1:9/p.png";
            manager.GetInvitableFriendsForUpdate().PushBack(entry);
        }
        Game::RaidModel& raids = manager.GetRaidModel();
        // The raid model belongs to the game manager singleton, and both benchmarks build this
        // fixture; clearing keeps the participants at exactly 50.
        raids.ClearParticipants();
        for (int i = 0; i < kRaidBenchRows; ++i) {
            GPPacketDataRaidPlayUserClient p;
            uint8_t* bytes = p.GetBytes();
            std::memset(bytes, 0, GPPacketDataRaidPlayUserClient::kSize);
            // Runs F0, F4, F8 up to F196 (49 * 4). The last stays below the 200 friends, so each
            // participant has exactly one record of its name; more rows would need more friends.
            const std::string name = "F" + std::to_string(i * 4);
            // Here the plain characters are copied, at most four of them, and the cleared bytes
            // behind them end the name.
            std::memcpy(bytes + 4, name.data(), name.size());
            // Falls from 1000 to 951, so no two participants share this value.
            GPWire::StoreU32(bytes + 40, static_cast<uint32_t>(1000 - i));
            GPWire::StoreU16(bytes + 44, 3);
            GPWire::StoreU32(bytes + 51, kRaidBenchHero);
            raids.AddParticipant(p);
        }
        // Comes last because the rows are built while mounting: the benchmark checks for 50 of
        // them right after the constructor.
        list = MountListView<Game::UIRaidFriendScrollView>(screen, listNode, rowTemplate, "raid_detail",
                                                           "raid_list", "ui/raid_row.vyu");
    }

    ~RaidBenchFixture() {
        // The view pointer is dropped first, then the template, the list node and the screen
        // around it.
        list = nullptr;
        rowTemplate.Release();
        listNode.Release();
        screen.Release();
    }
};

void RaidBenchText(const RaidBenchNode& row, const char* name, const std::string& text) {
    // A row without a node of this name is passed over silently. The UTF-8 text is widened to the
    // 32-bit form that SetText takes.
    if (RaidBenchNode node = row->FindNode(name, true)) {
        node->SetText(Engine::UTF8ToU32String(text));
    }
}

void BM_RaidParticipants_Refresh50(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    RaidBenchFixture fixture(game);
    // Fewer rows would shorten the friend walk and make the time meaningless, so the run is
    // skipped.
    if (fixture.list == nullptr || fixture.list->GetRowCount() != kRaidBenchRows) {
        state.SkipWithError("the participant list did not fill 50 rows");
        return;
    }
    for (auto _ : state) {
        fixture.list->Refresh();
        benchmark::DoNotOptimize(fixture.list->GetRowCount());
    }
}
BENCHMARK(BM_RaidParticipants_Refresh50);

// The same 50 rows copied and filled (name, plays, damage, the hero icon) without the friend walk.
void BM_RaidParticipants_RowsWithoutFriendWalk50(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    RaidBenchFixture fixture(game);
    if (!fixture.rowTemplate) {
        state.SkipWithError("no row template");
        return;
    }
    const Game::RaidModel& raids = Game::GameManager::GetInstance().GetRaidModel();
    // Looked up once outside the loop, so the search is not part of the time. A null result makes
    // the icon id 0 further down.
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(kRaidBenchHero);
    RaidBenchNode parent;
    // This parent is never attached to the scene; the rows are built but not drawn.
    parent.Create()->SetName("rows");
    for (auto _ : state) {
        // Drops the rows of the previous iteration, so from the second one on the time includes
        // destroying 50 rows as well as making them.
        parent->RemoveAllChildren();
        for (int i = 0; i < raids.GetParticipantCount(); ++i) {
            const GPPacketDataRaidPlayUserClient* p = raids.GetParticipantAt(i);
            // Each row needs its own copy, since the texts and the icon are written into it. The
            // ondri_icon child is copied too, but nothing is set on it here.
            RaidBenchNode row = fixture.rowTemplate.Copy();
            row->UpdateViewContents();
            RaidBenchText(row, "raid_play_user_name", std::string(p->GetUserName()));
            RaidBenchText(row, "raid_play_count", std::to_string(p->GetPlayCount()));
            RaidBenchText(row, "raid_damage", std::to_string(p->GetDamage()));
            if (RaidBenchNode icon = row->FindNode("hero_icon", true)) {
                // Gives null when the node has no view or one of another type, and the icon is
                // then left as copied.
                if (auto* view = dynamic_cast<Game::UIHeroIcon*>(icon->GetView().Get())) {
                    view->OnUINodeLoaded();
                    view->heroTemplateId = kRaidBenchHero;
                    view->SetIcon(hero != nullptr ? hero->GetIconID() : 0);
                }
            }
            parent->AddChild(row, true);
        }
        benchmark::DoNotOptimize(parent->GetChildren().count);
    }
}
BENCHMARK(BM_RaidParticipants_RowsWithoutFriendWalk50);

} // namespace RaidParticipantBenches
