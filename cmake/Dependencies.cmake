# Every third-party dependency, found once and exposed as a deps:: target.
# All of them come from Debian packages installed by scripts/setup.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(SDL2MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)

add_library(deps_json INTERFACE)
target_link_libraries(deps_json INTERFACE nlohmann_json::nlohmann_json)
add_library(deps::json ALIAS deps_json)

add_library(deps_sqlite INTERFACE)
target_link_libraries(deps_sqlite INTERFACE SQLite::SQLite3)
add_library(deps::sqlite ALIAS deps_sqlite)

add_library(deps_sdl INTERFACE)
target_link_libraries(deps_sdl INTERFACE SDL2::SDL2)
add_library(deps::sdl ALIAS deps_sdl)

add_library(deps_mixer INTERFACE)
target_link_libraries(deps_mixer INTERFACE PkgConfig::SDL2MIXER SDL2::SDL2)
add_library(deps::mixer ALIAS deps_mixer)

add_library(deps_gl INTERFACE)
target_link_libraries(deps_gl INTERFACE PkgConfig::EPOXY)
add_library(deps::gl ALIAS deps_gl)

add_library(deps_cairo INTERFACE)
target_link_libraries(deps_cairo INTERFACE PkgConfig::CAIRO PkgConfig::RSVG)
add_library(deps::cairo ALIAS deps_cairo)

add_library(deps_freetype INTERFACE)
target_link_libraries(deps_freetype INTERFACE Freetype::Freetype)
add_library(deps::freetype ALIAS deps_freetype)

add_library(deps_png INTERFACE)
target_link_libraries(deps_png INTERFACE PNG::PNG)
add_library(deps::png ALIAS deps_png)

add_library(deps_box2d INTERFACE)
target_link_libraries(deps_box2d INTERFACE box2d::box2d)
add_library(deps::box2d ALIAS deps_box2d)

add_library(deps_recast INTERFACE)
target_include_directories(deps_recast INTERFACE /usr/include/recastnavigation)
target_link_libraries(deps_recast INTERFACE Recast Detour DetourCrowd DetourTileCache)
add_library(deps::recast ALIAS deps_recast)

add_library(deps_tweeny INTERFACE)
add_library(deps::tweeny ALIAS deps_tweeny)

add_library(deps_cli INTERFACE)
target_link_libraries(deps_cli INTERFACE CLI11::CLI11)
add_library(deps::cli ALIAS deps_cli)

add_library(deps_glm INTERFACE)
target_compile_definitions(deps_glm INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
add_library(deps::glm ALIAS deps_glm)
