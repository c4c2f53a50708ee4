// This program counts its allocations: the readers' tests weigh what outside bytes make them build.
#include "bench/AllocationCounter.h"
