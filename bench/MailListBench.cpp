// The mail list: its frame update with 50 held mails (the expiry check reads every mail each frame, one of
// them expired and already without a row) against 50 comparisons over a vector of ints; and its fill of 50
// mails of mixed reasons and rewards against the floor of 50 bare deep copies of the same row layout.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/screens/UIPostScrollView.h"
#include "Game/session/GCClientManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include "bench/LayoutCopyFloor.h"
#include "bench/ListBenchMount.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace MailListBenches {

using MailListBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

constexpr int kMailListBenchMails = 50;
constexpr uint32_t kMailListBenchNow = 100000;

LayoutWriter::Node MailListBenchRow() {
    LayoutWriter::Node row = LayoutWriter::SmallNode("mail_row");
    const std::pair<const char*, const char*> nodes[] = {
        {"txt_user_name", "Textbox"},       {"post_sender_icon", "Icon"}, {"post_sender_hero_icon", "Icon"},
        {"mail_gift", "ImageView"},         {"reward_icon", "Icon"},      {"mail_gift_siege", "ImageView"},
        {"mail_reason1", "Textbox"},        {"reward_num", "Textbox"},    {"num_date", "Textbox"},
        {"img_itemselection", "ImageView"},
    };
    // The row is flat: every name becomes a direct child of the root node, with the view type
    // paired to it.
    for (const auto& [name, type] : nodes) {
        row.children.push_back(LayoutWriter::SmallNode(name, type));
    }
    return row;
}

// Puts low in bits 0 to 31 and high in bits 32 to 63, so (501, 0) gives 501 and (0, 601) gives 601
// << 32. high is widened before the shift because shifting a 32-bit value by 32 is undefined.
uint64_t MailListBenchPack(uint32_t low, uint32_t high) {
    return static_cast<uint64_t>(low) | static_cast<uint64_t>(high) << 32;
}

// Mail i of the bench box: reasons and rewards of every kind in turn; mail 7 has expired.
void MailListBenchAddMail(GPMailBox& box, int i) {
    static const int16_t kMailListBenchReasons[] = {10, 50, 60, 76, 90, 121, 2000, 4101, 1005, 130};
    // Every fifth mail, starting with mail 0, comes from "@event". For the others, the temporary
    // string behind c_str() lives until the end of this declaration, long enough for the
    // constructor to read it.
    const GPUserName sender(i % 5 == 0 ? "@event" : ("Sender" + std::to_string(i)).c_str(), 0);
    // Exactly one of the six rewards below is nonzero for each mail. Mail 8, for example, has kind
    // 2 and carries only random box 701.
    const int kind = i % 6;
    const int32_t gems = kind == 0 ? 10 + i : 0;
    const uint32_t gold = kind == 1 ? 500u : 0u;
    const uint32_t randomBox = kind == 2 ? 701u : 0u;
    const uint32_t hero = kind == 3 ? 501u : 0u;
    const uint32_t item = kind == 4 ? 601u : 0u;
    const int32_t topaz = kind == 5 ? 3 : 0;
    // Mail 7 gets 99990, ten seconds before the bench clock. Mail 0 gets 100000, exactly the
    // clock's value, and must still count as live for the 49 rows the benchmarks require. Mail 1
    // gets 103600, and each later one adds another hour.
    const uint32_t expiry =
        i == 7 ? kMailListBenchNow - 10 : kMailListBenchNow + 3600u * static_cast<uint32_t>(i);
    box.AddMail(static_cast<uint64_t>(i + 1), &sender, kMailListBenchReasons[i % 10], 501, 0, 0, gems,
                MailListBenchPack(gold, 0), MailListBenchPack(randomBox, 0), MailListBenchPack(hero, item),
                MailListBenchPack(0, expiry), 0, topaz);
}

// Sets up the records, the user's mail box and the mounted list for one benchmark. When a step
// fails, list stays null, so the benchmarks test the fixture before they start timing.
struct MailListBenchFixture {
    MailListBenchNode screen;
    MailListBenchNode listNode;
    // A plain pointer to the view attached to listNode; it holds no reference of its own.
    Game::UIPostScrollView* list = nullptr;
    MailListBenchNode rowTemplate;

