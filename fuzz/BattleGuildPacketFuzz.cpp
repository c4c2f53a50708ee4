// Feeds arbitrary bytes to the received-packet view and reads the battle, guild, arena and siege answers and
// the local battle results through their records' accessors.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Game/protocol/guild/GPPacket1321.h"
#include "Game/protocol/guild/GPPacket1327.h"
#include "Game/protocol/guild/GPPacket1330.h"
#include "Game/protocol/arena/GPPacket1336.h"
#include "Game/protocol/arena/GPPacket1339.h"
#include "Game/protocol/arena/GPPacket1342.h"
#include "Game/protocol/arena/GPPacket1345.h"
#include "Game/protocol/siege/GPPacket1364.h"
#include "Game/protocol/siege/GPPacket1367.h"
#include "Game/protocol/siege/GPPacket1370.h"
#include "Game/protocol/siege/GPPacket1373.h"
#include "Game/protocol/battle/GPPacket300.h"
#include "Game/protocol/battle/GPPacket303.h"
#include "Game/protocol/battle/GPPacket311.h"
#include "Game/protocol/battle/GPPacket341.h"
#include "Game/protocol/battle/GPPacket600.h"
#include "Game/protocol/battle/GPPacket610.h"
#include "Game/protocol/battle/GPPacket700.h"
#include "Game/protocol/battle/GPPacket710.h"
#include "Game/protocol/battle/GPPacket800.h"
#include "Game/protocol/heroes/GPPacket853.h"
#include "Game/protocol/heroes/GPPacket854.h"
#include "Game/protocol/core/GPPacketView.h"

