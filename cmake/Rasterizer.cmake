# The SVG rasterizer program (tools/rasterizer): librsvg and cairo are linked into it, never
# into the game, which starts it when a picture is not in its disk cache. It is built beside
# the game, installed under libexec, and found by the game relative to itself (or, for the
# tests and benchmarks, in the build folder).

include(GNUInstallDirs)

add_library(SvgRendering STATIC tools/rasterizer/RsvgRenderer.cpp)
target_include_directories(SvgRendering PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(SvgRendering PUBLIC PkgConfig::RSVG)
hp_strict(SvgRendering)

add_executable(hollowpine-tables-rasterize tools/rasterizer/main.cpp)
target_link_libraries(hollowpine-tables-rasterize PRIVATE SvgRendering)
hp_strict(hollowpine-tables-rasterize)

set(HP_RASTERIZER_INSTALL_DIR "${CMAKE_INSTALL_LIBEXECDIR}/hollowpine-tables")
file(RELATIVE_PATH HP_RASTERIZER_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${HP_RASTERIZER_INSTALL_DIR}")
target_compile_definitions(EngineRender PRIVATE
  HP_RASTERIZER_FROM_BIN="${HP_RASTERIZER_FROM_BIN}"
  HP_RASTERIZER_BUILD_PATH="$<TARGET_FILE:hollowpine-tables-rasterize>" HP_BUILD_DIR="${CMAKE_BINARY_DIR}"
  # Cached pixels are kept per librsvg version: another one may draw differently.
  HP_RSVG_VERSION="${RSVG_VERSION}")
add_dependencies(EngineRender hollowpine-tables-rasterize)
install(TARGETS hollowpine-tables-rasterize RUNTIME DESTINATION "${HP_RASTERIZER_INSTALL_DIR}")

# The disk cache of drawn pictures keeps them compressed with zstd, and the rasterizer is
# asked from a thread of its own.
pkg_check_modules(ZSTD REQUIRED IMPORTED_TARGET libzstd)
find_package(Threads REQUIRED)
target_link_libraries(EngineRender PRIVATE PkgConfig::ZSTD Threads::Threads)
