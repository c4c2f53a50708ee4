#pragma once

#include <pthread.h>

namespace Netkit {

// Number of processors online (at least 1).
int GetProcessorCount();

// Thread-specific values, without destructors. `created` (optional) tells whether the key exists.
pthread_key_t CreateThreadLocalKey(bool* created = nullptr);
void* GetThreadLocalValue(pthread_key_t key);
// True when the platform refuses.
bool SetThreadLocalValue(pthread_key_t key, void* value);

} // namespace Netkit
