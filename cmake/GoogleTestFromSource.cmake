# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest built from its sources (Debian's googletest package: /usr/src/googletest) with the
# project's compiler, for a cross build, where the installed libraries are the build machine's.
# Offers the targets find_package(GTest) would: GTest::gtest, GTest::gmock, GTest::gtest_main.
if(NOT EXISTS ${ZW_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ZW_GTEST_SOURCE_DIR=${ZW_GTEST_SOURCE_DIR} "
                      "(Debian: apt-get install googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
# Not under the project's warnings-as-errors: the warnings of another project's code are not
# ours to fix.
get_directory_property(zw_saved_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory(${ZW_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${zw_saved_options}")
foreach(lib gtest gmock gtest_main gmock_main)
  if(NOT TARGET GTest::${lib})  # GoogleTest's own CMake defines them from 1.11 on
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()
