# Third-party libraries, all from Debian packages (scripts/deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Boost 1.74 REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer SDL2_image)
pkg_check_modules(TEXT REQUIRED IMPORTED_TARGET harfbuzz fribidi freetype2 fontconfig)
# Linux sound: optional, only to route ALSA's messages into the debug log.
pkg_check_modules(ALSA IMPORTED_TARGET alsa)
# The backend reads picture headers and may keep its data in PostgreSQL.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(PostgreSQL REQUIRED)
# Room servers of a cluster share their room directory in Redis.
pkg_check_modules(HIREDIS REQUIRED IMPORTED_TARGET hiredis)
