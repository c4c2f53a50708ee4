// Feeds arbitrary bytes to the received-packet view and reads everything a valid view hands out.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Game/protocol/mail/GPPacket100.h"
#include "Game/protocol/login/GPPacket12.h"
#include "Game/protocol/connection/GPPacket120.h"
#include "Game/protocol/login/GPPacket130.h"
#include "Game/protocol/login/GPPacket21.h"
#include "Game/protocol/heroes/GPPacket240.h"
#include "Game/protocol/heroes/GPPacket250.h"
#include "Game/protocol/login/GPPacket261.h"
#include "Game/protocol/login/GPPacket81.h"
#include "Game/protocol/heroes/GPPacket90.h"
#include "Game/protocol/core/GPPacketDump.h"
#include "Game/protocol/core/GPPacketView.h"

namespace PacketViewFuzzTarget {

// Checks the packet view twice per input, once on the bytes as they came and once with a corrected
// size in the header. Each pass goes through Exercise, which formats a dump, leaves if the view is
// invalid, reads every field generically and then tries the typed records. Values end in the
// volatile g_sink, which keeps the reads from being optimised away.
volatile uint64_t g_sink;

void Consume(uint64_t v) {
    g_sink = g_sink + v;
}

// Calls the reader only if As gives a record, so a packet can be offered to every type below.
template <class R, class F> void ReadRecord(const GPPacketView& view, F read) {
    if (const R* record = view.As<R>()) {
        read(*record);
    }
}

// Format runs ahead of the validity check and so must cope with any bytes, even none at all.
void Exercise(const uint8_t* data, size_t size) {
    GPPacketView view(data, size);
    Consume(GPPacketDump::Format(data, size).size());
    if (!view.IsValid()) {
        return;
    }
    for (const GPPacketField& field : view.GetFields()) {
        Consume(static_cast<uint64_t>(view.ReadInteger(field)));
        Consume(view.ReadText(field).size());
        for (uint8_t b : view.ReadBytes(field)) {
            Consume(b);
        }
        if (field.type == GPFieldType::Array) {
            int n = view.CountEntries(field);
            // Starts at -1 and ends at n, both out of range, so with 2 entries the indexes are -1,
            // 0, 1 and 2. GetEntry must give an iterable span for each.
            for (int i = -1; i <= n; ++i) {
                for (uint8_t b : view.GetEntry(field, i)) {
                    Consume(b);
                }
            }
        }
    }
    ReadRecord<GPPacket12>(
        view, [](const GPPacket12& p) { Consume(p.GetGuestID().size() + p.GetGuestLogin().size()); });
    ReadRecord<GPPacket21>(
        view, [](const GPPacket21& p) { Consume(p.GetName()->GetName().size() + p.GetResult()); });
    // Fixed indexes instead of a count: mark 499 requires at least 500 collection marks in the
    // record.
    ReadRecord<GPPacket81>(view, [](const GPPacket81& p) {
        Consume(p.GetItemMakingValue() + p.GetPlayerSkill(2, 13) + p.GetCollectionMarks()[499]);
    });
    // GetItem is dereferenced untested, so it must be non-null for every index below the count.
    ReadRecord<GPPacket90>(view, [](const GPPacket90& p) {
        for (int i = 0; i < p.GetItemCount(); ++i) {
            Consume(p.GetItem(i)->GetSecondValue());
        }
    });
    ReadRecord<GPPacket100>(view, [](const GPPacket100& p) {
        for (int i = 0; i < p.GetQuestCount(); ++i) {
            Consume(p.GetQuest(i)->GetState());
        }
    });
    ReadRecord<GPPacket120>(view, [](const GPPacket120& p) {
        for (int i = 0; i < p.GetServerCount(); ++i) {
            Consume(p.GetServer(i)->GetAddress().size() + p.GetServer(i)->GetPort());
        }
    });
    ReadRecord<GPPacket130>(view, [](const GPPacket130& p) {
        for (int i = 0; i < p.GetRestrictionCount(); ++i) {
            Consume(p.GetRestriction(i)->GetTime()->GetSecond());
        }
    });
    ReadRecord<GPPacket240>(view, [](const GPPacket240& p) {
        for (int i = 0; i < p.GetItemCount(); ++i) {
            Consume(p.GetItemKind(i));
        }
    });
    ReadRecord<GPPacket250>(view, [](const GPPacket250& p) {
        for (int i = 0; i < p.GetHeroCount(); ++i) {
            Consume(p.GetHero(i)->GetValue());
        }
    });
    // The inner loop trusts each wave's used spawn count, so GetSpawn must return a real spawn for
    // every index below it.
    ReadRecord<GPPacket261>(view, [](const GPPacket261& p) {
        for (int i = 0; i < p.GetWaveRecordCount(); ++i) {
            const GPPacketDataWave* wave = p.GetWave(i);
            for (int s = 0; s < wave->GetUsedSpawnCount(); ++s) {
                Consume(wave->GetSpawn(s)->GetUnitFlags()[26]);
            }
        }
        Consume(p.GetBattleValue());
    });
}

} // namespace PacketViewFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace PacketViewFuzzTarget;
    // The bytes as given, in an allocation of exactly their size.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    // An empty input may come with a null pointer, which memcpy must not be given even for zero
    // bytes. The allocation above still holds one byte then.
    if (size != 0) {
        std::memcpy(copy.get(), data, size);
    }
    Exercise(copy.get(), size);
    // Again with the header's size made to agree, so the inputs reach the field reads.
    if (size >= 6 && size <= 0xFFFF) {
        // The size goes in low byte first: 300 is 0x012C, so byte 0 becomes 0x2C and byte 1
        // becomes 0x01. Two bytes hold no more than 0xFFFF, hence the upper limit above. The edit
        // is made in the copy because the fuzzer's own buffer must stay unchanged.
        copy[0] = static_cast<uint8_t>(size);
        copy[1] = static_cast<uint8_t>(size >> 8);
        Exercise(copy.get(), size);
    }
    return 0;
}
