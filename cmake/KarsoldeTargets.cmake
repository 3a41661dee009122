# The game's own targets, the same in each of its three builds: the
# desktop's (CMakeLists.txt), the browser's (web/CMakeLists.txt) and
# Windows' (windows/CMakeLists.txt). A build sets its own compile options
# first, includes this file, then adds what is its own: the libraries the
# platform layer is built against, its backends, its programs and their
# packaging.
#
#   karsolde_platform       the shared platform: platform/*.cpp, this
#                           system's forms of the parts that differ and the
#                           CP932 table
#   karsolde_ui ... karsolde_shell   the game, one library per folder
#   karsolde_add_backend(NAME)       karsolde_platform_NAME, the backend in
#                                    platform/NAME/
#   KARSOLDE_ROOT, KARSOLDE_VERSION  the source tree and the package's version
#   KARSOLDE_SYSTEM         posix or windows

get_filename_component(KARSOLDE_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

# The package's version is written in VERSION alone (dist/changelog's top
# entry must name it). It is not the game's version mark, which a release
# never changes (kVersionMark in core/Constants.h).
file(STRINGS ${KARSOLDE_ROOT}/VERSION KARSOLDE_VERSION LIMIT_COUNT 1)
if(NOT KARSOLDE_VERSION MATCHES "^[0-9]+(\\.[0-9]+)+$")
  message(FATAL_ERROR "VERSION: '${KARSOLDE_VERSION}' is no version like 1.02")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KARSOLDE_ROOT}/VERSION)

# Every executable lands in the build folder itself.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
# Battle arithmetic must give the same floats on every machine and system.
add_compile_options(-Wall -Wextra -ffp-contract=off)

# Game text is UTF-8; the text code takes each character's glyph and width
# from its CP932 code, in a table made from the build machine's iconv.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KARSOLDE_CP932_TABLE ${CMAKE_BINARY_DIR}/karsolde_cp932_table.cpp)
add_custom_command(OUTPUT ${KARSOLDE_CP932_TABLE}
                   COMMAND Python3::Interpreter ${KARSOLDE_ROOT}/platform/text/cp932-table.py
                           ${KARSOLDE_CP932_TABLE}
                   DEPENDS ${KARSOLDE_ROOT}/platform/text/cp932-table.py)

# The parts of the platform that differ by system come in one form for each:
# platform/posix/ (Linux, and the browser's POSIX-like one) and
# platform/windows/. Of those, the MIDI player is the SDL backend's (FluidSynth
# on Linux; none on Windows, whose songs come as Ogg), and Windows' UTF-8
# entry point is the programs' own (windows/CMakeLists.txt); the rest is the
# shared platform's.
if(WIN32)
  set(KARSOLDE_SYSTEM windows)
else()
  set(KARSOLDE_SYSTEM posix)
endif()
set(system_forms ${KARSOLDE_ROOT}/platform/${KARSOLDE_SYSTEM})
file(GLOB KARSOLDE_SYSTEM_SOURCES_platform CONFIGURE_DEPENDS ${system_forms}/*.cpp)
set(KARSOLDE_SYSTEM_SOURCES_sdl ${system_forms}/MidiMusic.cpp)
list(REMOVE_ITEM KARSOLDE_SYSTEM_SOURCES_platform ${KARSOLDE_SYSTEM_SOURCES_sdl}
     ${KARSOLDE_ROOT}/platform/windows/WideMain.cpp)

# Platform layer: the software framebuffer, images, text and the platform
# operations over the Backend interface; each backend is a library of its own
# in its own folder.
file(GLOB sources CONFIGURE_DEPENDS ${KARSOLDE_ROOT}/platform/*.cpp
     ${KARSOLDE_ROOT}/platform/render/*.cpp ${KARSOLDE_ROOT}/platform/text/*.cpp
     ${KARSOLDE_ROOT}/platform/system/*.cpp ${KARSOLDE_ROOT}/platform/formats/*.cpp)
add_library(karsolde_platform STATIC ${sources} ${KARSOLDE_SYSTEM_SOURCES_platform}
            ${KARSOLDE_CP932_TABLE})
target_include_directories(karsolde_platform PUBLIC ${KARSOLDE_ROOT})

# A backend over the shared platform: platform/NAME/ (and its part of this
# system's forms) as karsolde_platform_NAME.
function(karsolde_add_backend name)
  file(GLOB sources CONFIGURE_DEPENDS ${KARSOLDE_ROOT}/platform/${name}/*.cpp)
  add_library(karsolde_platform_${name} STATIC ${sources} ${KARSOLDE_SYSTEM_SOURCES_${name}})
  target_link_libraries(karsolde_platform_${name} PUBLIC karsolde_platform)
endfunction()

# The game, one library per folder, in the straight chain of layers that
# HACKING.md describes: each library uses only the ones below it, so static
# linking needs no repeated scans. The shell's main.cpp is
# each program's own; the build links the shell to its window's backend.
set(below karsolde_platform)
foreach(sub ui core content battle screens shell)
  file(GLOB sources CONFIGURE_DEPENDS ${KARSOLDE_ROOT}/${sub}/*.cpp)
  list(REMOVE_ITEM sources ${KARSOLDE_ROOT}/shell/main.cpp)
  add_library(karsolde_${sub} STATIC ${sources})
  target_include_directories(karsolde_${sub} PUBLIC ${KARSOLDE_ROOT})
  target_link_libraries(karsolde_${sub} PUBLIC ${below})
  set(below karsolde_${sub})
endforeach()
