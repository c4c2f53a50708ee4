#pragma once

#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>

class GPMoveObject;

// The battle character's reports to the battle logic: small records queued in the packet parser as if the
// server had sent them, so that their handlers run at the next drain. A full buffer pool drops a post.
// Null records post nothing.
void PostLocalPacket460(GPMoveObject* unitA, GPMoveObject* unitB, const Engine::Vector3<float>& positionA,
                        const Engine::Vector3<float>& positionB);
// Kind 1 posts 540, kind 2 posts 550, any other kind nothing.
void PostLocalPacket550(int kind, GPMoveObject* unitA, GPMoveObject* unitB,
                        const Engine::Vector3<float>& positionA, const Engine::Vector3<float>& positionB);
// Hit 1..5 posts 640, 650, 660, 670, 680; with bit 2 of the user's battle option mask 635 carrying the hit.
void PostLocalPacket635(int kind, GPMoveObject* unit, const Engine::Vector3<float>& positionA,
                        const Engine::Vector3<float>& positionB);
void PostLocalPacket480(GPMoveObject* unit);
void PostLocalPacket560(GPMoveObject* unit);
void PostLocalPacket690(GPMoveObject* unit);
void PostLocalPacket740(GPMoveObject* unit);
void PostLocalPacket620(GPMoveObject* unitA, GPMoveObject* unitB, uint8_t value);

// The local user's name (UTF-8); empty before login.
std::string GetMyNickname();
