# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a help2man include with a COMMANDS section: each command's own --help, as the program
# prints it, so that the manual page lists every option of every command.
#   cmake -DCLI=zeilwerk-cli -DOUT=file.h2m -P this
# The commands are those the program's own --help lists, two spaces in, under "Commands:".
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE usage RESULT_VARIABLE status TIMEOUT 60)
string(REGEX MATCHALL "\n  [a-z][a-z-]*  " lines "${usage}")
set(commands)
foreach(line IN LISTS lines)
  string(STRIP "${line}" command)
  list(APPEND commands ${command})
endforeach()
if(NOT status EQUAL 0 OR NOT commands)
  message(FATAL_ERROR "${CLI} --help lists no commands (${status})")
endif()
set(text "[COMMANDS]\n")
foreach(command IN LISTS commands)
  execute_process(COMMAND ${CLI} ${command} --help
                  OUTPUT_VARIABLE help RESULT_VARIABLE status TIMEOUT 60)
  if(NOT status EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${CLI} ${command} --help failed (${status})")
  endif()
  # roff: a backslash is written \e, and a line starting with a dot or an apostrophe would be
  # a request.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(APPEND text ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${OUT} "${text}")
