#include "transport/KitSystem.h"

#include <unistd.h>

namespace Netkit {

int GetProcessorCount() {
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count < 1 ? 1 : static_cast<int>(count);
}

pthread_key_t CreateThreadLocalKey(bool* created) {
    pthread_key_t key = 0;
    bool ok = pthread_key_create(&key, nullptr) == 0;
    if (created != nullptr)
        *created = ok;
    return key;
}

void* GetThreadLocalValue(pthread_key_t key) {
    return pthread_getspecific(key);
}

bool SetThreadLocalValue(pthread_key_t key, void* value) {
    return pthread_setspecific(key, value) != 0;
}

} // namespace Netkit
