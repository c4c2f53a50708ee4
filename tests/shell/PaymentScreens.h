#pragma once
// The payment screens over the game, as the checks of what the player sees reach them: the shell's root
// controller the payment's parent over the game's window, the payment server on loopback, the store's
// products, and the purchase flow's UI entry. The frames of the desktop loop answer the SDK's alerts.
#include "tests/shell/PictureDesktop.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/DesktopPictureCheck.h"
#include "tests/support/PaymentServerPeer.h"

#include <functional>
#include <string>
#include <vector>

class GameCoinPromotionViewController;
class IAPPayHelper;
class UIH5ViewController;
class UITotalViewController;

namespace Platform {
class UIScreenWindow;
}

namespace ShellTests {

// Two packages of gems; the first-charge promotion gives the larger one a bonus of a tenth.
extern const char* const kPaymentGoods;

class PaymentScreensTest : public ShellTest {
public:
    // The shell over a game's window of `width` x `height` pixels, its root controller the payment's parent.
    void OpenScreens(int width, int height);
    void TearDown() override;

    IAPPayHelper& Helper();
    UITotalViewController* Container();
    GameCoinPromotionViewController* Panel();
    UIH5ViewController* H5Page(long code);
    // The container's layer, shown by the shell's presenter of what its platform controller presents.
    Platform::UIScreenWindow* Layer();
    // Frames of the desktop loop until `done`, answering the SDK's alerts; real time passes for the
    // loopback and the pages only.
    bool FramesUntil(const std::function<bool()>& done);
    // The container's layer and what it paints, and the application's windows.
    std::vector<TestSupport::DesktopPicture> Pictures();
    // The purchase flow's UI entry, its parent the shell's root controller.
    void Launch();
    // The promotion panel up with its goods.
    bool PanelShown();
    // Comes to rest with nothing moving: the pictures as the screens stand then.
    bool Settled();

    // The goods the payment server answers with.
    std::string goods = kPaymentGoods;
    TestSupport::PaymentServerPeer peer;
    PictureDesktop m_desktop;
    std::vector<std::function<void()>> m_alerts;
    std::vector<std::string> m_alertTexts;
};

} // namespace ShellTests
