# The libraries the game is built on. Each comes from the system's package
# where one is installed (Debian's on the desktop: scripts/setup installs
# them); where none is (a phone's build with the NDK), from a source folder the
# developer names with a cache variable:
#
#   BUS_JSON_SOURCE_DIR    nlohmann-json (its include/ or single_include/)
#   BUS_GLM_SOURCE_DIR     GLM (the folder holding glm/glm.hpp)
#   BUS_CLI11_SOURCE_DIR   CLI11 (its include/ holds CLI/CLI.hpp)
#   BUS_SQLITE_SOURCE_DIR  SQLite's amalgamation (sqlite3.c, sqlite3.h)
#   BUS_BULLET_SOURCE_DIR  Bullet (its CMake project)
# and for the windowed build:
#   BUS_SDL2_SOURCE_DIR    SDL 2 (its CMake project; on Android always)
#   BUS_IMGUI_SOURCE_DIR   Dear ImGui (imgui.cpp and its draw, tables and widgets files)
#   BUS_STB_SOURCE_DIR     stb (stb_image.h, stb_image_write.h)
#   BUS_EPOXY_ROOT         a libepoxy built for the target (include/, lib/)
#
# What is defined for the rest of the build: nlohmann_json::nlohmann_json,
# SQLite::SQLite3, bus_bullet, bus_glm, bus_cli11 and, with BUS_WINDOW,
# bus_sdl2, bus_epoxy, bus_imgui, bus_stb. Nothing names a fixed folder of one
# machine: a system package is found through the usual search paths, and each
# include folder and library found is a cache variable that can be set by hand.
include_guard(GLOBAL)

# Checks that the source folder in `var` holds `file`; stops the configure
# step with what to set when it does not.
function(bus_require_source var what file)
  if(NOT ${var})
    message(FATAL_ERROR "${what} is not installed: install its package (scripts/setup on Debian) "
                        "or set -D${var}=<its source folder>")
  endif()
  if(NOT EXISTS "${${var}}/${file}")
    message(FATAL_ERROR "${var}=${${var}} has no ${file}: it must be ${what}'s source folder")
  endif()
endfunction()

# An interface target that only adds an include folder.
function(bus_header_target name dir)
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE "${dir}")
endfunction()

# ------------------------------------------------------------ nlohmann-json
set(BUS_JSON_SOURCE_DIR "" CACHE PATH "nlohmann-json's source folder, used when no package is installed")
if(NOT BUS_JSON_SOURCE_DIR)
  find_package(nlohmann_json 3 CONFIG QUIET)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  foreach(sub single_include include)
    if(BUS_JSON_SOURCE_DIR AND EXISTS "${BUS_JSON_SOURCE_DIR}/${sub}/nlohmann/json.hpp")
      set(_json_inc "${BUS_JSON_SOURCE_DIR}/${sub}")
      break()
    endif()
  endforeach()
  if(NOT _json_inc)
    bus_require_source(BUS_JSON_SOURCE_DIR nlohmann-json single_include/nlohmann/json.hpp)
  endif()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${_json_inc}")
endif()

# ------------------------------------------------------------ GLM, CLI11 (headers only)
set(BUS_GLM_SOURCE_DIR "" CACHE PATH "GLM's source folder, used when no package is installed")
if(BUS_GLM_SOURCE_DIR)
  bus_require_source(BUS_GLM_SOURCE_DIR GLM glm/glm.hpp)
  set(BUS_GLM_INCLUDE_DIR "${BUS_GLM_SOURCE_DIR}" CACHE PATH "the folder holding glm/glm.hpp" FORCE)
endif()
find_path(BUS_GLM_INCLUDE_DIR glm/glm.hpp DOC "the folder holding glm/glm.hpp")
if(NOT BUS_GLM_INCLUDE_DIR)
  bus_require_source(BUS_GLM_SOURCE_DIR GLM glm/glm.hpp)
endif()
bus_header_target(bus_glm "${BUS_GLM_INCLUDE_DIR}")

set(BUS_CLI11_SOURCE_DIR "" CACHE PATH "CLI11's source folder, used when no package is installed")
if(BUS_CLI11_SOURCE_DIR)
  bus_require_source(BUS_CLI11_SOURCE_DIR CLI11 include/CLI/CLI.hpp)
  set(BUS_CLI11_INCLUDE_DIR "${BUS_CLI11_SOURCE_DIR}/include" CACHE PATH "the folder holding CLI/CLI.hpp" FORCE)
endif()
find_path(BUS_CLI11_INCLUDE_DIR CLI/CLI.hpp DOC "the folder holding CLI/CLI.hpp")
if(NOT BUS_CLI11_INCLUDE_DIR)
  bus_require_source(BUS_CLI11_SOURCE_DIR CLI11 include/CLI/CLI.hpp)
