# Headers nearly every file of the project includes, compiled once per target.
set(BUS_PCH <nlohmann/json.hpp> <string> <vector> <memory> <functional> <map> <unordered_map>)

# Include roots. No library sees the whole of src/: each one gets a directory
# of its own in the build tree holding a link to its own folder only, and sees
# the folders of the libraries it links (their roots come with them). So
# "#include \"missions/GameControl.h\"" from a folder below missions/ finds no
# such file and the compile stops there.
function(bus_include_root name folder)
  set(root "${CMAKE_BINARY_DIR}/include_roots/${name}")
  get_filename_component(leaf "${folder}" NAME)
  get_filename_component(parent "${folder}" DIRECTORY)
  if(parent)
    set(link "${root}/${parent}")
    file(MAKE_DIRECTORY "${link}")
    set(link "${link}/${leaf}")
  else()
    file(MAKE_DIRECTORY "${root}")
    set(link "${root}/${leaf}")
  endif()
  set(src "${CMAKE_SOURCE_DIR}/src/${folder}")
  set(bus_internal_root "" PARENT_SCOPE)
  if(IS_DIRECTORY "${src}/internal")
    # A folder with internal headers: its root holds a link to each entry but
    # internal/, which only the library itself sees (through a root of its own).
    if(IS_SYMLINK "${link}")
      file(REMOVE "${link}")
    endif()
    file(MAKE_DIRECTORY "${link}")
    file(GLOB entries CONFIGURE_DEPENDS "${src}/*")
    foreach(entry ${entries})
      get_filename_component(entry_name "${entry}" NAME)
      if(NOT entry_name STREQUAL "internal" AND NOT IS_SYMLINK "${link}/${entry_name}")
        file(CREATE_LINK "${entry}" "${link}/${entry_name}" SYMBOLIC)
      endif()
    endforeach()
    set(internal_root "${CMAKE_BINARY_DIR}/include_roots/${name}_internal")
    file(MAKE_DIRECTORY "${internal_root}/${folder}")
    if(NOT IS_SYMLINK "${internal_root}/${folder}/internal")
      file(CREATE_LINK "${src}/internal" "${internal_root}/${folder}/internal" SYMBOLIC)
    endif()
    set(bus_internal_root "${internal_root}" PARENT_SCOPE)
  elseif(NOT IS_SYMLINK "${link}")
    file(CREATE_LINK "${src}" "${link}" SYMBOLIC)
  endif()
  set(bus_root "${root}" PARENT_SCOPE)
endfunction()

# bus_library(NAME DIR DEPS...): a static library from every .cpp in DIR, which
# sees DIR and whatever its DEPS let it see. Headers in DIR/internal/ are seen
# by the library alone (and by whoever names ${NAME}_INTERNAL_ROOT, as the
# library's own tests do).
function(bus_library name dir)
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} INTERFACE)
  endif()
  bus_include_root(${name} ${dir})
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${bus_root})
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_include_directories(${name} PUBLIC ${bus_root})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_precompile_headers(${name} PRIVATE ${BUS_PCH})
  endif()
  if(bus_internal_root)
    target_include_directories(${name} PRIVATE ${bus_internal_root})
    set(${name}_INTERNAL_ROOT "${bus_internal_root}" CACHE INTERNAL "")
  endif()
endfunction()

# bus_layer(NAME DIR DEPS...): one game folder as a library. Every layer it
# depends on must be declared before it (a layer named later is above it), so
# the layers form one order and a cycle stops the configure step.
function(bus_layer name dir)
  foreach(dep ${ARGN})
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "layer ${name} (src/${dir}) depends on ${dep}, which is not declared below it")
    endif()
  endforeach()
  bus_library(${name} ${dir} ${ARGN})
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
  # Test bodies are mostly assertion macros: optimising them as hard as the
  # game costs far more compile time than it saves at run time. The game code
  # they drive keeps the optimisation of its build.
  if(BUS_SANITIZE)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O0>)
  endif()
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O1>)
  target_compile_definitions(${name} PRIVATE
    BUS_ASSET_DIR="${BUS_ASSET_DIR}"
    BUS_GAME_EXE="$<TARGET_FILE:bus-game>")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