    explicit MailListBenchFixture(const TestSupport::HeadlessGame& game) {
        TestSupport::MasterDataWriter master;
        // The keys 501, 601 and 701 are the hero, item and random box that MailListBenchAddMail
        // gives out, so these rewards have records to refer to.
        master.Add(5).U32(0, 501).Text(8, "Arlen").Text(88, "Brave").U8(170, 4).I16(283, 9);
        master.Add(8).U32(0, 601).Text(4, "Sword").U8(84, 3).I16(115, 17);
        master.Add(17).U32(4, 701).I16(8, 1).I16(10, 4).Text(12, "Gold Chest");
        // The order matters: the records are written before they are loaded, and the row layout
        // must be on disk before MountListView has the view read it. The first failure ends the
        // setup.
        if (!master.Write(game.Dir().File("res/master.mdb")) ||
            !GPMDBManager::GetInstance().Load("master.mdb") ||
            !LayoutWriter::Write(game.Dir().File("res/ui/mail_row.vyu"), MailListBenchRow())) {
            return;
        }
        GCClientManager& clients = GCClientManager::GetInstance();
        // The user must exist before its mail box is fetched. The clock is set to the moment the
        // expiries are built around before the list is mounted and filled.
        clients.CreateUser();
        clients.SetTimeSec(kMailListBenchNow);
        GPMailBox& box = *clients.GetUser()->GetMailBox();
        for (int i = 0; i < kMailListBenchMails; ++i) {
            MailListBenchAddMail(box, i);
        }
        // The total counts all 50 mails, including the expired one that gets no row.
        box.SetTotalMailCount(kMailListBenchMails);
        list = MountListView<Game::UIPostScrollView>(screen, listNode, rowTemplate, "mail_screen",
                                                     "mail_list", "ui/mail_row.vyu");
    }

    // The plain pointer is cleared before the nodes it depends on are released. Each benchmark
    // declares its fixture after the game, so this runs while the game still exists.
    ~MailListBenchFixture() {
        list = nullptr;
        rowTemplate.Release();
        listNode.Release();
        screen.Release();
    }
};

void BM_MailList_Update50(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    MailListBenchFixture fixture(game);
    // 49 rows are expected: 50 mails less the expired mail 7. The null test comes first because a
    // failed setup leaves no list to ask.
    if (fixture.list == nullptr || fixture.list->GetRowCount() != kMailListBenchMails - 1) {
        state.SkipWithError("the mail list did not fill 49 rows");
        return;
    }
    for (auto _ : state) {
        fixture.list->Update(1.0 / 60, 0);
        benchmark::DoNotOptimize(fixture.list->GetRowCount());
    }
}
BENCHMARK(BM_MailList_Update50);

// The floor of the expiry check: 50 signed comparisons over a vector.
void BM_MailList_Compare50Ints(benchmark::State& state) {
    std::vector<int> expiries(kMailListBenchMails);
    for (int i = 0; i < kMailListBenchMails; ++i) {
        // Expiries run from 100000 to 100049, none below now, so expired stays 0 and every
        // iteration does the same work.
        expiries[static_cast<size_t>(i)] = static_cast<int>(kMailListBenchNow) + i;
    }
    int now = static_cast<int>(kMailListBenchNow);
    // Makes the compiler treat now as a value it cannot know, so the comparisons are not folded
    // into a constant.
    benchmark::DoNotOptimize(now);
    for (auto _ : state) {
        int expired = 0;
        for (int expiry : expiries) {
            expired += expiry - now < 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(expired);
    }
}
BENCHMARK(BM_MailList_Compare50Ints);

void BM_MailList_Fill50(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    MailListBenchFixture fixture(game);
    if (fixture.list == nullptr || fixture.list->GetRowCount() != kMailListBenchMails - 1) {
        state.SkipWithError("the mail list did not fill 49 rows");
        return;
    }
    for (auto _ : state) {
        // Mounting has already filled the list, so every iteration, the first included, refills a
        // list that holds rows.
        fixture.list->FillMailList();
        benchmark::DoNotOptimize(fixture.list->GetRowCount());
    }
}
BENCHMARK(BM_MailList_Fill50);

// The floor: clearing a plain node and adding 50 deep copies of the row layout, nothing filled.
void BM_MailList_BareRowCopies50(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    MailListBenchFixture fixture(game);
    // Only the loaded row layout is needed here, so the template is tested instead of the list and
    // its row count.
    if (!fixture.rowTemplate) {
        state.SkipWithError("no row template");
        return;
    }
    RunLayoutCopies(state, fixture.rowTemplate, kMailListBenchMails);
}
BENCHMARK(BM_MailList_BareRowCopies50);

} // namespace MailListBenches
