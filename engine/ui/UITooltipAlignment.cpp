/*
 * Holds the setter for the one-time alignment switch that ShowTooltip reads.
 */
#include "engine/ui/UITooltip.h"

namespace Game {

void UITooltip::SetAlignToMinWidth(bool align) {
    m_alignToMinWidth = align;
}

} // namespace Game
