#include "sdk/platform/WebView/LVActionSheet.h"

#include "platform/foundation/MainQueue.h"
#include "sdk/platform/WebView/LVActionSheetCell.h"

#include <cmath>

namespace {

constexpr double kSheetFooterHeight = 60.0;
constexpr double kSheetPageControlHeight = 20.0;
constexpr double kSheetCellGap = 35.0;
constexpr double kSheetPageWidth = 320.0;
constexpr double kSheetExtraStep = 30.0;
constexpr double kSheetSlideSeconds = 0.2;
constexpr double kSheetBackdropSeconds = 0.1;

struct SheetScreen {
    double width = 320;
    double height = 480;
    int orientation = 1;
};

SheetScreen& SheetScreenState() {
    static SheetScreen screen;
    return screen;
}

// The application window's hold on the sheets it shows.
std::vector<std::shared_ptr<LVActionSheet>>& SheetWindow() {
    static std::vector<std::shared_ptr<LVActionSheet>> sheets;
    return sheets;
}

// Takes the sheet out of the window; returns the window's hold so the caller decides when it ends.
std::shared_ptr<LVActionSheet> SheetLeaveWindow(LVActionSheet* sheet) {
    std::vector<std::shared_ptr<LVActionSheet>>& sheets = SheetWindow();
    for (auto it = sheets.begin(); it != sheets.end(); ++it) {
        if (it->get() == sheet) {
            std::shared_ptr<LVActionSheet> hold = std::move(*it);
            sheets.erase(it);
            return hold;
        }
    }
    return nullptr;
}

bool SheetPortrait(int orientation) {
    return orientation == 1 || orientation == 2;
}

} // namespace

void LVActionSheet::SetScreen(double width, double height, int orientation) {
    SheetScreenState() = SheetScreen{width, height, orientation};
}

void LVActionSheet::ResetScreen() {
    SheetScreenState() = SheetScreen{};
    std::vector<std::shared_ptr<LVActionSheet>> sheets = std::move(SheetWindow());
    SheetWindow().clear();
}

std::shared_ptr<LVActionSheet> LVActionSheet::initwithIconSheetDelegate(LVActionSheetDelegate* delegate,
                                                                        int itemCount) {
    std::shared_ptr<LVActionSheet> sheet(new LVActionSheet());
    sheet->m_delegate = delegate;
    sheet->m_orientation = SheetScreenState().orientation;
    const double gridHeight = itemCount < 4 ? 105 : (itemCount < 7 ? 210 : 315);
    sheet->m_grid = Frame{0, 10, kSheetPageWidth, gridHeight};
    sheet->m_footer = Frame{0, gridHeight, kSheetPageWidth, kSheetFooterHeight};
    if (itemCount >= 10) {
        sheet->m_footer.height += kSheetPageControlHeight;
        sheet->m_hasPageControl = true;
    }
    sheet->m_items.reserve(itemCount > 0 ? static_cast<size_t>(itemCount) : 0);
    return sheet;
}

void LVActionSheet::showInView() {
    setFrames();
    reloadData();
    m_onScreen = true;
    SheetWindow().push_back(shared_from_this());
    if (m_delegate != nullptr) {
        m_delegate->sheetBeginPop();
    }
    std::weak_ptr<LVActionSheet> weak = weak_from_this();
    m_pending = Platform::MainQueue::GetInstance().PostAfter(kSheetSlideSeconds, [weak] {
        auto sheet = weak.lock();
        if (!sheet || sheet->m_hiding) {
            return;
        }
        sheet->m_frame.y = 0;
        sheet->m_pending = Platform::MainQueue::GetInstance().PostAfter(kSheetBackdropSeconds, [weak] {
            if (auto again = weak.lock(); again && !again->m_hiding) {
                again->m_backdropAlpha = 0.5;
            }
        });
    });
}

void LVActionSheet::setFrames() {
    const SheetScreen& screen = SheetScreenState();
    m_frame = Frame{0, screen.height, screen.width, screen.height};
}

