#include "Game/session/ClientStateHelpers.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/session/GCClientManager.h"

#include <cstring>

namespace {

constexpr uint32_t kOptionSkillHitReport = 4;

// A little-endian record with the packet header {u16 size, u16 id, u16 sequence 0}.
class LocalRecord {
public:
    LocalRecord(uint16_t id, uint16_t size) : m_size(size) {
        std::memset(m_bytes, 0, sizeof m_bytes);
        Put(0, size, 2);
        Put(2, id, 2);
    }
    LocalRecord& Put(int offset, uint64_t value, int width) {
        for (int i = 0; i < width; ++i) {
            m_bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
        }
        return *this;
    }
    LocalRecord& Unit(int offset, const GPMoveObject* unit) {
        Put(offset, unit->GetType(), 4);
        return Put(offset + 4, unit->GetUID(), 8);
    }
    void Post() { GCPacketParser::GetInstance().PushPacket(m_bytes, m_size); }

private:
    uint8_t m_bytes[32];
    int m_size;
};

void PostUnitOnly(uint16_t id, GPMoveObject* unit) {
    if (unit != nullptr) {
        LocalRecord(id, 18).Unit(6, unit).Post();
    }
}

void PostPair(uint16_t id, GPMoveObject* a, GPMoveObject* b) {
    if (a != nullptr && b != nullptr) {
        LocalRecord(id, 30).Unit(6, a).Unit(18, b).Post();
    }
}

} // namespace

void PostLocalPacket460(GPMoveObject* unitA, GPMoveObject* unitB, const Engine::Vector3<float>&,
                        const Engine::Vector3<float>&) {
    PostPair(460, unitA, unitB);
}

void PostLocalPacket550(int kind, GPMoveObject* unitA, GPMoveObject* unitB, const Engine::Vector3<float>&,
                        const Engine::Vector3<float>&) {
    if (kind == 1 || kind == 2) {
        PostPair(kind == 2 ? 550 : 540, unitA, unitB);
    }
}

void PostLocalPacket635(int kind, GPMoveObject* unit, const Engine::Vector3<float>&,
                        const Engine::Vector3<float>&) {
    if (unit == nullptr) {
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user != nullptr && (user->GetSkillLogicFlags() & kOptionSkillHitReport) != 0) {
        LocalRecord(635, 22).Unit(6, unit).Put(18, static_cast<uint32_t>(kind), 4).Post();
        return;
    }
    if (kind >= 1 && kind <= 5) {
        LocalRecord(static_cast<uint16_t>(630 + 10 * kind), 30).Unit(6, unit).Post();
    }
}

void PostLocalPacket480(GPMoveObject* unit) {
    PostUnitOnly(480, unit);
}

void PostLocalPacket560(GPMoveObject* unit) {
    PostUnitOnly(560, unit);
}

void PostLocalPacket690(GPMoveObject* unit) {
    PostUnitOnly(690, unit);
}

void PostLocalPacket740(GPMoveObject* unit) {
    PostUnitOnly(740, unit);
}

void PostLocalPacket620(GPMoveObject* unitA, GPMoveObject* unitB, uint8_t value) {
    if (unitA != nullptr && unitB != nullptr) {
        LocalRecord(620, 31).Unit(6, unitA).Unit(18, unitB).Put(30, value, 1).Post();
    }
}

std::string GetMyNickname() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? std::string(user->GetName()) : std::string();
}
