#include "Game/social/GCGuildData.h"

GCGuildData& GCGuildData::GetInstance() {
    static GCGuildData data;
    return data;
}

void GCGuildData::ResetInstance() {
    GetInstance() = GCGuildData();
}
