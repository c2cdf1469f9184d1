# The report printer (tools/report): cairo and Pango are linked into it, never into the
# game, which starts it to write a parent's report as a PDF. Built beside the game,
# installed under libexec next to the rasterizer, and found like it.

pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)

add_library(ReportPrinting STATIC tools/report/ReportDocument.cpp tools/report/PdfReport.cpp)
target_include_directories(ReportPrinting PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ReportPrinting PUBLIC PkgConfig::PANGOCAIRO nlohmann_json::nlohmann_json)
hp_strict(ReportPrinting)

add_executable(hollowpine-tables-report tools/report/main.cpp)
target_link_libraries(hollowpine-tables-report PRIVATE ReportPrinting)
hp_strict(hollowpine-tables-report)

target_compile_definitions(Multiplication PRIVATE
  HP_REPORT_FROM_BIN="${HP_RASTERIZER_FROM_BIN}"
  HP_REPORT_BUILD_PATH="$<TARGET_FILE:hollowpine-tables-report>" HP_REPORT_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(Multiplication hollowpine-tables-report)
install(TARGETS hollowpine-tables-report RUNTIME DESTINATION "${HP_RASTERIZER_INSTALL_DIR}")
