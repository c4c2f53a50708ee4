# Sources that compile alone in unity builds, because a file-local name (a static function or variable, or a
# name in an anonymous namespace) clashes with one of another source of the same target. Paths are from the
# source root. Renaming the clashing name and removing the line here is the better fix, when the file is free.
# Sources that include X11's headers compile alone too: its macros (None, Status, Below ...) would rename
# the neighbours' names.
set(KELVARIN_UNITY_SKIP
  platform/web/UIWebView.cpp
  shell/DesktopApp.cpp
  tests/support/GameWindow.cpp
  tests/shell/LiveDesktop.cpp
  tests/shell/PageDesktopTest.cpp
  tests/platform/display/DisplayServerTest.cpp
  tests/platform/display/DesktopPageTest.cpp
)
