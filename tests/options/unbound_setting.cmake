# Compiles the Options table with one setting left unbound, its binding taken out or given to
# another setting, and passes only if the compiler refuses each with the table's own check: a
# check that a compiler could not evaluate would fail the build too, but so would it fail the
# table as it stands, which must compile.
#   cmake -DCOMPILE_COMMANDS=... -DSOURCE=... -DPROBE=... [-DCOMPILER=...] [-DEXTRA_FLAGS=...]
#         -P unbound_setting.cmake
# COMPILER names a compiler to use instead of the build's; where none of that name is
# installed, the script says "not installed" and does nothing.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CompileCommands.cmake)

set(unbound "keys::SplashScreen")
set(twice "keys::OpenLastFile")
set(refusal "each setting of the block is bound to one control")

unset(compiler)
if(DEFINED COMPILER)
  find_program(compiler NAMES ${COMPILER} NO_CACHE)
  if(NOT compiler)
    message("${COMPILER} is not installed")
    return()
  endif()
endif()

# The build's own command for the source: its compiler, flags and include folders.
file(READ "${COMPILE_COMMANDS}" commands)
turnwise_compile_files(files "${commands}")
list(FIND files "${SOURCE}" i)
if(i EQUAL -1)
  message(FATAL_ERROR "${SOURCE} is not in ${COMPILE_COMMANDS}")
endif()
turnwise_compile_entry(command directory "${commands}" ${i})

# The same command on the probe, syntax only.
separate_arguments(extra UNIX_COMMAND "${EXTRA_FLAGS}")
turnwise_syntax_command(words "${command}" "${SOURCE}" "${PROBE}" "${compiler}" "${extra}")
list(GET words 0 name)
string(STRIP "${name} ${EXTRA_FLAGS}" name)

function(compile text result_var output_var)
  file(WRITE "${PROBE}" "${text}")
  execute_process(COMMAND ${words} WORKING_DIRECTORY "${directory}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

# The table as it stands compiles: a refusal below is the probe's doing.
file(READ "${SOURCE}" text)
compile("${text}" result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${name} refused the table as it stands:\n${output}")
endif()

# The line that binds the setting: taken out, and given to another setting (the lists then
# have the same length, and only comparing the settings finds the gap).
string(REGEX MATCHALL "[^\n]*<${unbound}, [^\n]*\n" binding "${text}")
list(LENGTH binding found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "expected one line binding ${unbound} in ${SOURCE}, found ${found}")
endif()
string(REPLACE "${binding}" "" removed "${text}")
string(REPLACE "<${unbound}, " "<${twice}, " rebound "${binding}")
string(REPLACE "${binding}" "${rebound}" reassigned "${text}")

foreach(probe removed reassigned)
  compile("${${probe}}" result output)
  if(result EQUAL 0)
    message(FATAL_ERROR "${name} took the table with ${unbound} ${probe}")
  endif()
  string(FIND "${output}" "${refusal}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name} refused the table with ${unbound} ${probe}, but not with \"${refusal}\":\n${output}")
  endif()
endforeach()
message("${name} refused the table with ${unbound} removed or reassigned: ${refusal}")
