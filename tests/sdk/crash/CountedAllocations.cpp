// This program counts its allocations: the reply tests weigh what a server's bytes make the SDK build.
#include "bench/AllocationCounter.h"
