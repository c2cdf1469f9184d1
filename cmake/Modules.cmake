# Helpers that keep every folder of a layer its own library, so that a folder
# builds and tests alone, and a layer target that groups them.

function(hp_strict target)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    # GCC 12 reports false -Wrestrict overlaps inside std::string at -O3.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  endif()
endfunction()

# hp_module(NAME DIRS dir... [DEPS target...])
function(hp_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_definitions(${name} PUBLIC
      HP_APP_IDENTIFIER="${HP_APP_IDENTIFIER}" HP_DISTRIBUTION="${HP_DISTRIBUTION}"
      HP_BUNDLE_VERSION="${HP_BUNDLE_VERSION}" HP_BUILD_NUMBER="${HP_BUILD_NUMBER}"
      HP_CONTENT_DIR="${CMAKE_SOURCE_DIR}/Content"
      # Content made at configure or build time (pictures taken from the installed
      # vector set, rendered music): never committed, kept in the build folder.
      HP_GENERATED_CONTENT_DIR="${CMAKE_BINARY_DIR}/Content")
    hp_strict(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY HP_MODULES_${name} ${name})
  string(REGEX MATCH "^[A-Z][a-z]+" layer ${name})
  set_property(GLOBAL APPEND PROPERTY HP_LAYER_${layer} ${name})
endfunction()

# hp_layer(NAME): a target that links every module of the layer.
function(hp_layer layer)
  get_property(modules GLOBAL PROPERTY HP_LAYER_${layer})
  add_library(${layer} INTERFACE)
  target_link_libraries(${layer} INTERFACE ${modules})
endfunction()

# hp_tests(NAME DIRS dir... DEPS target...): one test program for a folder of tests.
function(hp_tests name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/Support/TestEnvironment.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE HP_TEST_DATA_DIR="${CMAKE_BINARY_DIR}/test-data")
  hp_strict(${name})
  # The environment the tests need is set by tests/Support/TestEnvironment.cpp: a list
  # given here would not survive the test discovery as one property value.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES)
endfunction()