namespace BattleGuildPacketFuzzTarget {

// Volatile, so the compiler must carry out each load and store of it. The accessor results added
// here therefore count as used, and the reads that produce them can't be optimised away.
volatile uint64_t g_sink;

// Adds a value to the sink. The sum is unsigned and may wrap without harm, since nothing checks
// it: what counts is that the value was computed.
void Consume(uint64_t v) {
    g_sink = g_sink + v;
}

// Runs read on the view's bytes as a record of type R, or does nothing when As returns null. R has
// to be named at the call, while F is deduced from the lambda.
template <class R, class F> void ReadRecord(const GPPacketView& view, F read) {
    if (const R* record = view.As<R>()) {
        read(*record);
    }
}

// Walks entries -1..count so that the refusals at both ends run too.
template <class R, class E> void ReadEntries(const R& r, int count, E entry) {
    // Both bounds are included: a count of 3 asks for -1, 0, 1, 2 and 3, and a count of 0 still
    // asks for -1 and 0. The callback must therefore cope with an index that has no entry, which
    // the callers do by testing the returned pointer before using it.
    for (int i = -1; i <= count; ++i) {
        entry(r, i);
    }
}

// Tries the same bytes as each record type in turn. The blocks are independent: a null from As
// skips just its own block, and the order doesn't matter. The view is given the caller's pointer
// and length, so the buffer has to stay alive until this returns.
void Exercise(const uint8_t* data, size_t size) {
    GPPacketView view(data, size);
    // Bytes the view refuses end here, before any record type is tried.
    if (!view.IsValid()) {
        return;
    }
    ReadRecord<GPPacket300>(view, [](const GPPacket300& p) {
        Consume(p.GetItem() ? p.GetItem()->GetItemUID() : 0);
        Consume(p.GetHero() ? p.GetHero()->GetValue() : 0);
        // The float is compared, not converted: turning a negative, NaN or too large float into an
        // unsigned integer is undefined behaviour, while the comparison simply gives 0 for a NaN.
        Consume(p.GetResultFloat() > 0 ? 1 : 0);
    });
    ReadRecord<GPPacket303>(view, [](const GPPacket303& p) {
        // The record is handed back to the callback as r, so the lambda needs no capture.
        ReadEntries(p, p.GetRewardEntryCount(), [](const GPPacket303& r, int i) {
            Consume(r.GetRewardEntry(i) ? r.GetRewardEntry(i)->GetHero()->GetValue() : 0);
        });
        Consume(p.GetReward()->GetSecondList(4) + p.GetRuby());
    });
    ReadRecord<GPPacket311>(view, [](const GPPacket311& p) {
        ReadEntries(p, p.GetWaveRecordCount(), [](const GPPacket311& r, int i) {
            Consume(r.GetWave(i) ? static_cast<uint64_t>(r.GetWave(i)->GetUsedSpawnCount()) : 0);
        });
        Consume(p.GetTowerFloor());
    });
    ReadRecord<GPPacket341>(view, [](const GPPacket341& p) {
        // The tower floor is read only when the record has no item.
        Consume(p.GetItem() ? p.GetItem()->GetTemplateID() : p.GetTowerFloor());
    });
    ReadRecord<GPPacket600>(view, [](const GPPacket600& p) {
        ReadEntries(p, p.GetEntryCount(), [](const GPPacket600& r, int i) {
            Consume(r.GetEntry(i) ? r.GetEntry(i)->GetByte3() : 0);
        });
    });
    ReadRecord<GPPacket610>(view, [](const GPPacket610& p) {
        // Entries are addressed by two indexes here, so both loops run one step past each end.
        // This also covers a valid group with a bad index, and a bad group with a valid index.
        for (int group = -1; group <= GPPacket610::kGroups; ++group) {
            for (int index = -1; index <= GPPacket610::kEntriesPerGroup; ++index) {
                Consume(p.GetEntry(group, index) ? p.GetEntry(group, index)->GetByte3() : 0);
            }
        }
        Consume(p.GetCriticalFlag());
    });
    ReadRecord<GPPacket700>(view, [](const GPPacket700& p) {
        ReadEntries(p, p.GetEntryCount(), [](const GPPacket700& r, int i) {
            Consume(r.GetEntry(i) ? r.GetEntry(i)->GetTime() : 0);
        });
    });
    ReadRecord<GPPacket710>(view, [](const GPPacket710& p) {
        ReadEntries(p, p.GetEntryCount(), [](const GPPacket710& r, int i) {
            Consume(r.GetEntry(i) ? r.GetEntry(i)->GetSecondFlag() : 0);
        });
    });
    ReadRecord<GPPacket800>(view, [](const GPPacket800& p) {
        ReadEntries(p, p.GetEntryCount(),
                    [](const GPPacket800& r, int i) { Consume(r.GetEntry(i) ? r.GetEntry(i)->GetHP() : 0); });
    });
    ReadRecord<GPPacket853>(view, [](const GPPacket853& p) {
        // The bound is the record type's constant, not a count taken from the packet, and
        // GetValue's result is consumed directly with no pointer to test.
        for (int i = -1; i <= GPPacket853::kMaxValues; ++i) {
            Consume(p.GetValue(i));
        }
    });
    ReadRecord<GPPacket854>(view, [](const GPPacket854& p) {
        // Seven reads, for indexes -1 to 5, whatever the packet holds.
        for (int i = -1; i <= 5; ++i) {
            Consume(p.GetHeroUID(i));
        }
    });
    ReadRecord<GPPacket1321>(view, [](const GPPacket1321& p) {
        // Visits every byte of the range, so a range reaching past the buffer would touch memory
        // outside the allocation, where a memory checker can report it.
        for (uint8_t b : p.GetRecords()) {
            Consume(b);
        }
    });
    ReadRecord<GPPacket1327>(view, [](const GPPacket1327& p) {
        ReadEntries(p, p.GetGuildCount(), [](const GPPacket1327& r, int i) {
            // Only the length goes to the sink, but the name has to be fetched to get it.
            Consume(r.GetGuild(i) ? r.GetGuild(i)->GetMasterName().size() : 0);
        });
    });
    ReadRecord<GPPacket1330>(view, [](const GPPacket1330& p) {
        Consume(p.GetGuild()->GetNotice().size() + p.GetGuild()->GetIntroduction().size());
        ReadEntries(p, p.GetMemberCount(), [](const GPPacket1330& r, int i) {
            Consume(r.GetMember(i) ? r.GetMember(i)->GetName().size() : 0);
        });
    });
    ReadRecord<GPPacket1336>(view, [](const GPPacket1336& p) {
        Consume(static_cast<uint64_t>(p.GetUserInfo()->GetPreviousWinStreak()));
    });
    ReadRecord<GPPacket1339>(view, [](const GPPacket1339& p) {
        ReadEntries(p, p.GetRankCount(), [](const GPPacket1339& r, int i) {
            Consume(r.GetRank(i) ? r.GetRank(i)->GetName().size() : 0);
        });
    });
    ReadRecord<GPPacket1342>(view, [](const GPPacket1342& p) {
        ReadEntries(p, p.GetRankCount(), [](const GPPacket1342& r, int i) {
            Consume(r.GetRank(i) ? r.GetRank(i)->GetSecondValue() : 0);
        });
    });
    ReadRecord<GPPacket1345>(view, [](const GPPacket1345& p) {
        Consume(p.GetOpponent()->GetName().size() + p.GetOpponentValue(13) + p.GetBattleValue());
        ReadEntries(p, p.GetHeroCount(), [](const GPPacket1345& r, int i) {
            Consume(r.GetHero(i) ? static_cast<uint64_t>(r.GetHero(i)->GetByte(5)) : 0);
        });
    });
    ReadRecord<GPPacket1364>(view, [](const GPPacket1364& p) {
        ReadEntries(p, p.GetCastleCount(), [](const GPPacket1364& r, int i) {
            Consume(r.GetCastle(i) ? r.GetCastle(i)->GetWinnerGuildName().size() : 0);
        });
        for (uint8_t b : p.GetRecords()) {
            Consume(b);
        }
    });
    ReadRecord<GPPacketCastleRankAck>(view, [](const GPPacketCastleRankAck& p) {
        ReadEntries(p, p.GetRecordCount(), [](const GPPacketCastleRankAck& r, int i) {
            Consume(r.GetRecord(i) ? r.GetRecord(i)->GetGuildName().size() : 0);
        });
    });
    ReadRecord<GPPacketGuildContributionAck>(view, [](const GPPacketGuildContributionAck& p) {
        ReadEntries(p, p.GetMemberCount(), [](const GPPacketGuildContributionAck& r, int i) {
            Consume(r.GetMember(i) ? r.GetMember(i)->GetHeroTemplateID() : 0);
        });
    });
    ReadRecord<GPPacket1373>(view, [](const GPPacket1373& p) {
        ReadEntries(p, p.GetWaveRecordCount(), [](const GPPacket1373& r, int i) {
            Consume(r.GetWave(i) ? static_cast<uint64_t>(r.GetWave(i)->GetUsedSpawnCount()) : 0);
        });
    });
}

} // namespace BattleGuildPacketFuzzTarget

// Called by libFuzzer once per input. It makes up to two passes over one private copy: first the
// bytes as they came, then with the first two overwritten by the real size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace BattleGuildPacketFuzzTarget;
    // The bytes as given, in an allocation of exactly their size.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    // An empty input may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size != 0) {
        std::memcpy(copy.get(), data, size);
    }
    // This pass has to come before the patch below, which overwrites the copy in place and would
    // lose the size field as given.
    Exercise(copy.get(), size);
    // Again with the header's size made to agree, so the inputs reach the field reads.
    if (size >= 6 && size <= 0xFFFF) {
        // Low byte first: a size of 300 (0x012C) stores 0x2C, then 0x01. The upper limit of 0xFFFF
        // is the largest size these two bytes can hold.
        copy[0] = static_cast<uint8_t>(size);
        copy[1] = static_cast<uint8_t>(size >> 8);
        Exercise(copy.get(), size);
    }
    // Refused inputs return 0 as well, the ordinary result for libFuzzer.
    return 0;
}
