#include "sdk/messenger_a/PeltaApi/PeltaPasteboardMgr.h"

#include "sdk/messenger_a/PeltaApi/PeltaPasteboard.h"

PeltaPasteboardMgr::PeltaPasteboardMgr() {
    m_boards.reserve(2);
}

PeltaPasteboardMgr& PeltaPasteboardMgr::instance() {
    static PeltaPasteboardMgr mgr;
    return mgr;
}

void PeltaPasteboardMgr::ResetInstance() {
    instance().m_boards.clear();
}

namespace {

template <class Board>
Board* PeltaBoardByName(std::vector<std::unique_ptr<PeltaPasteboard>>& boards, const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    for (const auto& board : boards) {
        if (board->name() == name) {
            return dynamic_cast<Board*>(board.get());
        }
    }
    boards.push_back(std::make_unique<Board>(name));
    return static_cast<Board*>(boards.back().get());
}

} // namespace

PeltaObjectPasteboard* PeltaPasteboardMgr::getObjectPasteboardByName(const std::string& name) {
    return PeltaBoardByName<PeltaObjectPasteboard>(m_boards, name);
}

PeltaArrayPasteboard* PeltaPasteboardMgr::getArrayPasteboardByName(const std::string& name) {
    return PeltaBoardByName<PeltaArrayPasteboard>(m_boards, name);
}
