// The guild attendance grid's fill of 100 members (FillAttendance: sort, 20 rows of five slots with icon,
// darkness, name laid out to its width, the counter) against laying out the same 100 names in one text box.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/guild/GCPacketDataGuildMember.h"
#include "Game/screens/UIGuildScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/GCGuildData.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace GuildAttendanceBenches {

using AttendanceBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

// Times UIGuildScrollView::FillAttendance for 100 guild members and, as a baseline, one text box
// laying out the same names. Both build AttendanceBenchFixture on a started HeadlessGame: it
// writes master data and a row layout into the game's folder, fills the user and guild singletons,
// and hangs a screen below the scene's UI root. A failed step ends the constructor early and
// leaves its pointers empty, so the benchmarks test them before timing.
constexpr int kAttendanceBenchMembers = 100;
// Used both in the master data record and in the member packets; the two must agree for the
// members' hero to be found.
constexpr uint32_t kAttendanceBenchHero = 501;

LayoutWriter::Node AttendanceBenchLayoutNode(const std::string& name, const std::string& type = "") {
    LayoutWriter::Node n;
    n.name = name;
    n.typeName = type;
    // A node without a type name gets no view and only groups its children, as the row does.
    n.hasView = !type.empty();
    n.rect[2] = 1;
    n.rect[3] = 0.5f;
    return n;
}

std::string AttendanceBenchName(int i) {
    return "member" + std::to_string(i);
}

struct AttendanceBenchFixture {
    AttendanceBenchNode screen;
    Game::UIGuildScrollView* list = nullptr;

    explicit AttendanceBenchFixture(const TestSupport::HeadlessGame& game) {
        TestSupport::MasterDataWriter master;
        master.Add(5).U32(0, kAttendanceBenchHero).Text(8, "Knight").U8(170, 3).I16(283, 12);
        LayoutWriter::Node row = AttendanceBenchLayoutNode("row");
        for (int n = 1; n <= 5; ++n) {
            LayoutWriter::Node slot =
                AttendanceBenchLayoutNode("guild_member_" + std::to_string(n), "Hero Icon");
            slot.children.push_back(AttendanceBenchLayoutNode("icon", "Icon"));
            row.children.push_back(slot);
            // The name text is a sibling of its slot, not a child: guild_member_1 and
            // guild_member_1_txt both hang directly below the row.
            row.children.push_back(
                AttendanceBenchLayoutNode("guild_member_" + std::to_string(n) + "_txt", "Textbox"));
        }
        row.children.push_back(AttendanceBenchLayoutNode("guild_attendance_btn", "Button"));
        // The order counts: Load runs only once master.mdb has been written, and the row layout
        // has to be on disk before the screen below refers to it.
        if (!master.Write(game.Dir().File("res/master.mdb")) ||
            !GPMDBManager::GetInstance().Load("master.mdb") ||
            !LayoutWriter::Write(game.Dir().File("res/ui/attendance_row.vyu"), row)) {
            return;
        }
        GCClientManager::GetInstance().CreateUser();
        // The local user carries the name of member 7, so the user is also one of the listed
        // members.
        const GPUserName me("member7", 0);
        GCClientManager::GetInstance().GetUser()->SetName(&me);
        GCGuildData& guild = GCGuildData::GetInstance();
        for (int i = 0; i < kAttendanceBenchMembers; ++i) {
            GCPacketDataGuildMember member;
            member.SetState(1);
            // Members 0, 3, 6 up to 99 have attended, 34 out of 100, so the list holds a mix of
            // both states.
            member.SetAttendedToday(static_cast<uint8_t>(i % 3 == 0 ? 1 : 0));
            const std::string name = AttendanceBenchName(i);
            // Hero and name are written straight into the packet bytes at offsets 8 and 27. The
            // name is copied without a terminating zero; the longest, member99, takes 8 bytes.
            std::memcpy(member.GetBytes() + 8, &kAttendanceBenchHero, sizeof kAttendanceBenchHero);
            std::memcpy(member.GetBytes() + 27, name.data(), name.size());
            guild.AddMyMember(member);
        }
        Engine::PointerTo<Game::Scene>& scene = Game::GameManager::GetInstance().GetScene();
        if (!scene || !scene->GetUIRoot()) {
            return;
        }
        screen.Create()->SetName("guild_attendance");
        AttendanceBenchNode node;
        node.Create()->SetName("guild_scroll_attendance");
        node->SetRect(Game::UIRect(-5, 3, 10, 6));
        node->AttachView(
            Game::ViewFactory::GetInstance().CreateView(Game::UIGuildScrollView::kLayoutTypeName),
            Game::UIGuildScrollView::kLayoutTypeName);
        node->SetFlags(Game::UINode::kFlagScrollY);
        Engine::PointerTo<Game::UIFileReference> reference;
        reference.Create()->SetFileName("ui/attendance_row.vyu");
        node->SetFileReference(reference);
        screen->AddChild(node, true);
        scene->GetUIRoot()->AddChild(screen, true);
        // Runs after the view, scroll flag, row reference and guild members are in place, so the
        // contents are updated with the complete setup.
        screen->UpdateViewContents();
        // A borrowed pointer into the node's view, null if the view has another type. It must not
        // be used once the screen is gone.
        list = dynamic_cast<Game::UIGuildScrollView*>(node->GetView().Get());
    }

