/*
 * Turns the master-data stream into records and tables. Run reads two experience tables, then the
 * numbered sections in file order, then a four-byte trailer. Each section is a count followed by
 * fixed-size records: ReadSection picks the record type and the store, and ReadTable or
 * ReadRecords fills the manager's arena and hands the records to that store. The members carry
 * state from one read to the next: the bytes left, the running byte sum that the trailer is
 * compared with, and a flag holding the result of the latest keyed insert. The order of sections
 * matters, because some stores look up records that earlier sections put in place.
 */
#include "Game/data/mdb/GPMDBLoader.h"

#include "Game/data/records/GCItemCollectionTable.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/rules/GPGameUtil.h"
#include "Game/data/mdb/GPMDBFormationRecords.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSectionRecords.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/mdb/GPMDBTableRecords.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/protocol/core/GPWire.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <type_traits>

namespace {

constexpr const char* kTag = "MasterData";
// Bytes of records descrambled at a time before they are stored: small enough to be still in the cache
// when the stores read them.
constexpr size_t kMasterDataBatchBytes = 256 * 1024;
// Records a look-ahead runs in front of the stores: enough to cover a trip to memory.
constexpr size_t kMasterDataLookAhead = 16;

// IDs above the signed range become negative keys, so 0xFFFFFFFF is filed under -1. The manager's
// lookups apply the same cast, and the two must stay alike or such IDs are no longer found.
int32_t AsKey(uint32_t value) {
    return static_cast<int32_t>(value);
}

} // namespace

// Null data counts as an empty file, whatever size says. m_left is copied from m_pieceLeft, which
// works because m_pieceLeft is declared, and so initialised, before it.
GPMDBLoader::GPMDBLoader(GPMDBManager& manager, const uint8_t* data, size_t size)
    : m_manager(manager), m_piece(data), m_pieceLeft(data != nullptr ? size : 0), m_left(m_pieceLeft) {}

// There is no piece yet, so the first read goes through Take, which calls refill. Without a refill
// the file counts as empty and that read fails at once.
GPMDBLoader::GPMDBLoader(GPMDBManager& manager, size_t size, Refill refill, void* context)
    : m_manager(manager), m_piece(nullptr), m_pieceLeft(0), m_left(refill != nullptr ? size : 0),
      m_refill(refill), m_context(context) {}

bool GPMDBLoader::Take(uint8_t* out, size_t length) {
    // Tested against the whole file before anything is copied, so a request that is too long
    // leaves the position where it was.
    if (length > m_left) {
        return false;
    }
    // Empties the current piece and fetches the next until the rest of the request fits. For 10
    // bytes with 4 left in the piece and 100 in the next, it copies 4, refills, then copies 6 and
    // leaves 94. A request ending exactly at the end of a piece does not refill.
    while (length > m_pieceLeft) {
        // Before the first refill m_piece is null, and memcpy must not be given a null pointer
        // even for zero bytes.
        if (m_pieceLeft != 0) {
            std::memcpy(out, m_piece, m_pieceLeft);
        }
        out += m_pieceLeft;
        length -= m_pieceLeft;
        m_left -= m_pieceLeft;
        m_pieceLeft = 0;
        // A file that ends before its size said is a short file.
        if (m_refill == nullptr || !m_refill(m_context, &m_piece, &m_pieceLeft) || m_pieceLeft == 0) {
            // With nothing counted as left, a later Take of one byte or more fails on its first
            // test instead of asking for another piece.
            m_left = 0;
            return false;
        }
    }
    if (length != 0) {
        std::memcpy(out, m_piece, length);
    }
    m_piece += length;
    m_pieceLeft -= length;
    m_left -= length;
    return true;
}

