#pragma once

namespace Engine {

// Called when an empty reference (or one whose object was destroyed) is dereferenced. Logs the occurrence
// once, then stalls the calling thread for the configured wait (4 seconds by default, in 40 equal sleeps)
// so that the fault is noticed during play; the access then yields no object. `where` names the
// operation and `caller` is a return address inside the caller, both optional.
void OnNullPointerAccess(const char* where = nullptr, const void* caller = nullptr);

// Called when a reference is constructed from a null raw pointer; logs and waits like the access hook.
void OnNullPointerConstruct(const char* where = nullptr, const void* caller = nullptr);

// The stall of both hooks, in seconds (default 4). Tests shorten it; a value of 0 or less disables it.
constexpr double kDefaultNullPointerWaitSeconds = 4.0;
void SetNullPointerWaitSeconds(double seconds);
double GetNullPointerWaitSeconds();

} // namespace Engine