    // The borrowed pointer is cleared before the handle on the screen is released. In the
    // benchmarks the fixture is declared after the game and so is destroyed while the game still
    // exists.
    ~AttendanceBenchFixture() {
        list = nullptr;
        screen.Release();
    }
};

void BM_GuildAttendance_Fill100(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    AttendanceBenchFixture fixture(game);
    if (fixture.list == nullptr || !fixture.list->GetItemTemplate()) {
        state.SkipWithError("no attendance list");
        return;
    }
    // The same list is filled again in every pass, so from the second pass on the fill starts from
    // a list that already has rows.
    for (auto _ : state) {
        fixture.list->FillAttendance();
        benchmark::DoNotOptimize(fixture.list->GetItems().count);
    }
    // 100 members in rows of five give 20 rows. Checked after the last pass, this also catches
    // rows that pile up over repeated fills.
    if (fixture.list->GetItems().count != kAttendanceBenchMembers / 5) {
        state.SkipWithError("the grid did not fill 20 rows");
    }
}
BENCHMARK(BM_GuildAttendance_Fill100);

// The floor: the same 100 names laid out as lines of one text box.
void BM_GuildAttendance_OneTextbox100Names(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    AttendanceBenchFixture fixture(game);
    // Only the screen is needed as a parent here, so the list is not tested.
    if (!fixture.screen) {
        state.SkipWithError("no screen");
        return;
    }
    AttendanceBenchNode text;
    text.Create()->SetName("names");
    text->SetRect(Game::UIRect(-5, 3, 10, 6));
    text->AttachView(Game::ViewFactory::GetInstance().CreateView("Textbox"), "Textbox");
    fixture.screen->AddChild(text, true);
    auto* textbox = dynamic_cast<Game::UITextbox*>(text->GetView().Get());
    std::string names;
    for (int i = 0; i < kAttendanceBenchMembers; ++i) {
        // The line break puts each name on its own line, which gives 100 lines.
        names += AttendanceBenchName(i) + "\n";
    }
    const std::basic_string<unsigned int> all = Engine::UTF8ToU32String(names);
    for (auto _ : state) {
        text->SetText(all);
        if (textbox != nullptr) {
            // Called directly so that the layout work falls inside the timed pass.
            textbox->LayoutText();
        }
        benchmark::DoNotOptimize(text->GetText().size());
    }
}
BENCHMARK(BM_GuildAttendance_OneTextbox100Names);

} // namespace GuildAttendanceBenches
