#include "engine/ui/UITooltip.h"

namespace Game {

void UITooltip::SetAlignToMinWidth(bool align) {
    m_alignToMinWidth = align;
}

bool UITooltip::GetAlignToMinWidth() const {
    return m_alignToMinWidth;
}

} // namespace Game
