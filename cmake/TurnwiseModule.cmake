# One static library per source folder: every .cpp/.h in it is part of it, so adding a
# file needs no change to a CMakeLists. A folder of headers alone is an INTERFACE library.
function(turnwise_module name dir)
  cmake_parse_arguments(TM "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  file(GLOB compiled CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT compiled)
    add_library(${name} INTERFACE ${sources})
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${TM_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${TM_DEPS} PRIVATE turnwise_build_flags)
endfunction()

# One GoogleTest executable per test folder, discovered by CTest before the run (so the
# build never needs a display). PROPERTIES adds test properties to each of its tests;
# LAUNCHER names a program that runs it (and its listing) in its stead. CORE: it tests a part
# that builds without a window system: it links the QtCore test support only, and every object
# of DEPS, so that an object that needs more than its library declares fails the link even
# when no test calls it. GUI: the same on QtGui, for a part that draws into pictures without a
# window.
function(turnwise_tests name dir)
  cmake_parse_arguments(TT "CORE;GUI" "LAUNCHER" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  if(TT_CORE OR TT_GUI)
    if(TT_CORE)
      set(support turnwise_test_main_core)
    else()
      set(support turnwise_test_support_gui)
    endif()
    target_link_libraries(${name} PRIVATE turnwise_build_flags ${support} ${TT_DEPS})
    # Every object of DEPS, not only those its tests use. Not $<LINK_LIBRARY:WHOLE_ARCHIVE>:
    # CMake 3.25 writes tw_platform, which the support links too, whole twice on the link line,
    # and every symbol of it is then defined twice.
    foreach(dep ${TT_DEPS})
      target_sources(${name} PRIVATE $<TARGET_OBJECTS:${dep}>)
    endforeach()
  else()
    target_link_libraries(${name} PRIVATE turnwise_build_flags turnwise_test_support ${TT_DEPS})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TURNWISE_OUTPUT_DIR})
  if(TT_LAUNCHER)
    # Read when the tests are declared; newer CMake reads TEST_LAUNCHER instead.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${TT_LAUNCHER} TEST_LAUNCHER ${TT_LAUNCHER})
  endif()
  if(TT_PROPERTIES)
    set(properties PROPERTIES ${TT_PROPERTIES})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${TURNWISE_OUTPUT_DIR} ${properties})
endfunction()
