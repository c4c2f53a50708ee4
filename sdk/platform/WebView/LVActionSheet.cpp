/*
 * Lays out share items in a paged grid above a cancel footer, slides the sheet in over a darkening
 * backdrop and reports the choice to a delegate. Positions live in the sheet's own fields:
 * SyncViews writes them to the views, and PullFrames reads back what the views have become before
 * a later change. The factory builds the views, then showInView computes frames, loads the cells
 * and starts the animation. While shown, a sheet is kept alive by a static list, and hiding or
 * removal takes it out again.
 */
#include "sdk/platform/WebView/LVActionSheet.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/platform/CustomizeView.h"
#include "sdk/platform/ResourceUtils.h"
#include "sdk/platform/WebView/LVActionSheetCell.h"

#include <cmath>

namespace {

constexpr double kSheetFooterHeight = 60.0;
constexpr double kSheetPageControlHeight = 20.0;
// Added to the cell's width when columns are counted and to its height when the grid's height is
// computed.
constexpr double kSheetCellGap = 35.0;
constexpr double kSheetPageWidth = 320.0;
constexpr double kSheetExtraStep = 30.0;
constexpr double kSheetSlideSeconds = 0.2;
constexpr double kSheetBackdropSeconds = 0.1;
constexpr double kSheetCancelHeight = 45.0;
constexpr double kSheetCancelInset = 10.0;
constexpr const char* kSheetCancelTitle = "取  消";

struct SheetScreen {
    double width = 0;
    double height = 0;
    int orientation = 1;
};

// The main screen's bounds as the interface is turned now, and the status bar's orientation.
SheetScreen SheetScreenState() {
    const Platform::UIApplication& application = Platform::UIApplication::GetInstance();
    const Platform::CGRect bounds = application.GetScreenBounds();
    return {bounds.size.width, bounds.size.height, static_cast<int>(application.GetStatusBarOrientation())};
}

// The application window's hold on the sheets it shows.
std::vector<std::shared_ptr<LVActionSheet>>& SheetWindow() {
    // Strong holds, so a shown sheet stays alive even if the code that opened it keeps no pointer.
    static std::vector<std::shared_ptr<LVActionSheet>> sheets;
    return sheets;
}

// Takes the sheet out of the window; returns the window's hold so the caller decides when it ends.
std::shared_ptr<LVActionSheet> SheetLeaveWindow(LVActionSheet* sheet) {
    std::vector<std::shared_ptr<LVActionSheet>>& sheets = SheetWindow();
    for (auto it = sheets.begin(); it != sheets.end(); ++it) {
        if (it->get() == sheet) {
            // Moved out before the erase, because the list's entry may be the last hold and
            // erasing it would destroy the sheet while the caller still works with it.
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

void LVActionSheet::ResetWindow() {
    // The sheets are destroyed when this local goes, after the shared list has been emptied, so
    // their destructors do not run while the list is being changed.
    std::vector<std::shared_ptr<LVActionSheet>> sheets = std::move(SheetWindow());
    SheetWindow().clear();
}

LVActionSheet::LVActionSheet(const Platform::CGRect& frame) : ZKRotationView(frame) {
    setAutoresizingMask(kFlexibleLeftMargin | kFlexibleWidth | kFlexibleRightMargin | kFlexibleHeight |
                        kFlexibleBottomMargin);
}

LVActionSheet::~LVActionSheet() {
    // The scroll view has this sheet as a raw pointer and is itself shared, so it has to forget
    // the sheet in case it lives longer.
    if (m_scrollView) {
        m_scrollView->setDelegate(nullptr);
    }
    // The dots can outlive the sheet in a window's view tree.
    if (m_pageControl) {
        m_pageControl->setValueChangedAction(nullptr);
    }
}

// Needs a sheet already owned by a shared_ptr. That is why the views are built by the factory
// after make_shared and not in the constructor.
std::weak_ptr<LVActionSheet> LVActionSheet::WeakSelf() {
    return std::static_pointer_cast<LVActionSheet>(shared_from_this());
}

// The delegate is kept as a raw pointer and must outlive its use by the sheet.
std::shared_ptr<LVActionSheet> LVActionSheet::initwithIconSheetDelegate(LVActionSheetDelegate* delegate,
                                                                        int itemCount) {
    auto sheet = std::make_shared<LVActionSheet>(Platform::CGRect());
    sheet->m_delegate = delegate;
    // One row of 105 points for up to 3 items, two for up to 6, else three: 5 items give 210.
    // These are starting sizes, which reloadData replaces once there are items.
    const double gridHeight = itemCount < 4 ? 105 : (itemCount < 7 ? 210 : 315);
    sheet->m_grid = Frame{0, 10, kSheetPageWidth, gridHeight};
    sheet->m_footer = Frame{0, gridHeight, kSheetPageWidth, kSheetFooterHeight};
    // Has to be decided before BuildViews, which makes the dots only if the flag is set. With 12
    // items the footer grows from 60 to 80 points.
    if (itemCount >= 10) {
        sheet->m_footer.height += kSheetPageControlHeight;
        sheet->m_hasPageControl = true;
    }
    sheet->m_items.reserve(itemCount > 0 ? static_cast<size_t>(itemCount) : 0);
    sheet->BuildViews();
    return sheet;
}

void LVActionSheet::BuildViews() {
    using namespace Platform;
    std::weak_ptr<LVActionSheet> weak = WeakSelf();
    // Holds the sheet weakly: the sheet owns the buttons that keep this action, and a strong hold
    // would form a cycle that never frees it.
    const auto dismissSheet = [weak](UIButton&) {
        if (auto sheet = weak.lock()) {
            sheet->dismiss();
        }
    };
    const UIColor strip = UIColor::Black().WithAlpha(0.8);
    m_scrollView = std::make_shared<UIScrollView>();
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setBackgroundColor(strip);
    m_scrollView->setDelegate(this);
    addSubview(m_scrollView);
    m_footerView = std::make_shared<UIView>();
    m_footerView->setBackgroundColor(strip);
    m_footerView->setAutoresizingMask(kFlexibleWidth);
    addSubview(m_footerView);
    if (m_hasPageControl) {
        m_pageControl = std::make_shared<UIPageControl>();
        // Uses the bare `this`, which is why the destructor clears this action.
        m_pageControl->setValueChangedAction(
            [this](UIPageControl& control) { changePage(static_cast<int>(control.currentPage())); });
        m_footerView->addSubview(m_pageControl);
    }
    m_cancelButton = std::make_shared<UIButton>();
    m_cancelButton->setTitle(kSheetCancelTitle);
    m_cancelButton->setTitleColor(UIColor::White());
    const std::string folder = ResourceUtils::webResourcePath() + "/";
    m_cancelButton->setBackgroundImage(CustomizeView::ImageAtPath(folder + "btn_cancel.png"));
    m_cancelButton->setBackgroundImage(CustomizeView::ImageAtPath(folder + "btn_cancel_hover.png"),
                                       Platform::UIControlState::kHighlighted);
    m_cancelButton->setBackgroundImageCaps(5, 0);
    m_cancelButton->setAction(dismissSheet);
    m_cancelButton->setAutoresizingMask(kFlexibleWidth);
    m_footerView->addSubview(m_cancelButton);
    // The backdrop lies on top of the grid and the footer until the sheet is in; a touch on it cancels.
    m_darkScreen = std::make_shared<UIButton>();
    m_darkScreen->setBackgroundColor(UIColor::Black());
    m_darkScreen->setAlpha(0.0);
    m_darkScreen->setAction(dismissSheet);
    m_darkScreen->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    addSubview(m_darkScreen);
}

// Writes every position field to its view, so a field that is out of date undoes what the view has
// become. Code that runs after the sheet is shown calls PullFrames first.
void LVActionSheet::SyncViews() {
    using Platform::CGRect;
    setFrame(CGRect(m_frame.x, m_frame.y, m_frame.width, m_frame.height));
    m_darkScreen->setFrame(CGRect(0, 0, m_frame.width, m_frame.height));
    m_darkScreen->setAlpha(m_backdropAlpha);
    m_scrollView->setFrame(CGRect(m_grid.x, m_grid.y, m_grid.width, m_grid.height));
    m_scrollView->setContentSize({m_contentWidth, m_grid.height});
    m_scrollView->setContentOffset({m_contentOffsetX, 0});
    m_footerView->setFrame(CGRect(m_footer.x, m_footer.y, m_footer.width, m_footer.height));
    // Without dots the cancel button starts at the footer's top, with them 20 points lower. In a
    // footer 320 points wide it is 300 wide.
    double top = 0;
    if (m_pageControl) {
        m_pageControl->setFrame(CGRect(0, 0, m_footer.width, kSheetPageControlHeight));
        m_pageControl->setNumberOfPages(m_pages);
        m_pageControl->setCurrentPage(m_currentPage);
        top = kSheetPageControlHeight;
    }
    m_cancelButton->setFrame(
        CGRect(kSheetCancelInset, top, m_footer.width - 2 * kSheetCancelInset, kSheetCancelHeight));
}

// Resizing by the window can change the frames behind the fields' back. The scroll offset and the
// backdrop's alpha are not read here.
void LVActionSheet::PullFrames() {
    const auto from = [](const Platform::CGRect& rect) {
        return Frame{rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
    };
    m_frame = from(frame());
    m_grid = from(m_scrollView->frame());
    m_footer = from(m_footerView->frame());
}

void LVActionSheet::showInView() {
    // Must come before reloadData, which derives the columns and the grid's place from the sheet's
    // width and height.
    setFrames();
    reloadData();
    if (Platform::ScreenFacts::GetInstance().GetSystemVersionNumber() < 8.0) {
        transformToCurrentOrientation();
    }
    m_onScreen = true;
    SheetWindow().push_back(std::static_pointer_cast<LVActionSheet>(shared_from_this()));
    // Needed for a sheet without items too, since reloadData then returns before it writes any
    // frame.
    SyncViews();
    if (auto window = Platform::UIApplication::GetInstance().GetDelegateWindow()) {
        window->addSubview(shared_from_this());
    }
    if (m_delegate != nullptr) {
        m_delegate->sheetBeginPop();
    }
    std::weak_ptr<LVActionSheet> weak = WeakSelf();
    Platform::UIView::Animate(
        kSheetSlideSeconds, 0.0, 0,
        [this] {
            m_frame.x = 0;
            m_frame.y = 0;
            SyncViews();
        },
        [weak](bool) {
            auto sheet = weak.lock();
            // A sheet that was dismissed or removed during the slide must not darken its backdrop
            // afterwards.
            if (!sheet || sheet->m_hiding) {
                return;
            }
            // In: the grid and the footer come in front of the backdrop, which then darkens.
            sheet->bringSubviewToFront(sheet->m_scrollView.get());
            sheet->bringSubviewToFront(sheet->m_footerView.get());
            Platform::UIView::Animate(kSheetBackdropSeconds, 0.0, 0, [weak] {
                if (auto again = weak.lock()) {
                    again->PullFrames();
                    again->m_backdropAlpha = 0.5;
                    again->SyncViews();
                }
            });
        });
}

void LVActionSheet::setFrames() {
    const SheetScreen screen = SheetScreenState();
    if (Platform::ScreenFacts::GetInstance().GetSystemVersionNumber() >= 8.0) {
        // Starts one full height below the screen: on 375 by 667 at y = 667, from where the slide
        // brings it to 0.
        m_frame = Frame{0, screen.height, screen.width, screen.height};
        return;
    }
    // Before 8.0 the screen keeps its upright size and the sheet turns: it lies next to the side that is
    // down for the user.
    const bool portrait = SheetPortrait(screen.orientation);
    const double width = portrait ? screen.width : screen.height;
    const double height = portrait ? screen.height : screen.width;
    switch (screen.orientation) {
    case 1:
        m_frame = Frame{0, screen.height, width, height};
        break;
    case 2:
        m_frame = Frame{0, -screen.height, width, height};
        break;
    case 4:
        // On an upright screen of 320 by 480 the sheet is 480 by 320 with x = 480 - 240 = 240 and
        // y = 240 - 160 = 80. Its centre is (480, 240), so after a quarter turn it covers x from
        // 320 to 640, just beyond the right edge. The default case mirrors this on the left.
        m_frame = Frame{1.5 * screen.width - width / 2.0, 0.5 * screen.height - height / 2.0, width, height};
        break;
    default:
        m_frame = Frame{-0.5 * screen.width - width / 2.0, 0.5 * screen.height - height / 2.0, width, height};
        break;
    }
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
    // A sheet 320 wide with cells of 70 gives 320 / 105 = 3.04, so 3 columns. A cell too wide for
    // the sheet gives 0, which reloadData raises to 1.
    const double columns = std::floor(m_frame.width / (size.width + kSheetCellGap));
    return columns > 0 ? static_cast<unsigned>(columns) : 0;
}

// Read from the current orientation on each call; whatever is not upright, including an unknown
// value, gets 2 rows.
unsigned LVActionSheet::maxRowCount() const {
    return SheetPortrait(SheetScreenState().orientation) ? 3 : 2;
}

void LVActionSheet::reloadData() {
    // The old cells leave the scroll view before the list is dropped, so that a reload does not
    // stack new cells on them.
    for (const std::shared_ptr<LVActionSheetCell>& cell : m_items) {
        cell->removeFromSuperview();
    }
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
    // Both divisions round up. 11 items in 3 columns and at most 3 rows need 4 rows, cut to 3, and
    // (11 + 8) / 9 = 2 pages.
    int rows = (n + cols - 1) / cols;
    const int pages = (n + maxRows * cols - 1) / (maxRows * cols);
    rows = rows < maxRows ? rows : maxRows;
    // A row that is not full gets 30 more points per column: with 2 items, 3 columns and a width
    // of 320 the centres lie at 53.3 and 160 + 30 = 190.
    const double extra = n < cols ? kSheetExtraStep : 0;
    float g = static_cast<float>((size.height + kSheetCellGap) * rows);
    if (std::isnan(g)) {
        g = 105;
    }
    const double gridHeight = g;
    // Placed from the bottom up: with a sheet 568 high, a grid of 315 and a footer of 80, the grid
    // starts at 173 and the footer at 488.
    m_grid = Frame{0, m_frame.height - gridHeight - m_footer.height, m_frame.width, gridHeight};
    m_footer.y = m_grid.y + m_grid.height;
    m_footer.width = m_grid.width;
    m_contentWidth = pages * m_grid.width;
    m_pages = pages;
    m_currentPage = 0;
    SyncViews();
    std::weak_ptr<LVActionSheet> weak = WeakSelf();
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<LVActionSheetCell> cell = m_delegate->cellForActionAtIndex(i);
        // A missing cell leaves its place empty, since the others are placed by `i` and not by how
        // many were added.
        if (!cell) {
            continue;
        }
        // Index 10 in pages of 3 by 3 is on page 1 with r = 1, so row 0 and column 1. With a width
        // of 320 and a height of 315 its centre is x = 160 + 320 = 480 and y = 52.5.
        const int p = i / (maxRows * cols);
        const int r = i - p * maxRows * cols;
        const int row = r / cols;
        const int col = r - row * cols;
        const Platform::CGRect frame = cell->frame();
        // The size is set before the centre, because changing it afterwards from the same origin
        // would move the cell off its place.
        cell->setFrame({frame.GetMinX(), frame.GetMinY(), size.width, size.height});
        cell->setCenter({(2 * col + 1) * m_grid.width / (2 * cols) + extra * col + p * m_grid.width,
                         (2 * row + 1) * gridHeight / (2 * rows)});
        cell->addGestureRecognizer(std::make_shared<Platform::UITapGestureRecognizer>(
            1, [weak](Platform::UITapGestureRecognizer& tap) {
                if (auto sheet = weak.lock()) {
                    sheet->actionForItem(tap);
                }
            }));
        m_scrollView->addSubview(cell);
        m_items.push_back(cell);
    }
}

// Reports the cell's own `index`, not its place in the grid, so the delegate has to fill it in. A
// tap on another kind of view is ignored.
void LVActionSheet::actionForItem(Platform::UITapGestureRecognizer& tap) {
    const auto* cell = dynamic_cast<const LVActionSheetCell*>(tap.view());
    if (cell != nullptr) {
        hideWithSelectedIndex(cell->index);
    }
}

void LVActionSheet::hideWithSelectedIndex(int index) {
    // A second tap or a cancel during the slide out ends here, so the delegate hears of one choice
    // only.
    if (!m_onScreen || m_hiding) {
        return;
    }
    m_hiding = true;
    std::weak_ptr<LVActionSheet> weak = WeakSelf();
    Platform::UIView::Animate(
        kSheetSlideSeconds, 0.0, 0,
        [this] {
            // Starts from where the views are now, then moves the grid just below the sheet's
            // lower edge and the footer under it.
            PullFrames();
            m_grid.y = m_frame.height;
            m_footer.y = m_grid.y + m_grid.height;
            m_backdropAlpha = 0;
            SyncViews();
        },
        [weak, index](bool) {
            auto sheet = weak.lock();
            // Taken out of the window meanwhile: nobody is told.
            if (!sheet || !sheet->m_onScreen) {
                return;
            }
            // The flag and both removals come before the delegate is told, so it finds the sheet
            // already gone. `sheet` and `hold` keep the object alive until the callbacks have
            // returned.
            sheet->m_onScreen = false;
            sheet->removeFromSuperview();
            LVActionSheetDelegate* delegate = sheet->m_delegate;
            std::shared_ptr<LVActionSheet> hold = SheetLeaveWindow(sheet.get());
            if (delegate != nullptr) {
                delegate->DidTapOnItemAtIndex(index);
                delegate->sheetDidDismiss();
            }
        });
}

void LVActionSheet::deviceOrientationChanged() {
    // The base class may update curOrientation. Only a real change dismisses the sheet, whose rows
    // and columns were computed for the former orientation.
    const long before = curOrientation;
    ZKRotationView::deviceOrientationChanged();
    if (before != curOrientation) {
        dismiss();
    }
}

void LVActionSheet::changePage(int page) {
    // Without this, SyncViews would put the views back to frames from before a resize.
    PullFrames();
    m_currentPage = page;
    m_contentOffsetX = page * kSheetPageWidth;
    SyncViews();
}

// Follows the user's drag by updating the fields and the dots only; a SyncViews here would write
// the offset back into the view that is scrolling.
void LVActionSheet::scrollViewDidScroll(Platform::UIScrollView& scrollView) {
    m_contentOffsetX = scrollView.contentOffset().x;
    m_currentPage = static_cast<int>(m_contentOffsetX / kSheetPageWidth);
    if (m_pageControl) {
        m_pageControl->setCurrentPage(m_currentPage);
    }
}

void LVActionSheet::removeFromWindow() {
    // Set first so that pending animation ends do nothing: the slide in stops at m_hiding and the
    // slide out at m_onScreen. The delegate is therefore not told of this removal.
    m_onScreen = false;
    m_hiding = true;
    // Both holds are released last: either may be the last hold on the sheet.
    std::shared_ptr<Platform::UIView> self = shared_from_this();
    Platform::UIView::removeFromSuperview();
    std::shared_ptr<LVActionSheet> hold = SheetLeaveWindow(this);
}
