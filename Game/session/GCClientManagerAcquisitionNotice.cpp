/*
 * Keeps the acquisition notice mark in m_battleResultReserved, which both methods share.
 */
#include "Game/session/GCClientManager.h"

bool GCClientManager::IsAcquisitionNoticeSent() const {
    return m_battleResultReserved;
}

void GCClientManager::SetAcquisitionNoticeSent(bool sent) {
    m_battleResultReserved = sent;
}