bool GPMDBLoader::ReadUnit(uint8_t* out, size_t length) {
    // A unit inside the current piece is descrambled on its way out of it; one across pieces is gathered
    // first.
    if (length <= m_pieceLeft) {
        m_sum += GPGameUtil::ScrambleCopy(out, m_piece, length);
        m_piece += length;
        m_pieceLeft -= length;
        m_left -= length;
        return true;
    }
    if (!Take(out, length)) {
        return false;
    }
    // Take delivers the bytes as they are in the file and leaves the sum alone, so descrambling
    // and summing happen here, with the same buffer as source and destination.
    m_sum += GPGameUtil::ScrambleCopy(out, out, length);
    return true;
}

// The count is a unit like a record, so it is descrambled and enters the byte sum. A negative
// value is passed on: ReadRecords takes it as an empty section, ReadExperience as a huge unsigned
// count.
bool GPMDBLoader::ReadCount(int32_t& count) {
    uint8_t unit[4];
    if (!ReadUnit(unit, sizeof unit)) {
        return false;
    }
    count = GPWire::LoadI32(unit);
    return true;
}

bool GPMDBLoader::ReadExperience(bool hero) {
    int32_t signedCount = 0;
    if (!ReadCount(signedCount)) {
        return false;
    }
    // A negative count turns into a very large one here, -1 into 4294967295, and is then refused
    // by the size test unless the file really holds that many values.
    const uint32_t count = static_cast<uint32_t>(signedCount);
    // Dividing the bytes left, rather than multiplying the count by four, cannot overflow. With 10
    // bytes left at most 2 values are accepted.
    if (count > m_left / 4) {
        Platform::Log(Platform::LogLevel::Warning, kTag, "experience count %u exceeds the file", count);
        return false;
    }
    // The values have no level of their own: the first is level 1, the second level 2, and so on.
    // They go to the rule as they are read, so a short read leaves the levels before it set.
    GPGameRule& rule = GPGameRule::GetInstance();
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t unit[4];
        if (!ReadUnit(unit, sizeof unit)) {
            return false;
        }
        // Levels beyond the tables are read and summed, and the rule ignores them.
        const int level = static_cast<int>(std::min<uint64_t>(uint64_t{i} + 1, INT_MAX));
        const int exp = GPWire::LoadI32(unit);
        if (hero) {
            rule.SetHeroExp(level, exp);
        } else {
            rule.SetAccountExp(level, exp);
        }
    }
    return true;
}

// Leaves the record's memory alone. ReadRecords looks at the flag once the store returns and
// reuses the place; ReadPackedRecords ignores it, because there a record's place follows from its
// position in the file.
template <typename R> void GPMDBLoader::Drop(R*) {
    m_dropped = true;
}

