/*
 * Defines the shell's reset hook: it closes the alerts first, then resets controller, view, login
 * and bridge state.
 */
#include "shell/AlertView.h"
#include "shell/GLView.h"
#include "shell/ShellLoginState.h"
#include "shell/ViewController.h"
#include "tests/support/ResetProcessState.h"

namespace TestSupport {

void ResetShellState() {
    Shell::CloseAllAlerts();
    Shell::ResetViewControllerState();
    Shell::ResetGLViewState();
    Shell::ShellLoginState::ResetInstance();
    Shell::ResetBridgeState();
}

} // namespace TestSupport
