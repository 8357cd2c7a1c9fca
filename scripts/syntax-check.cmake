# Writes a Ninja file that compiles sources of the build again, syntax only, with another
# compiler or more flags (scripts/syntax-check runs it).
#   cmake -DCOMPILE_COMMANDS=... -DNINJA_FILE=... -DCOMPILER=... [-DFLAGS=...] [-DUNDER=folder]
#         -P syntax-check.cmake
# UNDER keeps the sources in that folder and below; without it, every source the build compiles.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/CompileCommands.cmake)

separate_arguments(extra UNIX_COMMAND "${FLAGS}")
get_filename_component(compiler_name "${COMPILER}" NAME)

# A word as sh reads it back, in a Ninja file (where $ is written $$).
function(shell_word out word)
  string(REPLACE "'" "'\\''" word "${word}")
  string(REPLACE "$" "$$" word "${word}")
  set(${out} "'${word}'" PARENT_SCOPE)
endfunction()

set(ninja "rule check\n  command = cd $dir && $cmd\n  description = ${compiler_name} $file\n")
file(READ "${COMPILE_COMMANDS}" commands)
turnwise_compile_files(files "${commands}")
set(seen)
set(i -1)
foreach(file IN LISTS files)
  math(EXPR i "${i} + 1")
  string(FIND "${file}" "${UNDER}/" at)
  if(file IN_LIST seen OR (UNDER AND NOT at EQUAL 0))
    continue()
  endif()
  list(APPEND seen "${file}")
  turnwise_compile_entry(command directory "${commands}" ${i})
  turnwise_syntax_command(words "${command}" "${file}" "${file}" "${COMPILER}" "${extra}")
  set(cmd)
  foreach(word IN LISTS words)
    shell_word(word "${word}")
    string(APPEND cmd " ${word}")
  endforeach()
  shell_word(directory "${directory}")
  string(REPLACE "$" "$$" shown "${file}")
  string(APPEND ninja "build source${i}: check\n  dir = ${directory}\n  cmd =${cmd}\n  file = ${shown}\n")
endforeach()
list(LENGTH seen checked)
if(checked EQUAL 0)
  message(FATAL_ERROR "no source under ${UNDER} in ${COMPILE_COMMANDS}")
endif()
file(WRITE "${NINJA_FILE}" "${ninja}")
string(STRIP "${compiler_name} ${FLAGS}" shown)
message("Compiling ${checked} sources with ${shown}, syntax only")