template <typename R, typename Store, typename Ahead>
bool GPMDBLoader::ReadRecords(int32_t count, Store store, Ahead ahead) {
    // The arena never runs destructors.
    static_assert(std::is_trivially_destructible_v<R>);
    // An empty section succeeds without touching the arena or m_flag, so the flag keeps the value
    // the section before left in it.
    if (count < 1) {
        return true;
    }
    // A count the remaining bytes cannot hold is refused before anything is allocated.
    if (static_cast<size_t>(count) > m_left / R::kSize) {
        Platform::Log(Platform::LogLevel::Warning, kTag, "count %d of %zu-byte records exceeds the file",
                      count, R::kSize);
        return false;
    }
    // The section's records lie side by side in one piece of the arena; a dropped record's place is taken
    // by the next one, and the places left over at the end go back.
    const size_t slots = static_cast<size_t>(count);
    R* const first = static_cast<R*>(m_manager.m_records.Allocate(sizeof(R) * slots, alignof(R)));
    // A trivially copyable record with its bytes in front comes to life by copying bytes into place: the
    // file's bytes are descrambled straight into it and the members after them are copied from one
    // default-made record, so no record is zeroed first only to be overwritten.
    const R model;
    const uint8_t* const modelBytes = reinterpret_cast<const uint8_t*>(&model);
    // Copying bytes into place works only if the file bytes start at the very beginning of the
    // object, which is checked by comparing the two addresses in the model.
    const bool inPlace = std::is_trivially_copyable_v<R> && modelBytes == model.GetBytes();
    // With no members behind the file bytes and no alignment demand, neighbouring records are
    // exactly kSize apart, in the arena as in the file, and can be moved in runs.
    if constexpr (sizeof(R) == R::kSize && alignof(R) == 1) {
        if (inPlace) {
            return ReadPackedRecords<R>(first, slots, store, ahead);
        }
    }
    // Counts places in use, while position counts records in the file; they part after a drop. If
    // the second of three records is dropped, the third lands in place 1 but is stored with
    // position 2.
    size_t kept = 0;
    bool whole = true;
    for (int32_t position = 0; position < count; ++position) {
        uint8_t* const place = reinterpret_cast<uint8_t*>(first + kept);
        R* record = nullptr;
        uint8_t* bytes = place;
        // Other types are constructed first, and the file bytes are then read to wherever GetBytes
        // points inside the object.
        if (!inPlace) {
            record = ::new (place) R;
            bytes = record->GetBytes();
        }
        // A short read ends the section; the stores never see a record that was not read whole.
        if (!ReadUnit(bytes, R::kSize)) {
            whole = false;
            break;
        }
        if (inPlace) {
            // The file supplies only the first kSize bytes, so the members behind them would hold
            // stale arena contents without this copy.
            if constexpr (sizeof(R) > R::kSize) {
                std::memcpy(place + R::kSize, modelBytes + R::kSize, sizeof(R) - R::kSize);
            }
            record = std::launder(reinterpret_cast<R*>(place));
        }
        // Done before the store, so a record's texts are already terminated by the time a table
        // can hand it out.
        record->TerminateTexts();
        // Cleared for each record; otherwise one refused record would make those after it count as
        // dropped too.
        m_dropped = false;
        store(record, position);
        if (!m_dropped) {
            ++kept;
        }
    }
    // Hands back the tail of the allocation, whether those places are over because records were
    // dropped or because the read ended early. With 5 places and 4 kept, one goes back.
    m_manager.m_records.Discard(first + kept, sizeof(R) * (slots - kept));
    return whole;
}

template <typename R, typename Store, typename Ahead>
bool GPMDBLoader::ReadPackedRecords(R* first, size_t count, Store store, Ahead ahead) {
    // Records that are exactly their file bytes lie in the arena as they lie in the file: the records the
    // current piece holds whole are descrambled on their way out of it into place, and one spanning two
    // pieces is gathered in place first. A dropped record leaves its place empty.
    constexpr size_t kBatch = R::kSize >= kMasterDataBatchBytes ? 1 : kMasterDataBatchBytes / R::kSize;
    uint8_t* const bytes = reinterpret_cast<uint8_t*>(first);
    size_t done = 0;
    while (done < count) {
        uint8_t* const batch = bytes + done * R::kSize;
        size_t whole = 1;
        if (m_pieceLeft >= R::kSize) {
            // The run is limited by the records still due, the whole records in the piece and the
            // batch size. A full piece of 262144 bytes holds 339 records of 773 bytes and 97 bytes
            // more; the next record then takes those 97 bytes and 676 from the following piece
            // through Take.
            whole = std::min({count - done, m_pieceLeft / R::kSize, kBatch});
            m_sum += GPGameUtil::ScrambleCopyRecords(batch, m_piece, whole, R::kSize);
            m_piece += whole * R::kSize;
            m_pieceLeft -= whole * R::kSize;
            m_left -= whole * R::kSize;
        } else if (Take(batch, R::kSize)) {
            m_sum += GPGameUtil::ScrambleCopy(batch, batch, R::kSize);
        } else {
            // Leaves done below count, so the unread places are returned and the result is false.
            break;
        }
        const auto recordAt = [batch](size_t i) {
            return std::launder(reinterpret_cast<R*>(batch + i * R::kSize));
        };
        // The main loop looks 16 records ahead and so never covers the first 16 itself; they are
        // looked at here. Records passed to ahead have not had their texts terminated yet, so it
        // must not read them as strings.
        for (size_t i = 0; i < std::min(whole, kMasterDataLookAhead); ++i) {
            ahead(static_cast<const R*>(recordAt(i)));
        }
        for (size_t i = 0; i < whole; ++i) {
            // In a run of 100, storing record 0 looks at record 16, and storing record 83 looks at
            // record 99, the last one.
            if (i + kMasterDataLookAhead < whole) {
                ahead(static_cast<const R*>(recordAt(i + kMasterDataLookAhead)));
            }
            R* const record = recordAt(i);
            record->TerminateTexts();
            // The position counts from the start of the section, not of the run, since some stores
            // use it as the key.
            store(record, static_cast<int32_t>(done + i));
        }
        done += whole;
    }
    // Only places never filled go back. A dropped record's place stays taken, because later
    // records already lie behind it.
    m_manager.m_records.Discard(bytes + done * R::kSize, (count - done) * R::kSize);
    return done == count;
}

