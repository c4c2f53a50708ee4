# Every package found here is installed by scripts/install-deps.sh.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(EGL REQUIRED IMPORTED_TARGET GLOBAL egl)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET GLOBAL glesv2)
add_library(EGL::EGL ALIAS PkgConfig::EGL)
add_library(GLES2::GLES2 ALIAS PkgConfig::GLESV2)

find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
# Glyphs are rasterised by FreeType; the tests draw with DejaVu Sans from fonts-dejavu-core.
find_package(Freetype REQUIRED)

# The resource patcher and fetcher download with libcurl and unpack with minizip over zlib.
pkg_check_modules(KV_CURL REQUIRED IMPORTED_TARGET GLOBAL libcurl)
pkg_check_modules(KV_MINIZIP REQUIRED IMPORTED_TARGET GLOBAL minizip)
pkg_check_modules(KV_ZLIB REQUIRED IMPORTED_TARGET GLOBAL zlib)
add_library(Kelvarin::Curl ALIAS PkgConfig::KV_CURL)
add_library(Kelvarin::Minizip ALIAS PkgConfig::KV_MINIZIP)
add_library(Kelvarin::Zlib ALIAS PkgConfig::KV_ZLIB)

# Sound effects play through OpenAL Soft.
pkg_check_modules(KV_OPENAL REQUIRED IMPORTED_TARGET GLOBAL openal)
add_library(Kelvarin::OpenAL ALIAS PkgConfig::KV_OPENAL)
# Music is MP3, decoded by libmpg123.
pkg_check_modules(KV_MPG123 REQUIRED IMPORTED_TARGET GLOBAL libmpg123)
add_library(Kelvarin::Mpg123 ALIAS PkgConfig::KV_MPG123)
# Crash capture walks the crashed stack with libunwind. That library also exports the unwinding calls C++
# exceptions use (_Unwind_RaiseException and the rest), and a library named before the compiler's own
# unwinder takes every throw of the program: there they are several times slower (a signal-mask call for
# each frame read). The compiler's unwinder is named first so throws keep it; libunwind serves only the
# crash walk's unw_* calls.
pkg_check_modules(KV_UNWIND REQUIRED IMPORTED_TARGET GLOBAL libunwind)
add_library(kv_unwind INTERFACE)
target_link_libraries(kv_unwind INTERFACE gcc_s PkgConfig::KV_UNWIND)
add_library(Kelvarin::Unwind ALIAS kv_unwind)

# The desktop window, its GL ES 2 context and input come from SDL2; the shell's alerts are GTK 3 dialogs.
pkg_check_modules(KV_SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
add_library(Kelvarin::SDL2 ALIAS PkgConfig::KV_SDL2)
pkg_check_modules(KV_GTK3 REQUIRED IMPORTED_TARGET GLOBAL gtk+-3.0)
add_library(Kelvarin::GTK3 ALIAS PkgConfig::KV_GTK3)
# Web pages (the in-game web view, notices, H5 payment pages, web login) are WebKitGTK views.
pkg_check_modules(KV_WEBKIT REQUIRED IMPORTED_TARGET GLOBAL webkit2gtk-4.1)
add_library(Kelvarin::WebKit ALIAS PkgConfig::KV_WEBKIT)
# The checks of what the player sees read the X server's screen (libx11-dev, with SDL2's and GTK's).
pkg_check_modules(KV_X11 REQUIRED IMPORTED_TARGET GLOBAL x11)
add_library(Kelvarin::X11 ALIAS PkgConfig::KV_X11)
# A page's window is cut to the parts of it that nothing over it covers with the X shape extension.
pkg_check_modules(KV_XEXT REQUIRED IMPORTED_TARGET GLOBAL xext)
add_library(Kelvarin::Xext ALIAS PkgConfig::KV_XEXT)

# The kit's ciphers: libtomcrypt over libtommath as its big-number back end.
pkg_check_modules(TOMCRYPT REQUIRED IMPORTED_TARGET GLOBAL libtomcrypt)
pkg_check_modules(TOMMATH REQUIRED IMPORTED_TARGET GLOBAL libtommath)
add_library(LibTomCrypt::LibTomCrypt ALIAS PkgConfig::TOMCRYPT)
add_library(LibTomMath::LibTomMath ALIAS PkgConfig::TOMMATH)

# libcurl's TLS back end, whose store of trusted authorities the HTTP layer shares between connections; the
# development world's loopback TLS server and its certificate authority, made at run time, use it too.
find_package(OpenSSL REQUIRED)
# The platform SDK keeps its tables in SQLite.
pkg_check_modules(KV_SQLITE3 REQUIRED IMPORTED_TARGET GLOBAL sqlite3)
add_library(Kelvarin::SQLite3 ALIAS PkgConfig::KV_SQLITE3)

# The test support library (tests/support), which benchmarks and fuzz targets use too, is written on GoogleTest.
if(KELVARIN_BUILD_TESTS OR KELVARIN_BUILD_BENCH OR KELVARIN_BUILD_FUZZ)
  find_package(GTest REQUIRED)
  # The player's pointer and keys, which the tests give through the X server (libxtst-dev).
  pkg_check_modules(KV_XTST REQUIRED IMPORTED_TARGET GLOBAL xtst)
  add_library(Kelvarin::Xtst ALIAS PkgConfig::KV_XTST)
endif()
if(KELVARIN_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
