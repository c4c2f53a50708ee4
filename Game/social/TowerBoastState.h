#pragma once

#include <cstdint>

namespace Game {

// Whether the tower boast popup is offered after a tower floor clear.
class TowerBoastState {
public:
    void SetShowFlag() { m_show = 1; }
    void ClearShowFlag() { m_show = 0; }
    bool IsShowFlagSet() const { return m_show != 0; }

private:
    uint8_t m_show = 0;
};

} // namespace Game
