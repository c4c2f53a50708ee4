// Feeds arbitrary bodies to the received-packet view under every answer id from 2000 to 3560 and reads
// everything a valid view and the answer records hand out: counts, entries, rest areas and texts; then hands
// the packet to the game's registered handlers from both connections.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Game/protocol/mail/GPPacket2051.h"
#include "Game/protocol/heroes/GPPacket2101.h"
#include "Game/protocol/heroes/GPPacket2104.h"
#include "Game/protocol/heroes/GPPacket2111.h"
#include "Game/protocol/heroes/GPPacket2121.h"
#include "Game/protocol/heroes/GPPacket2131.h"
#include "Game/protocol/heroes/GPPacket2141.h"
#include "Game/protocol/heroes/GPPacket2151.h"
#include "Game/protocol/heroes/GPPacket2161.h"
#include "Game/protocol/heroes/GPPacket2171.h"
#include "Game/protocol/heroes/GPPacket2181.h"
#include "Game/protocol/login/GPPacket2201.h"
#include "Game/protocol/mail/GPPacket2501.h"
#include "Game/protocol/login/GPPacket2810.h"
#include "Game/protocol/friends/GPPacket2901.h"
#include "Game/protocol/friends/GPPacket2921.h"
#include "Game/protocol/friends/GPPacket2971.h"
#include "Game/protocol/friends/GPPacket2981.h"
#include "Game/protocol/battle/GPPacket3071.h"
#include "Game/protocol/battle/GPPacket3091.h"
#include "Game/protocol/heroes/GPPacket3151.h"
#include "Game/protocol/raid/GPPacket3401.h"
#include "Game/protocol/raid/GPPacket3404.h"
#include "Game/protocol/raid/GPPacket3407.h"
#include "Game/protocol/heroes/GPPacket3442.h"
#include "Game/protocol/mail/GPPacket3537.h"
#include "Game/protocol/core/GPPacketDump.h"
#include "Game/protocol/core/GPPacketSchema.h"
#include "Game/protocol/core/GPPacketView.h"
#include "fuzz/GamePacketFuzz.h"

