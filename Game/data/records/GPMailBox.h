#pragma once

#include <cstdint>
#include <memory>

#include "Game/data/records/GPMail.h"

// The present box: up to 50 mails held in arrival order, refilled from the mail answers, with the marks
// and counts the mail screens read.
class GPMailBox {
public:
    static constexpr int kCapacity = 50;
    static constexpr int kFlagCount = 6;

    GPMailBox();
    ~GPMailBox();
    GPMailBox(const GPMailBox&) = delete;
    GPMailBox& operator=(const GPMailBox&) = delete;

    // Marks, box value, counts and flags 0; every mail reset.
    void Reset();
    // Deletes the mails; the box then holds and takes nothing.
    void Free();
    // Count 0 and every mail reset; marks, total and flags stay.
    void Clear();

    // The arguments of GPMail::Set; 0 when the box is full.
    int AddMail(uint64_t id, const GPUserName* sender, int16_t reason, uint32_t textValue,
                uint32_t mailValue1, uint32_t mailValue2, int32_t reward0, uint64_t packed1, uint64_t packed2,
                uint64_t packed3, uint64_t packedOrder, uint64_t packedValues, int32_t reward8);
    int GetMailCount() const { return m_mailCount; }
    // Mail 0 .. count - 1, else null.
    GPMail* GetMail(int index);
    const GPMail* GetMail(int index) const;
    // The first held mail of the id, null when none.
    GPMail* FindMail(uint64_t id);
    // Removes the first mail of the id, moving the later ones down: 1, or 0 when none was removed.
    int RemoveMail(uint64_t id);

    uint32_t GetTotalMailCount() const { return m_totalMailCount; }
    void SetTotalMailCount(uint32_t count) { m_totalMailCount = count; }
    uint8_t HasNewMail() const { return m_newMail; }
    void SetNewMail(uint8_t mark) { m_newMail = mark; }
    uint8_t GetListByte() const { return m_listByte; }
    void SetListByte(uint8_t value) { m_listByte = value; }
    uint32_t GetBoxValue() const { return m_boxValue; }
    // The saved sort mode of the present box (the local user's mail orderings store it).
    void SetBoxValue(uint32_t value) { m_boxValue = value; }
    // Category flag 0..5; 0 or nothing outside.
    uint8_t GetFlag(int index) const;
    void SetFlag(int index, uint8_t value);

private:
    uint8_t m_newMail = 0;
    uint8_t m_listByte = 0;
    uint32_t m_boxValue = 0;
    int32_t m_mailCount = 0;
    std::unique_ptr<GPMail[]> m_mails;
    uint32_t m_totalMailCount = 0;
    uint8_t m_flags[kFlagCount] = {};
};
