# For scripts (cmake -P) that compile a source of the build again, with its own flags and
# include folders as the build's compile_commands.json gives them; JSON is its text.

# The source of each entry, in the file's order.
function(turnwise_compile_files out json)
  set(files)
  string(JSON count LENGTH "${json}")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON file GET "${json}" ${i} file)
      list(APPEND files "${file}")
    endforeach()
  endif()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# The command of the entry at INDEX, and the folder it runs in.
function(turnwise_compile_entry command_out directory_out json index)
  string(JSON command GET "${json}" ${index} command)
  string(JSON directory GET "${json}" ${index} directory)
  set(${command_out} "${command}" PARENT_SCOPE)
  set(${directory_out} "${directory}" PARENT_SCOPE)
endfunction()

# The build's command for a source as a list of words that only checks the syntax: without an
# object file, on SOURCE (or on another file, for a copy of it) and by COMPILER when not empty,
# with the words of EXTRA after the build's flags.
function(turnwise_syntax_command out command source file compiler extra)
  separate_arguments(words UNIX_COMMAND "${command}")
  list(POP_FRONT words build_compiler)
  if(compiler)
    set(words_out "${compiler}")
  else()
    set(words_out "${build_compiler}")
  endif()
  set(skip FALSE)
  foreach(word IN LISTS words)
    if(skip)
      set(skip FALSE)
    elseif(word STREQUAL "-o")
      set(skip TRUE)
    elseif(word STREQUAL "-c")
      list(APPEND words_out ${extra} -fsyntax-only)
    elseif(word STREQUAL source)
      list(APPEND words_out "${file}")
    else()
      list(APPEND words_out "${word}")
    endif()
  endforeach()
  set(${out} "${words_out}" PARENT_SCOPE)
endfunction()