template <typename R, typename Table, typename Store, typename Ahead>
bool GPMDBLoader::ReadTable(int32_t count, Table& table, Store store, Ahead ahead) {
    // Room is reserved only for a count the file can hold, so a damaged count cannot ask for a
    // huge table. ReadRecords makes the same test again and reports the failure.
    if (count > 0 && static_cast<size_t>(count) <= m_left / R::kSize) {
        table.Reserve(static_cast<size_t>(count));
    }
    return ReadRecords<R>(count, store, ahead);
}

template <typename Table, typename R>
bool GPMDBLoader::Insert(Table& table, int32_t key, R* record, bool lock) {
    // Each insert overwrites the flag, so after a section it tells how the last record fared, not
    // whether all were accepted.
    m_flag = table.Insert(key, record, lock);
    if (!m_flag) {
        Drop(record);
    }
    return m_flag;
}

// Leaves m_flag alone, so a repeated key in a two-level table does not fail the load.
template <typename Inner, typename R> void GPMDBLoader::InsertInner(Inner& inner, int32_t key, R* record) {
    if (!inner.try_emplace(key, record).second) {
        Drop(record);
    }
}

// Maps a section number to its record type, table and key. Stores that also feed a derived table
// do so after a successful insert, so a refused record leaves no trace there.
bool GPMDBLoader::ReadSection(int section, int32_t n) {
    GPMDBManager& m = m_manager;
    switch (section) {
    case 1:
        return ReadTable<GPMDBFormationPositionTemplate>(n, m.m_formationPositions, [&](auto* r, int32_t) {
            const int kind = r->GetKind();
            const GPFormationPosition::Values values = r->GetValues();
            if (Insert(m.m_formationPositions, AsKey(r->GetID()), r, true)) {
                GPFormationPositionTable::GetInstance().AddPosition(kind, values);
            }
        });
    case 2:
        return ReadTable<GPMDBLimitlessTowerFloor>(n, m.m_towerFloors, [&](auto* r, int32_t) {
            Insert(m.m_towerFloors, AsKey(r->GetFloor()), r, true);
        });
    case 3:
        // FindHeroEnchant rebuilds this key from three bytes, so GetKey must keep the same layout.
        return ReadTable<GPMDBHeroEnchantTemplate>(
            n, m.m_heroEnchants, [&](auto* r, int32_t) { Insert(m.m_heroEnchants, r->GetKey(), r, false); });
    case 4:
        return ReadTable<GPMDBHeroUpgradeTemplate>(n, m.m_heroUpgrades, [&](auto* r, int32_t) {
            Insert(m.m_heroUpgrades, AsKey(r->GetSourceHeroID()), r, false);
        });
    case 5:
        return ReadTable<GPMDBHeroTemplateS>(n, m.m_heroTemplates, [&](auto* r, int32_t) {
            Insert(m.m_heroTemplates, AsKey(r->GetID()), r, false);
        });
    case 6: {
        // The grid's lock is held over the section rather than taken for each record.
        GCStageTable& grid = GCStageTable::GetInstance();
        const GPMutex::Scope hold(grid.GetLock(), true);
        return ReadTable<GPMDBStageMapTemplate>(n, m.m_stageMaps, [&](auto* r, int32_t) {
            if (Insert(m.m_stageMaps, AsKey(r->GetStageID()), r, false)) {
                // A second index over the same record. Its result is not looked at and does not
                // touch m_flag, as the record is already held by the first table.
                m.m_stageMapsBySecondKey.Insert(r->GetSecondKey(), r, false);
                // The file counts areas and stages from 1, the grid from 0, so area 1, stage 1
                // goes to cell 0, 0. A stored 0 wraps to -1.
                grid.SetStage(AsKey(r->GetArea() - 1u), AsKey(r->GetStage() - 1u), r->GetStageID(),
                              r->GetFormHeroID1(), r->GetFormHeroID2(), r->GetFormHeroID3(), false);
            }
        });
    }
    case 7: {
        GCItemCollectionTable& grid = GCItemCollectionTable::GetInstance();
        const GPMutex::Scope hold(grid.GetLock(), true);
        return ReadTable<GPMDBItemCollectionTemplate>(n, m.m_itemCollection, [&](auto* r, int32_t) {
            if (Insert(m.m_itemCollection, AsKey(r->GetID()), r, false)) {
                grid.SetEntry(AsKey(r->GetRow() - 1u), AsKey(r->GetColumn() - 1u), r->GetID(), r->GetValue1(),
                              r->GetValue2(), r->GetValue3(), false);
            }
        });
    }
    case 8:
        return ReadTable<GPMDBItemTemplate>(n, m.m_itemTemplates, [&](auto* r, int32_t) {
            Insert(m.m_itemTemplates, AsKey(r->GetID()), r, false);
        });
    case 9:
        return ReadTable<GPMDBCashItemTemplate>(n, m.m_cashItems, [&](auto* r, int32_t) {
            if (Insert(m.m_cashItems, AsKey(r->GetID()), r, false)) {
                // The list holds the accepted records in file order.
                m.m_cashItemList.push_back(r);
            }
        });
    case 10:
        return ReadTable<GPMDBSkillTemplate>(n, m.m_skillTemplates, [&](auto* r, int32_t) {
            Insert(m.m_skillTemplates, AsKey(r->GetID()), r, false);
        });
    case 11:
        return ReadTable<GPMDBSkillEffectTemplate>(n, m.m_skillEffects, [&](auto* r, int32_t) {
            Insert(m.m_skillEffects, AsKey(r->GetID()), r, false);
        });
    case 12:
        return ReadTable<GPMDBSkillAbnormalTemplateS>(n, m.m_skillAbnormals, [&](auto* r, int32_t) {
            // Effects are section 11, read just before this one, so the link can be resolved here.
            // Reading the sections in another order would leave it unresolved.
            r->SetEffect(m.m_skillEffects.Find(AsKey(r->GetEffectID()), false));
            const uint32_t skillID = r->GetSkillID();
            // A refused record is freed, so it must not be listed by its skill either.
            if (Insert(m.m_skillAbnormals, AsKey(r->GetID()), r, false)) {
                // Skills come from section 10. A module whose skill is unknown can still be found
                // by its own ID, but no skill lists it.
                if (GPMDBSkillTemplate* skill = m.m_skillTemplates.Find(AsKey(skillID), false)) {
                    skill->AddModule(r);
                }
            }
        });
    case 13:
        // Keyed by hero and skill number, the index is filled all over: its slots are fetched ahead.
        return ReadTable<GPMDBSkillHitData>(
            n, m.m_skillHitData,
            [&](auto* r, int32_t) {
                const uint64_t key = GPMDBManager::HitDataKey(r->GetHeroTemplateID(), r->GetSkillNumber());
                // Goes to the table directly, with a 64-bit key, and so bypasses Insert and its
                // flag. That is why Run does not test the flag after this section.
                if (!m.m_skillHitData.Insert(key, r, false)) {
                    Drop(r);
                }
            },
            [&](const auto* r) {
                m.m_skillHitData.Prefetch(
                    GPMDBManager::HitDataKey(r->GetHeroTemplateID(), r->GetSkillNumber()));
            });
    case 14:
        return ReadTable<GPMDBStageTemplate>(n, m.m_stageTemplates, [&](auto* r, int32_t) {
            r->ClearUnkept();
            const uint32_t id = r->GetID();
            const uint32_t next = r->GetNextStageID();
            const int16_t sequence = r->GetSequence();
            const int16_t kind = static_cast<int16_t>(r->GetStageKind());
            if (Insert(m.m_stageTemplates, AsKey(id), r, false)) {
                GPStageProgress::GetInstance().AddStage(id, next, sequence, kind);
            }
        });
    case 15:
        return ReadTable<GPMDBProjectileTemplate>(n, m.m_projectiles, [&](auto* r, int32_t) {
            Insert(m.m_projectiles, AsKey(r->GetID()), r, false);
        });
    case 16:
        // Filed by type, then by ID, so the same quest ID may occur under two types.
        // FindQuestTemplate takes the same two steps.
        return ReadRecords<GPMDBQuestTemplate>(
            n, [&](auto* r, int32_t) { InsertInner(m.m_quests[r->GetQuestType()], r->GetQuestID(), r); });
    case 17:
        return ReadTable<GPMDBRandomBox>(n, m.m_randomBoxes, [&](auto* r, int32_t) {
            Insert(m.m_randomBoxes, AsKey(r->GetID()), r, false);
        });
    case 18:
        // The key is the record's zero-based position in the section, not a field of the record.
        return ReadTable<GPMDBSection18Record>(
            n, m.m_section18, [&](auto* r, int32_t position) { Insert(m.m_section18, position, r, false); });
    case 19:
        return ReadTable<GPMDBSection19Record>(
            n, m.m_section19, [&](auto* r, int32_t position) { Insert(m.m_section19, position, r, false); });
    case 20:
        return ReadRecords<GPMDBSection20Record>(
            n, [&](auto* r, int32_t position) { InsertInner(m.m_section20[position], position % 28, r); });
    case 21:
        return ReadTable<GPMDBFormationTemplate>(n, m.m_formations, [&](auto* r, int32_t) {
            Insert(m.m_formations, AsKey(r->GetID()), r, false);
        });
    case 22:
        return ReadTable<GPMDBWeekDungeonTemplate>(n, m.m_weekDungeons, [&](auto* r, int32_t) {
            Insert(m.m_weekDungeons, AsKey(r->GetID()), r, false);
        });
    case 23:
        return ReadTable<GPMDBSelectBoxInfo>(n, m.m_selectBoxInfos, [&](auto* r, int32_t) {
            Insert(m.m_selectBoxInfos, AsKey(r->GetID()), r, false);
        });
    case 24:
        return ReadTable<GPMDBSelectBox>(n, m.m_selectBoxes, [&](auto* r, int32_t) {
            Insert(m.m_selectBoxes, AsKey(r->GetID()), r, false);
        });
    case 25:
        return ReadTable<GPMDBCostumeTemplate>(n, m.m_costumes, [&](auto* r, int32_t) {
            Insert(m.m_costumes, AsKey(r->GetCostumeID()), r, false);
        });
    case 26:
        return ReadTable<GPMDBSection26Record>(
            n, m.m_section26, [&](auto* r, int32_t) { Insert(m.m_section26, r->GetLevel(), r, false); });
    case 27:
        return ReadTable<GPMDBSection27Record>(
            n, m.m_section27, [&](auto* r, int32_t) { Insert(m.m_section27, r->GetKey(), r, false); });
    case 28:
        return ReadTable<GPMDBGuildSkillTemplate>(n, m.m_guildSkills, [&](auto* r, int32_t) {
            Insert(m.m_guildSkills, AsKey(r->GetID()), r, false);
        });
    case 29:
        return ReadTable<GPMDBRaidItemMakeTemplate>(n, m.m_raidItemMakes, [&](auto* r, int32_t) {
            Insert(m.m_raidItemMakes, AsKey(r->GetMakingID()), r, false);
        });
    case 30:
        return ReadTable<GPMDBVipBenefitTemplate>(n, m.m_vipBenefits, [&](auto* r, int32_t) {
            Insert(m.m_vipBenefits, AsKey(r->GetKind()), r, false);
        });
    case 31:
        return ReadTable<GPMDBSection31Record>(
            n, m.m_section31, [&](auto* r, int32_t) { Insert(m.m_section31, AsKey(r->GetKey()), r, false); });
    case 32:
        return ReadRecords<GPMDBArenaRewardRange>(n, [&](auto* r, int32_t) {
            InsertInner(m.m_arenaRewardRanges[r->GetRangeKind()], AsKey(r->GetID()), r);
        });
    case 33:
        return ReadTable<GPMDBEventTemplate>(
            n, m.m_events, [&](auto* r, int32_t) { Insert(m.m_events, AsKey(r->GetID()), r, false); });
    case 34:
        return ReadTable<GPMDBSection34Record>(
            n, m.m_section34, [&](auto* r, int32_t position) { Insert(m.m_section34, position, r, false); });
    case 35:
        return ReadRecords<GPMDBGameConstData>(n, [&](auto* r, int32_t) {
            InsertInner(m.m_gameConstData[AsKey(r->GetContentType())], AsKey(r->GetSubKey()), r);
        });
    default:
        // A section number without a case ends the load, so kSectionCount and the cases must grow
        // together.
        return false;
    }
}

