# Headers nearly every file of the project includes, compiled once per target.
set(BUS_PCH <nlohmann/json.hpp> <string> <vector> <memory> <functional> <map> <unordered_map>)

# bus_library(NAME DIR DEPS...): a static library from every .cpp in DIR.
function(bus_library name dir)
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_precompile_headers(${name} PRIVATE ${BUS_PCH})
  endif()
endfunction()

# bus_test(NAME DIR DEPS...): one GoogleTest program from every .cpp in DIR.
function(bus_test name dir)
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_precompile_headers(${name} PRIVATE ${BUS_PCH} <gtest/gtest.h>)
  target_compile_definitions(${name} PRIVATE
    BUS_ASSET_DIR="${BUS_ASSET_DIR}"
    BUS_GAME_EXE="$<TARGET_FILE:bus-game>")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