endif()
bus_header_target(bus_cli11 "${BUS_CLI11_INCLUDE_DIR}")

# ------------------------------------------------------------ SQLite
set(BUS_SQLITE_SOURCE_DIR "" CACHE PATH "SQLite's amalgamation folder (sqlite3.c), used when no package is installed")
if(NOT BUS_SQLITE_SOURCE_DIR)
  find_package(SQLite3 QUIET)
endif()
if(NOT TARGET SQLite::SQLite3)
  bus_require_source(BUS_SQLITE_SOURCE_DIR SQLite sqlite3.c)
  add_library(bus_sqlite3 STATIC "${BUS_SQLITE_SOURCE_DIR}/sqlite3.c")
  target_include_directories(bus_sqlite3 SYSTEM PUBLIC "${BUS_SQLITE_SOURCE_DIR}")
  target_compile_options(bus_sqlite3 PRIVATE -w)
  target_link_libraries(bus_sqlite3 PUBLIC Threads::Threads ${CMAKE_DL_LIBS})
  set_target_properties(bus_sqlite3 PROPERTIES UNITY_BUILD OFF)
  add_library(SQLite::SQLite3 ALIAS bus_sqlite3)
endif()

# ------------------------------------------------------------ Bullet
set(BUS_BULLET_SOURCE_DIR "" CACHE PATH "Bullet's source folder, used when no package is installed")
add_library(bus_bullet INTERFACE)
if(NOT BUS_BULLET_SOURCE_DIR AND PKG_CONFIG_FOUND)
  pkg_check_modules(BULLET QUIET IMPORTED_TARGET bullet)
endif()
if(TARGET PkgConfig::BULLET)
  target_link_libraries(bus_bullet INTERFACE PkgConfig::BULLET)
else()
  bus_require_source(BUS_BULLET_SOURCE_DIR Bullet src/btBulletDynamicsCommon.h)
  foreach(opt BUILD_BULLET2_DEMOS BUILD_CPU_DEMOS BUILD_OPENGL3_DEMOS BUILD_EXTRAS BUILD_UNIT_TESTS
              BUILD_PYBULLET BUILD_ENET BUILD_CLSOCKET INSTALL_LIBS)
    set(${opt} OFF CACHE BOOL "" FORCE)
  endforeach()
  set(USE_GRAPHICAL_BENCHMARK OFF CACHE BOOL "" FORCE)
  add_subdirectory("${BUS_BULLET_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/third_party/bullet" EXCLUDE_FROM_ALL SYSTEM)
  target_include_directories(bus_bullet SYSTEM INTERFACE "${BUS_BULLET_SOURCE_DIR}/src")
  target_link_libraries(bus_bullet INTERFACE BulletSoftBody BulletDynamics BulletCollision LinearMath)
endif()

if(NOT BUS_WINDOW)
  return()
endif()

# ------------------------------------------------------------ SDL 2
set(BUS_SDL2_SOURCE_DIR "" CACHE PATH "SDL 2's source folder: built with the game when set (on Android always)")
add_library(bus_sdl2 INTERFACE)
if(BUS_SDL2_SOURCE_DIR OR ANDROID)
  bus_require_source(BUS_SDL2_SOURCE_DIR "SDL 2" include/SDL.h)
  add_subdirectory("${BUS_SDL2_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/third_party/SDL2" EXCLUDE_FROM_ALL)
  if(TARGET SDL2::SDL2)
    target_link_libraries(bus_sdl2 INTERFACE SDL2::SDL2)
  else()
    target_link_libraries(bus_sdl2 INTERFACE SDL2)
  endif()
else()
  find_package(SDL2 REQUIRED)
  target_link_libraries(bus_sdl2 INTERFACE SDL2::SDL2)
endif()

# ------------------------------------------------------------ libepoxy
set(BUS_EPOXY_ROOT "" CACHE PATH "a libepoxy built for the target (include/, lib/), used when pkg-config finds none")
add_library(bus_epoxy INTERFACE)
if(NOT BUS_EPOXY_ROOT AND PKG_CONFIG_FOUND)
  pkg_check_modules(EPOXY QUIET IMPORTED_TARGET epoxy)
endif()
if(TARGET PkgConfig::EPOXY)
  target_link_libraries(bus_epoxy INTERFACE PkgConfig::EPOXY)
