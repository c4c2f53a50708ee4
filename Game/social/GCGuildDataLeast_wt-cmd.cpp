// The guild records' own reset, which the per-login reset calls.
#include "Game/social/GCGuildData.h"

void GCGuildData::Clear() {
    *this = GCGuildData();
}