bool GPMDBLoader::Run() {
    m_sum = 0;
    // The account table comes first in the file, then the hero table.
    if (!ReadExperience(false) || !ReadExperience(true)) {
        Platform::Log(Platform::LogLevel::Warning, kTag, "the experience tables are cut short");
        return false;
    }
    // Starts false, so section 1 has to prove itself by an accepted insert or by being empty.
    m_flag = false;
    for (int section = 1; section <= GPMDBManager::kSectionCount; ++section) {
        int32_t count = 0;
        if (!ReadCount(count) || !ReadSection(section, count)) {
            Platform::Log(Platform::LogLevel::Warning, kTag, "section %d is cut short", section);
            return false;
        }
        // An empty first section has no insert that could set the flag. Later empty sections
        // inherit a flag that has already been tested as true.
        if (section == 1 && count < 1) {
            m_flag = true;
        }
        // These sections keep the flag as the section before left it, which was tested already.
        const bool tested = section != 13 && section != 16 && section != 20 && section != 32;
        if (tested && !m_flag) {
            Platform::Log(Platform::LogLevel::Warning, kTag, "section %d ends with a repeated key", section);
            // The trailer is still read after this, but the result is false in any case, since the
            // return value needs m_flag.
            break;
        }
    }
    // The trailer is stored as it is: neither descrambled nor summed.
    uint8_t trailerBytes[4];
    if (!Take(trailerBytes, sizeof trailerBytes)) {
        Platform::Log(Platform::LogLevel::Warning, kTag, "the trailer is missing");
        return false;
    }
    const uint32_t trailer = GPWire::LoadU32(trailerBytes);
    // After a repeated key the sum covers just part of the file, so a mismatch then says nothing
    // and is not logged.
    if (m_flag && trailer != m_sum) {
        Platform::Log(Platform::LogLevel::Warning, kTag, "the byte sum does not match the trailer");
    }
    return m_flag && trailer == m_sum;
}