unsigned LVActionSheet::colCount() const {
    if (m_delegate == nullptr) {
        return 1;
    }
    const int count = m_delegate->numberOfItemsInActionSheet();
    const LVActionSheetDelegate::Size size = m_delegate->cellSize();
    if (count < 1 || size.width <= 0) {
        return 1;
    }
    const double columns = std::floor(m_frame.width / (size.width + kSheetCellGap));
    return columns > 0 ? static_cast<unsigned>(columns) : 0;
}

unsigned LVActionSheet::maxRowCount() const {
    return SheetPortrait(SheetScreenState().orientation) ? 3 : 2;
}

void LVActionSheet::reloadData() {
    m_items.clear();
    if (m_delegate == nullptr) {
        return;
    }
    const int n = m_delegate->numberOfItemsInActionSheet();
    if (n < 1) {
        return;
    }
    const LVActionSheetDelegate::Size size = m_delegate->cellSize();
    int cols = static_cast<int>(colCount());
    if (cols == 0) {
        cols = 1;
    }
    const int maxRows = static_cast<int>(maxRowCount());
    int rows = (n + cols - 1) / cols;
    const int pages = (n + maxRows * cols - 1) / (maxRows * cols);
    rows = rows < maxRows ? rows : maxRows;
    const double extra = n < cols ? kSheetExtraStep : 0;
    float g = static_cast<float>((size.height + kSheetCellGap) * rows);
    if (std::isnan(g)) {
        g = 105;
    }
    const double gridHeight = g;
    m_grid = Frame{0, m_frame.height - gridHeight - m_footer.height, m_frame.width, gridHeight};
    m_footer.y = m_grid.y + m_grid.height;
    m_footer.width = m_grid.width;
    m_contentWidth = pages * m_grid.width;
    m_pages = pages;
    m_currentPage = 0;
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<LVActionSheetCell> cell = m_delegate->cellForActionAtIndex(i);
        if (!cell) {
            continue;
        }
        cell->width = size.width;
        cell->height = size.height;
        const int p = i / (maxRows * cols);
        const int r = i - p * maxRows * cols;
        const int row = r / cols;
        const int col = r - row * cols;
        cell->centerX = (2 * col + 1) * m_grid.width / (2 * cols) + extra * col + p * m_grid.width;
        cell->centerY = (2 * row + 1) * gridHeight / (2 * rows);
        m_items.push_back(cell);
    }
}

void LVActionSheet::hideWithSelectedIndex(int index) {
    if (!m_onScreen || m_hiding) {
        return;
    }
    m_hiding = true;
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    if (m_pending != 0) {
        queue.CancelDelayed(m_pending);
    }
    std::weak_ptr<LVActionSheet> weak = weak_from_this();
    m_pending = queue.PostAfter(kSheetSlideSeconds, [weak, index] {
        auto sheet = weak.lock();
        if (!sheet) {
            return;
        }
        sheet->m_grid.y = sheet->m_frame.height;
        sheet->m_footer.y = sheet->m_grid.y + sheet->m_grid.height;
        sheet->m_backdropAlpha = 0;
        sheet->m_onScreen = false;
        sheet->m_pending = 0;
        LVActionSheetDelegate* delegate = sheet->m_delegate;
        std::shared_ptr<LVActionSheet> hold = SheetLeaveWindow(sheet.get());
        if (delegate != nullptr) {
            delegate->DidTapOnItemAtIndex(index);
            delegate->sheetDidDismiss();
        }
    });
}

void LVActionSheet::deviceOrientationChanged(int orientation) {
    const int before = m_orientation;
    m_orientation = orientation;
    if (before != orientation) {
        dismiss();
    }
}

void LVActionSheet::changePage(int page) {
    m_currentPage = page;
    m_contentOffsetX = page * kSheetPageWidth;
}

void LVActionSheet::scrollViewDidScroll(double offsetX) {
    m_contentOffsetX = offsetX;
    m_currentPage = static_cast<int>(offsetX / kSheetPageWidth);
}

void LVActionSheet::removeFromSuperview() {
    if (m_pending != 0) {
        Platform::MainQueue::GetInstance().CancelDelayed(m_pending);
        m_pending = 0;
    }
    m_onScreen = false;
    m_hiding = true;
    // Released last: this may be the last hold on the sheet.
    std::shared_ptr<LVActionSheet> hold = SheetLeaveWindow(this);
}
