// The replaced global operator new of the benchmark programs that count their allocations.
#include "bench/AllocationCounter.h"