else()
  # A phone's build takes the ABI's own folder when there is one (BUS_EPOXY_ROOT/arm64-v8a ...).
  set(_epoxy "${BUS_EPOXY_ROOT}")
  if(ANDROID AND EXISTS "${BUS_EPOXY_ROOT}/${ANDROID_ABI}")
    set(_epoxy "${BUS_EPOXY_ROOT}/${ANDROID_ABI}")
  endif()
  find_path(BUS_EPOXY_INCLUDE_DIR epoxy/gl.h HINTS "${_epoxy}/include" NO_CMAKE_FIND_ROOT_PATH)
  find_library(BUS_EPOXY_LIBRARY epoxy HINTS "${_epoxy}/lib" NO_CMAKE_FIND_ROOT_PATH)
  if(NOT BUS_EPOXY_INCLUDE_DIR OR NOT BUS_EPOXY_LIBRARY)
    message(FATAL_ERROR "libepoxy is not installed: install its package (scripts/setup on Debian) or build it for "
                        "the target and set -DBUS_EPOXY_ROOT=<its install folder> (docs/android.md)")
  endif()
  target_include_directories(bus_epoxy SYSTEM INTERFACE "${BUS_EPOXY_INCLUDE_DIR}")
  target_link_libraries(bus_epoxy INTERFACE "${BUS_EPOXY_LIBRARY}")
endif()

# ------------------------------------------------------------ stb
set(BUS_STB_SOURCE_DIR "" CACHE PATH "stb's source folder (stb_image.h), used when no package is installed")
add_library(bus_stb INTERFACE)
if(NOT BUS_STB_SOURCE_DIR)
  find_path(BUS_STB_INCLUDE_DIR stb/stb_image.h DOC "the folder holding stb/stb_image.h")
  find_library(BUS_STB_LIBRARY stb DOC "the stb library with the image writer's code")
endif()
if(NOT BUS_STB_SOURCE_DIR AND BUS_STB_INCLUDE_DIR AND BUS_STB_LIBRARY)
  target_include_directories(bus_stb SYSTEM INTERFACE "${BUS_STB_INCLUDE_DIR}")
  target_link_libraries(bus_stb INTERFACE "${BUS_STB_LIBRARY}")
else()
  bus_require_source(BUS_STB_SOURCE_DIR stb stb_image_write.h)
  # The game includes <stb/...>: a folder "stb" pointing at the sources.
  set(_stb_inc "${CMAKE_BINARY_DIR}/third_party/stb_include")
  file(MAKE_DIRECTORY "${_stb_inc}")
  if(NOT IS_SYMLINK "${_stb_inc}/stb")
    file(CREATE_LINK "${BUS_STB_SOURCE_DIR}" "${_stb_inc}/stb" SYMBOLIC)
  endif()
  # The image reader's code is compiled in the renderer; the image writer's
  # here, with the font packer's that a system's ImGui library takes from stb
  # (ImGui's own sources keep private copies of those).
  file(WRITE "${CMAKE_BINARY_DIR}/third_party/stb_write.c"
       "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n"
       "#define STB_RECT_PACK_IMPLEMENTATION\n#include <stb/stb_rect_pack.h>\n"
       "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n")
  add_library(bus_stb_write STATIC "${CMAKE_BINARY_DIR}/third_party/stb_write.c")
  target_include_directories(bus_stb_write SYSTEM PUBLIC "${_stb_inc}")
  target_compile_options(bus_stb_write PRIVATE -w)
  target_link_libraries(bus_stb INTERFACE bus_stb_write)
endif()

# ------------------------------------------------------------ Dear ImGui
set(BUS_IMGUI_SOURCE_DIR "" CACHE PATH "Dear ImGui's source folder (imgui.cpp), used when no package is installed")
add_library(bus_imgui INTERFACE)
if(NOT BUS_IMGUI_SOURCE_DIR)
  find_path(BUS_IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui DOC "the folder holding imgui.h")
  find_library(BUS_IMGUI_LIBRARY imgui DOC "the ImGui library")
endif()
if(BUS_IMGUI_INCLUDE_DIR AND BUS_IMGUI_LIBRARY AND NOT BUS_IMGUI_SOURCE_DIR)
  target_include_directories(bus_imgui SYSTEM INTERFACE "${BUS_IMGUI_INCLUDE_DIR}")
  target_link_libraries(bus_imgui INTERFACE "${BUS_IMGUI_LIBRARY}" bus_stb)
else()
  bus_require_source(BUS_IMGUI_SOURCE_DIR "Dear ImGui" imgui_tables.cpp)
  set(_imgui "${BUS_IMGUI_SOURCE_DIR}")
  add_library(bus_imgui_src STATIC "${_imgui}/imgui.cpp" "${_imgui}/imgui_draw.cpp" "${_imgui}/imgui_tables.cpp"
                                   "${_imgui}/imgui_widgets.cpp")
  target_include_directories(bus_imgui_src SYSTEM PUBLIC "${_imgui}")
  target_compile_options(bus_imgui_src PRIVATE -w)
  set_target_properties(bus_imgui_src PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(bus_imgui INTERFACE bus_imgui_src)
endif()
