# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64), the POSIX thread model so that
# std::thread and std::mutex are there. Programs are linked statically, so that they run under
# wine (or on Windows) without the compiler's DLLs beside them. Used by the "windows-core"
# preset; tests run through wine64 where it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZW_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZW_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZW_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZW_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZW_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine64 package puts the loader outside PATH; the wine package adds a wine64 to it.
find_program(ZW_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZW_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZW_WINE64})
endif()
