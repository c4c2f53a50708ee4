#include "transport/FastHeapImpl.h"

#include "netkit/Exception.h"
#include "transport/Console.h"
#include "transport/LookasideAllocator.h"

#include <cstdlib>
#include <cstring>

namespace Netkit {

CFastHeap* CFastHeap::New(size_t accelBlockSizeLimit, const CFastHeapSettings& settings) {
    return new CFastHeapImpl(accelBlockSizeLimit, settings);
}

CFastHeapImpl::CFastHeapImpl(size_t accelBlockSizeLimit, const CFastHeapSettings& settings)
    : m_state(0), m_accelBlockSizeLimit(accelBlockSizeLimit), m_buckets(nullptr) {
    if (accelBlockSizeLimit <= 127)
        throw Exception(L"bad AccelBlockSizeLimit value");
    m_firstHeap = CFirstHeapImpl::GetSharedPtr();
    m_settings = settings;
    m_settings.m_pHeap = m_firstHeap->GetHeap();
    m_buckets = static_cast<CLookasideAllocator**>(std::calloc(BucketCount, sizeof(CLookasideAllocator*)));
    if (m_buckets == nullptr)
        throw Exception(L"Cannot allocate FastHeap buckets! FATAL!");
    try {
        for (int i = 0; i < BucketCount; ++i)
            m_buckets[i] = CLookasideAllocator::New(settings);
    } catch (...) {
        for (int i = 0; i < BucketCount; ++i)
            delete m_buckets[i];
        std::free(m_buckets);
        throw;
    }
    m_state = State_Usable;
}

CFastHeapImpl::~CFastHeapImpl() {
    for (int i = 0; i < BucketCount; ++i)
        delete m_buckets[i];
    std::free(m_buckets);
    m_buckets = nullptr;
    m_state = State_Disposed;
}

void CFastHeapImpl::ThrowMallocFailed(const wchar_t* where) {
    throw Exception(L"CRT malloc returned NULL at %ls!", where);
}

uint64_t CFastHeapImpl::RoundUp(size_t size) const {
    uint64_t granule = GetGranule();
    return (static_cast<uint64_t>(size) + granule - 1) / granule * granule;
}

int CFastHeapImpl::BucketOf(uint64_t length) const {
    if (length == 0)
        return -1;
    uint64_t index = (length - 1) / GetGranule();
    return index < static_cast<uint64_t>(BucketCount) ? static_cast<int>(index) : -1;
}

void* CFastHeapImpl::Alloc(size_t size) {
    if (size == 0)
        ThrowInvalidArgument();
    if (m_state != State_Usable) {
        ReportUserMisuse(L"CFastHeapImpl.Alloc() is called after the allocator is already disposed!");
        return nullptr;
    }
    // Lengths near the top of the address space cannot be served and must not wrap when rounded.
    if (size > SIZE_MAX / 2)
        ThrowMallocFailed(L"Alloc");
    uint64_t length = RoundUp(size);
    int bucket = BucketOf(length);
    void* raw = bucket >= 0 ? m_buckets[bucket]->Alloc(length + sizeof(BlockHeader))
                            : m_settings.m_pHeap->Alloc(length + sizeof(BlockHeader));
    if (raw == nullptr)
        ThrowMallocFailed(L"Alloc");
    BlockHeader* header = static_cast<BlockHeader*>(raw);
    header->mBlockLength = length;
    header->mSplitter = SplitterValue;
    return header + 1;
}

void CFastHeapImpl::Free(void* block) {
    if (m_state != State_Usable) {
        ReportUserMisuse(
            L"CFastHeap.Free(): Attempt Free after Heap destruction! Doing Free before WinMain returns "
            L"in highly recommended. Refer the manual for the resolution.");
        return;
    }
    if (block == nullptr || HeaderOf(block)->mSplitter != SplitterValue)
        throw Exception(
            L"Not CFastHeap-allocated block! Refer to DodozIzo help 'DodozIzo Technical Note' for "
            L"more help.");
    BlockHeader* header = HeaderOf(block);
    header->mSplitter = FreedSplitterValue;
    int bucket = BucketOf(header->mBlockLength);
    if (bucket >= 0 && m_buckets[bucket] != nullptr)
        m_buckets[bucket]->Free(header);
    else
        m_settings.m_pHeap->Free(header);
}

void* CFastHeapImpl::Realloc(void* block, size_t size) {
    if (m_state != State_Usable) {
        ReportUserMisuse(L"CFastHeapImpl::Realloc() is called after the allocator is already disposed!");
        return nullptr;
    }
    if (size == 0) {
        Free(block);
        return nullptr;
    }
    if (block == nullptr || HeaderOf(block)->mSplitter != SplitterValue)
        ThrowInvalidArgument();
    if (size > SIZE_MAX / 2)
        ThrowMallocFailed(L"Realloc");

    BlockHeader* oldBlock = HeaderOf(block);
    uint64_t oldLength = oldBlock->mBlockLength;
    uint64_t newLength = RoundUp(size);
    int oldBucket = BucketOf(oldLength);
    int newBucket = BucketOf(newLength);
    if (oldBucket >= 0 && oldBucket == newBucket)
        return block;

    NETKIT_ASSERT_TEXT("FastHeapImpl", oldBlock->mSplitter == SplitterValue,
                       "oldBlock->mSplitter==(SplitterType)SplitterValue");
    BlockHeader* newBlock;
    if (oldBucket < 0 && newBucket < 0) {
        newBlock =
            static_cast<BlockHeader*>(m_settings.m_pHeap->Realloc(oldBlock, newLength + sizeof(BlockHeader)));
        if (newBlock == nullptr)
            ThrowMallocFailed(L"Realloc");
    } else {
        // Room for the whole rounded length, so that the recorded length never overstates the block.
        void* raw = newBucket >= 0 ? m_buckets[newBucket]->Alloc(newLength + sizeof(BlockHeader))
                                   : m_settings.m_pHeap->Alloc(newLength + sizeof(BlockHeader));
        if (raw == nullptr)
            ThrowMallocFailed(L"Realloc");
        newBlock = static_cast<BlockHeader*>(raw);
        uint64_t keep = oldLength < newLength ? oldLength : newLength;
        std::memcpy(newBlock, oldBlock, sizeof(BlockHeader) + keep);
        // A stale pointer to the old block must not pass for a live one.
        oldBlock->mSplitter = FreedSplitterValue;
        if (oldBucket >= 0)
            m_buckets[oldBucket]->Free(oldBlock);
        else
            m_settings.m_pHeap->Free(oldBlock);
    }
    newBlock->mBlockLength = newLength;
    NETKIT_ASSERT_TEXT("FastHeapImpl", newBlock->mSplitter == SplitterValue,
                       "newBlock->mSplitter == (SplitterType)SplitterValue");
    NETKIT_ASSERT("FastHeapImpl", newBlock->mBlockLength > 0);
    return newBlock + 1;
}

int CFastHeapImpl::CheckConsistency() {
    for (int i = 0; i < BucketCount; ++i) {
        int answer = m_buckets[i]->CheckConsistency();
        if (answer != -2)
            return answer;
    }
    return -2;
}

} // namespace Netkit
