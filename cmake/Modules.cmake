# Small helpers so that each module's CMakeLists.txt is one or two lines.

set(HW_WARNINGS -Wall -Wextra)
# CI builds with HW_WERROR=ON: the project's own code must build without a single warning.
option(HW_WERROR "Treat warnings in the project's own code as errors" OFF)
if(HW_WERROR)
  list(APPEND HW_WARNINGS -Werror)
endif()

function(hw_add_folders pattern)
  file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(dir ${l} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# Sources of a folder, recursively, leaving out subfolders that have a CMakeLists.txt of their own.
function(hw_collect_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  file(GLOB_RECURSE sublists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  set(result)
  foreach(src ${all})
    set(keep TRUE)
    foreach(sl ${sublists})
      get_filename_component(sd ${sl} DIRECTORY)
      string(FIND "${src}" "${sd}/" pos)
      if(pos EQUAL 0)
        set(keep FALSE)
      endif()
    endforeach()
    if(keep)
      list(APPEND result ${src})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(hw_common_options target)
  target_compile_options(${target} PRIVATE ${HW_WARNINGS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  if(HW_SANITIZE OR HW_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    target_compile_definitions(${target} PRIVATE HW_SANITIZE_BUILD=1)
  endif()
  if(HW_FUZZ)
    # Coverage for the fuzzers in every library they reach; only fuzz targets link libFuzzer.
    # clang 14 cannot emit coverage with UBSan's function-type check in coroutines ("Cannot
    # represent a difference across sections"), so that one check is left out here.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link -fno-sanitize=function)
  endif()
endfunction()

# hw_library(name DEPS a b c)
function(hw_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  hw_collect_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${name} STATIC ${srcs})
  hw_common_options(${name})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# hw_executable(name DEPS a b c)
function(hw_executable name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  hw_collect_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(${name} ${srcs})
  hw_common_options(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()

# hw_test(name DEPS a b c) — one GoogleTest executable for the folder, each test visible to CTest.
function(hw_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  hw_collect_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(${name} ${srcs})
  hw_common_options(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    HW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" HW_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # (A list value would be split into separate properties here, so the environment holds one
  # variable.) The label is the tests' first folder (engine, game, app, scenarios, structure), so a run can
  # pick a layer: ctest -L engine.
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" label "${rel}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${label}" ENVIRONMENT "SDL_VIDEODRIVER=offscreen")
endfunction()

# hw_fuzz_target(name SOURCE file.cpp DEPS a b c) — one libFuzzer executable (HW_FUZZ builds only).
function(hw_fuzz_target name)
  cmake_parse_arguments(A "" "SOURCE" "DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCE})
  hw_common_options(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
