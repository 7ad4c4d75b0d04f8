# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack after it made the packages (CPACK_POST_BUILD_SCRIPTS). CPack writes the debug
# package's md5sums with the absolute paths of its staging folder, where dpkg --verify and
# debsums would miss every file; its documents are missing too. The package is rebuilt with
# sums of its own files, relative to its root, and with its documents folder pointing to the
# main package's, as Debian's own debug packages do.
find_program(DPKG_DEB dpkg-deb)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.ddeb$")
    continue()
  endif()
  if(NOT DPKG_DEB)
    message(WARNING "dpkg-deb not found: ${package} keeps CPack's md5sums")
    continue()
  endif()
  set(root ${package}.d)
  file(REMOVE_RECURSE ${root})
  execute_process(COMMAND ${DPKG_DEB} --raw-extract ${package} ${root} COMMAND_ERROR_IS_FATAL ANY)

  execute_process(COMMAND ${DPKG_DEB} --field ${package} Package Depends
                  OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "Package: ([^\n]+)" _ "${fields}")
  set(name ${CMAKE_MATCH_1})
  string(REGEX MATCH "Depends: ([^ \n]+)" _ "${fields}")
  set(main ${CMAKE_MATCH_1})
  file(MAKE_DIRECTORY ${root}/usr/share/doc)
  file(CREATE_LINK ${main} ${root}/usr/share/doc/${name} SYMBOLIC)

  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/*)
  list(SORT files)
  set(sums "")
  foreach(f IN LISTS files)
    if(NOT IS_SYMLINK ${root}/${f})
      # Debug files are read, never run.
      file(CHMOD ${root}/${f} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
      file(MD5 ${root}/${f} sum)
      string(APPEND sums "${sum}  ${f}\n")
    endif()
  endforeach()
  file(WRITE ${root}/DEBIAN/md5sums "${sums}")

  execute_process(COMMAND ${DPKG_DEB} --root-owner-group --build ${root} ${package}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${root})
endforeach()
