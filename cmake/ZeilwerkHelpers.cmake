# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers shared by the folders' CMakeLists.

set_property(GLOBAL PROPERTY ZW_CORE_TARGETS "")

# zw_core_library(<target> [DEPENDS <targets>...])
# A static library of the Qt-free core built from every .cpp in the calling folder.
# Headers are included as "folder/Header.h" from the project root.
function(zw_core_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZW_CORE_TARGETS ${target})
endfunction()

# The core must never link Qt: fail the configuration if a core target (directly or
# through another core target) names a Qt library.
function(zw_check_core_is_qt_free)
  get_property(targets GLOBAL PROPERTY ZW_CORE_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(libs ${t} LINK_LIBRARIES)
    endif()
    if(libs)
      foreach(l IN LISTS libs)
        if(l MATCHES "^Qt[0-9]*::")
          message(FATAL_ERROR "Core library ${t} links ${l}; the core must stay Qt-free.")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

# zw_gtest(<target> LIBS <libs>...): one GoogleTest executable from every .cpp in the
# calling folder, its tests registered with CTest one by one (in a cross build, as one).
function(zw_gtest target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE ZW_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(CMAKE_CROSSCOMPILING)
    # Run through the emulator (wine), where every start costs a quarter of a second: one
    # test per program, its output naming every case.
    add_test(NAME ${target} COMMAND ${target})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# zw_qtest(<libs>...): one Qt Test executable per .cpp in the calling folder.
function(zw_qtests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(src IN LISTS sources)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
    target_compile_definitions(${name} PRIVATE ZW_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  endforeach()
endfunction()
