/*
 * Holds mails in one array allocated at construction, where the first m_mailCount records are in
 * use and the rest are spare. AddMail fills the next spare record, RemoveMail closes the gap it
 * leaves, and lookups stop at the count. After Free the array is gone, and the count of 0 keeps
 * lookups away from it.
 */
#include "Game/data/records/GPMailBox.h"

#include <cstring>

GPMailBox::GPMailBox() : m_mails(new GPMail[kCapacity]) {
    Reset();
}

GPMailBox::~GPMailBox() {
    Free();
}

void GPMailBox::Reset() {
    m_newMail = 0;
    m_listByte = 0;
    m_boxValue = 0;
    m_totalMailCount = 0;
    std::memset(m_flags, 0, sizeof(m_flags));
    Clear();
}

void GPMailBox::Free() {
    m_mails.reset();
    m_mailCount = 0;
}

void GPMailBox::Clear() {
    m_mailCount = 0;
    // Reset on a freed box also arrives here: the count is zeroed and no record is touched.
    if (m_mails == nullptr) {
        return;
    }
    for (int i = 0; i < kCapacity; ++i) {
        m_mails[i].Reset();
    }
}

int GPMailBox::AddMail(uint64_t id, const GPUserName* sender, int16_t reason, uint32_t textValue,
                       uint32_t mailValue1, uint32_t mailValue2, int32_t reward0, uint64_t packed1,
                       uint64_t packed2, uint64_t packed3, uint64_t packedOrder, uint64_t packedValues,
                       int32_t reward8) {
    if (m_mails == nullptr || m_mailCount >= kCapacity) {
        return 0;
    }
    // A mail without a sender record stays a reset record, as the box always counted it.
    m_mails[m_mailCount].Set(id, sender, reason, textValue, mailValue1, mailValue2, reward0, packed1, packed2,
                             packed3, packedOrder, packedValues, reward8);
    ++m_mailCount;
    return 1;
}

GPMail* GPMailBox::GetMail(int index) {
    return index >= 0 && index < m_mailCount ? &m_mails[index] : nullptr;
}

const GPMail* GPMailBox::GetMail(int index) const {
    return index >= 0 && index < m_mailCount ? &m_mails[index] : nullptr;
}

GPMail* GPMailBox::FindMail(uint64_t id) {
    for (int i = 0; i < m_mailCount; ++i) {
        if (m_mails[i].GetMailID() == id) {
            return &m_mails[i];
        }
    }
    return nullptr;
}

int GPMailBox::RemoveMail(uint64_t id) {
    // Id 0 is refused even if a held mail carries it.
    if (id < 1 || m_mailCount < 1) {
        return 0;
    }
    int found = -1;
    for (int i = 0; i < m_mailCount; ++i) {
        if (m_mails[i].GetMailID() == id) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        return 0;
    }
    // With 5 mails and found 1, records 1, 2 and 3 take over from 2, 3 and 4; the count drops to 4
    // and record 4 is reset. Pointers obtained earlier may now show a different mail.
    for (int i = found; i + 1 < m_mailCount; ++i) {
        m_mails[i].SetFrom(m_mails[i + 1]);
    }
    --m_mailCount;
    m_mails[m_mailCount].Reset();
    return 1;
}

uint8_t GPMailBox::GetFlag(int index) const {
    return index >= 0 && index < kFlagCount ? m_flags[index] : uint8_t{0};
}

void GPMailBox::SetFlag(int index, uint8_t value) {
    if (index >= 0 && index < kFlagCount) {
        m_flags[index] = value;
    }
}
