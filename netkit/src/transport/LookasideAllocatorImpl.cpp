#include "transport/LookasideAllocatorImpl.h"

#include "netkit/Exception.h"
#include "transport/Console.h"
#include "transport/KitSystem.h"

namespace Netkit {

namespace {

// Set up once for all lookaside allocators of the process.
struct ProcessState {
    CriticalSection lock;
    std::atomic<bool> initialised{false};
    int processorCount = 1;
    pthread_key_t cpuIndexKey = 0;
    bool m_cpuIndexTlsIndexValid = false;
};

ProcessState& GetProcessState() {
    static ProcessState* state = new ProcessState();
    if (!state->initialised.load(std::memory_order_acquire)) {
        CriticalSectionLock guard(state->lock);
        if (!state->initialised.load(std::memory_order_relaxed)) {
            state->processorCount = GetProcessorCount();
            state->cpuIndexKey = CreateThreadLocalKey(&state->m_cpuIndexTlsIndexValid);
            state->initialised.store(true, std::memory_order_release);
        }
    }
    return *state;
}

class PoolLock {
public:
    PoolLock(CriticalSection& cs, bool shared) : m_cs(shared ? &cs : nullptr) {
        if (m_cs != nullptr)
            m_cs->Lock();
    }
    ~PoolLock() noexcept(false) {
        if (m_cs != nullptr)
            m_cs->Unlock();
    }

private:
    CriticalSection* m_cs;
};

const wchar_t* const NotOurBlockText =
    L"Not a CLookasideAllocator or owner CFastHeap allocated block! Refer to technical notes for more help.";

} // namespace

CLookasideAllocator* CLookasideAllocator::New(const CFastHeapSettings& settings) {
    return new CLookasideAllocatorImpl(settings);
}

CLookasideAllocatorImpl::CLookasideAllocatorImpl(const CFastHeapSettings& settings)
    : m_settings(settings), m_threadCounter(0), m_pools(nullptr), m_poolCount(1) {
    ProcessState& state = GetProcessState();
    if (m_settings.m_pHeap == nullptr) {
        m_firstHeap = CFirstHeapImpl::GetSharedPtr();
        m_settings.m_pHeap = m_firstHeap->GetHeap();
    }
    m_poolCount = m_settings.m_accessMode != 0 ? state.processorCount : 1;
    m_pools = new Pool[static_cast<size_t>(m_poolCount)];
    for (int i = 0; i < m_poolCount; ++i)
        m_pools[i].m_cpuIndex = i;
}

CLookasideAllocatorImpl::~CLookasideAllocatorImpl() {
    for (int i = 0; i < m_poolCount; ++i) {
        Pool& pool = m_pools[i];
        CriticalSectionLock guard(pool.m_cs);
        BlockHeader* header = pool.m_freeList;
        while (header != nullptr && header != EndMark()) {
            BlockHeader* next = header->m_pNext;
            m_settings.m_pHeap->Free(header);
            header = next;
        }
        pool.m_freeList = nullptr;
    }
    delete[] m_pools;
}

int CLookasideAllocatorImpl::GetCurrentCpuIndex() {
    if (m_settings.m_accessMode == 0)
        return 0;
    ProcessState& state = GetProcessState();
    if (!state.m_cpuIndexTlsIndexValid)
        throw Exception(L"m_cpuIndexTlsIndexValid is false!");
    uintptr_t value = reinterpret_cast<uintptr_t>(GetThreadLocalValue(state.cpuIndexKey));
    if (value > 0)
        return static_cast<int>((value - 1) % static_cast<uintptr_t>(m_poolCount));
    // Bind the thread once, round robin; it keeps the index for every allocator of the process.
    uint32_t counter = m_threadCounter.fetch_add(1) + 1;
    int index = static_cast<int>(counter % static_cast<uint32_t>(m_poolCount));
    SetThreadLocalValue(state.cpuIndexKey, reinterpret_cast<void*>(static_cast<uintptr_t>(index) + 1));
    return index;
}

void* CLookasideAllocatorImpl::Alloc(size_t size) {
    Pool& pool = m_pools[GetCurrentCpuIndex()];
    PoolLock guard(pool.m_cs, m_settings.m_accessMode != 0);
    if (size == 0)
        return nullptr;
    if (pool.m_blockSize == 0)
        pool.m_blockSize = size;
    else if (pool.m_blockSize != size)
        ThrowInvalidArgument();
    BlockHeader* header = pool.m_freeList;
    if (header != nullptr) {
        pool.m_freeList = header->m_pNext == EndMark() ? nullptr : header->m_pNext;
        header->m_pNext = nullptr;
        header->m_cpuIndex = pool.m_cpuIndex;
        return header + 1;
    }
    if (size > SIZE_MAX - sizeof(BlockHeader))
        return nullptr;
    header = static_cast<BlockHeader*>(m_settings.m_pHeap->Alloc(size + sizeof(BlockHeader)));
    if (header == nullptr)
        return nullptr;
    header->m_magic = MagicValue;
    header->m_pNext = nullptr;
    header->m_blockSize = size;
    header->m_cpuIndex = pool.m_cpuIndex;
    return header + 1;
}

void CLookasideAllocatorImpl::Free(void* block) {
    if (block == nullptr) {
        ReportUserMisuse(NotOurBlockText);
        return;
    }
    BlockHeader* header = HeaderOf(block);
    if (header->m_magic != MagicValue || header->m_cpuIndex < 0 || header->m_cpuIndex >= m_poolCount) {
        ReportUserMisuse(NotOurBlockText);
        return;
    }
    Pool& pool = m_pools[header->m_cpuIndex];
    PoolLock guard(pool.m_cs, m_settings.m_accessMode != 0);
    if (header->m_blockSize != pool.m_blockSize || header->m_pNext != nullptr) {
        ReportUserMisuse(NotOurBlockText);
        return;
    }
    header->m_pNext = pool.m_freeList != nullptr ? pool.m_freeList : EndMark();
    pool.m_freeList = header;
}

int CLookasideAllocatorImpl::CheckConsistency() {
    return m_settings.m_pHeap->CheckConsistency();
}

} // namespace Netkit