namespace PacketAnswerFuzzTarget {

// Runs each generated packet through a view and touches what the view exposes, so a wrong length
// or offset becomes a real memory access. The entry point passes every packet first to Exercise
// and then to the handlers. Exercise formats a dump, stops at an invalid view, walks the fields
// generically and ends in ReadRecords, which tries the typed records in turn. What Exercise reads
// is added to g_sink through Consume; the sink is volatile, so the compiler cannot drop the reads
// as unused.
volatile uint64_t g_sink;

// The sum is carried from one input to the next and nothing tests it. It is unsigned, so overflow
// simply wraps.
void Consume(uint64_t v) {
    g_sink = g_sink + v;
}

// Visits every byte, so a span that reaches too far is read to its very end; an empty span adds
// nothing.
void ConsumeBytes(std::span<const uint8_t> bytes) {
    for (uint8_t b : bytes) {
        Consume(b);
    }
}

// A null from As leaves the reader uncalled, which is what lets ReadRecords try each record type
// on the same packet without knowing its id.
template <class R, class F> void ReadRecord(const GPPacketView& view, F read) {
    if (const R* record = view.As<R>()) {
        read(*record);
    }
}

// Asks for one index before the first entry and one past the last: a count of 3 probes -1, 0, 1, 2
// and 3, and a count of 0 still probes -1 and 0. The accessor has to answer null or a pointer with
// kSize readable bytes, since any non-null entry is read in full.
template <class R, class E> void ReadEntries(const R& record, int count, const E* (R::*entry)(int) const) {
    for (int i = -1; i <= count; ++i) {
        if (const E* e = (record.*entry)(i)) {
            ConsumeBytes({e->GetBytes(), E::kSize});
        }
    }
}

void ReadRecords(const GPPacketView& view) {
    ReadRecord<GPPacket2051>(
        view, [](const GPPacket2051& p) { ReadEntries(p, p.GetQuestCount(), &GPPacket2051::GetQuest); });
    ReadRecord<GPPacket2101>(view, [](const GPPacket2101& p) {
        ReadEntries(p, p.GetHeroCount(), &GPPacket2101::GetHero);
        ReadEntries(p, p.GetMaterialResultCount(), &GPPacket2101::GetMaterialResult);
    });
    // The hero pointer may be null, so it is tested before use and 0 is consumed in its place.
    ReadRecord<GPPacket2104>(view,
                             [](const GPPacket2104& p) { Consume(p.GetHero() ? p.GetHero()->GetExp() : 0); });
    // The hero book update is optional in the same way as a single hero: a null pointer counts as
    // 0.
    ReadRecord<GPPacket2111>(view, [](const GPPacket2111& p) {
        ReadEntries(p, p.GetHeroCount(), &GPPacket2111::GetHero);
        Consume(p.GetHeroBookUpdate() ? p.GetHeroBookUpdate()->GetSecondList(4) : 0);
    });
    ReadRecord<GPPacket2121>(
        view, [](const GPPacket2121& p) { ReadEntries(p, p.GetHeroCount(), &GPPacket2121::GetHero); });
    ReadRecord<GPPacket2131>(view, [](const GPPacket2131& p) {
        ReadEntries(p, p.GetHeroCount(), &GPPacket2131::GetHero);
        Consume(p.GetHeroBookUpdate() ? p.GetHeroBookUpdate()->GetThirdValue() : 0);
    });
    ReadRecord<GPPacket2141>(
        view, [](const GPPacket2141& p) { Consume(p.GetHero() ? p.GetHero()->GetValue() : 0); });
    ReadRecord<GPPacket2151>(view, [](const GPPacket2151& p) { Consume(p.GetItemKind()); });
    ReadRecord<GPPacket2161>(view, [](const GPPacket2161& p) { Consume(p.GetItemKind()); });
    // GetItemKind returns a value and not a pointer, so there is no null to test. The loop
    // includes the index equal to the count, so the accessor must cope with one index past the
    // end.
    ReadRecord<GPPacket2171>(view, [](const GPPacket2171& p) {
        for (int i = 0; i <= p.GetItemCount(); ++i) {
            Consume(p.GetItemKind(i));
        }
    });
    ReadRecord<GPPacket2181>(
        view, [](const GPPacket2181& p) { ReadEntries(p, p.GetItemCount(), &GPPacket2181::GetItem); });
    // Index 19 touches the twentieth shop byte, so a record accepted by As must hold at least 20
    // of them.
    ReadRecord<GPPacket2201>(view, [](const GPPacket2201& p) {
        ReadEntries(p, p.GetHeroCount(), &GPPacket2201::GetHero);
        Consume(p.GetPurchaseSerial() + p.GetShopBytes()[19]);
    });
    // Entries are dereferenced without a null test, so the loop stays below the count: GetMail
    // must be non-null for every index from 0 to count - 1, and so must the sender inside it.
    ReadRecord<GPPacket2501>(view, [](const GPPacket2501& p) {
        for (int i = 0; i < p.GetMailCount(); ++i) {
            Consume(p.GetMail(i)->GetSender()->GetName().size());
        }
    });
    ReadRecord<GPPacket2810>(view, [](const GPPacket2810& p) { Consume(p.GetValue(7) + p.GetValue(9)); });
    ReadRecord<GPPacket2901>(view, [](const GPPacket2901& p) {
        for (int i = 0; i < p.GetFriendCount(); ++i) {
            Consume(p.GetFriend(i)->GetName().size() + p.GetFriend(i)->GetU8At141());
        }
    });
    ReadRecord<GPPacket2921>(view, [](const GPPacket2921& p) { Consume(p.GetName().size()); });
    ReadRecord<GPPacket2971>(view, [](const GPPacket2971& p) {
        ReadEntries(p, p.GetHeroCount(), &GPPacket2971::GetHero);
        Consume(p.GetName().size() + p.GetFriendKey().size());
    });
    ReadRecord<GPPacket2981>(view, [](const GPPacket2981& p) {
        ReadEntries(p, p.GetDeckHeroCount(), &GPPacket2981::GetDeckHero);
    });
    // Two counts bound this walk: the record's wave count outside and each wave's own used spawn
    // count inside. Both pointers are used untested, so neither count may exceed what the record
    // really holds. Index 26 needs at least 27 unit flags.
    ReadRecord<GPPacket3071>(view, [](const GPPacket3071& p) {
        for (int i = 0; i < p.GetWaveRecordCount(); ++i) {
            const GPWeekDungeonWaveData* wave = p.GetWave(i);
            for (int s = 0; s < wave->GetUsedSpawnCount(); ++s) {
                Consume(wave->GetSpawn(s)->GetUnitFlags()[26]);
            }
        }
    });
    ReadRecord<GPPacket3091>(view, [](const GPPacket3091& p) { ConsumeBytes(p.GetWildCardBytes()); });
    ReadRecord<GPPacket3151>(
        view, [](const GPPacket3151& p) { ReadEntries(p, p.GetCostumeCount(), &GPPacket3151::GetCostume); });
    ReadRecord<GPPacket3401>(view, [](const GPPacket3401& p) {
        for (int i = 0; i < p.GetRaidCount(); ++i) {
            Consume(p.GetRaid(i)->GetBossLevel() + p.GetRaid(i)->GetFinderName().size());
        }
    });
    ReadRecord<GPPacket3404>(view, [](const GPPacket3404& p) {
        ReadEntries(p, p.GetParticipantCount(), &GPPacket3404::GetParticipant);
    });
    ReadRecord<GPPacket3407>(view, [](const GPPacket3407& p) {
        ReadEntries(p, p.GetWaveRecordCount(), &GPPacket3407::GetWave);
        Consume(p.GetBattleValue());
    });
    ReadRecord<GPPacket3442>(view, [](const GPPacket3442& p) {
        ReadEntries(p, p.GetHeroCount(), &GPPacket3442::GetHero);
        Consume(p.GetDeckSlotHeroUID(29) + static_cast<uint32_t>(p.GetFormationLevel(3)));
    });
    ReadRecord<GPPacket3537>(view, [](const GPPacket3537& p) { ConsumeBytes(p.GetEventFlags()); });
}

// The dump is formatted before the validity check, so Format also meets packets that the view
// rejects. Everything after the check relies on a valid view.
void Exercise(const uint8_t* data, size_t size) {
    GPPacketView view(data, size);
    Consume(GPPacketDump::Format(data, size, 96).size());
    if (!view.IsValid()) {
        return;
    }
    for (const GPPacketField& field : view.GetFields()) {
        // The integer, text and byte readers are all called on every field whatever its type, so
        // each must tolerate a field that is not of its own kind.
        Consume(static_cast<uint64_t>(view.ReadInteger(field)));
        Consume(view.ReadText(field).size());
        ConsumeBytes(view.ReadBytes(field));
        if (field.type == GPFieldType::Array) {
            int n = view.CountEntries(field);
            // The indexes -1 and n lie outside the array. The result is iterated without a test,
            // so GetEntry must return a readable span for them too, for instance an empty one.
            for (int i = -1; i <= n; ++i) {
                ConsumeBytes(view.GetEntry(field, i));
            }
        }
    }
    ReadRecords(view);
}

} // namespace PacketAnswerFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace PacketAnswerFuzzTarget;
    // Built on the first call and kept for the life of the process, so later inputs do not pay for
    // collecting the ids again.
    static const std::vector<uint16_t> ids = GamePacketFuzz::AnswerIDs(2000, 0x10000);
    GamePacketFuzz::WithPackets(data, size, ids, [](const uint8_t* packet, size_t length) {
        Exercise(packet, length);
        // Runs after Exercise, so the view and record accessors have already been tried on this
        // packet when the handlers get it.
        GamePacketFuzz::ReachHandlers(packet, length);
    });
    return 0;
}
