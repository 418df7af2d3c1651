# Every target gets the same warnings and the determinism flags.
function(vx_configure_target target)
  target_compile_options(${target} PRIVATE ${VX_DETERMINISM_FLAGS} -Wall -Wextra -Wno-unused-parameter)
  if(VX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(VX_LTO)
    # GCC names the fields of a coroutine's frame after its own temporaries, numbered per file, so
    # the link-time check takes one routine's frame, seen from two files, for two different types.
    target_link_options(${target} PRIVATE -Wno-odr)
  endif()
  if(VX_SANITIZE)
    # Line tables are all a sanitizer report needs, at a third of the full debug information's size.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -g1)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VX_FUZZ)
    # Coverage for libFuzzer in every library the targets link; the targets add libFuzzer's main.
    # Clang 14 cannot assemble its function-type check together with coverage in some routines.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VX_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

# How the game's own libraries link: static, or shared when VX_SHARED_LIBS asks for it.
if(VX_SHARED_LIBS)
  set(VX_LIBRARY_KIND SHARED)
else()
  set(VX_LIBRARY_KIND STATIC)
endif()

# A library made of every .cpp under the given folders (relative to the source root), but the files
# named after EXCLUDE (relative to the source root too). STATIC keeps it static in every build (the
# test fixtures, which carry GoogleTest, a static library that must be in each program once).
function(vx_glob_library target)
  cmake_parse_arguments(L "STATIC" "" "EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS L_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "// ${target} has no sources yet\n")
    set(sources ${stub})
  endif()
  if(L_STATIC)
    add_library(${target} STATIC ${sources})
  else()
    add_library(${target} ${VX_LIBRARY_KIND} ${sources})
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  vx_configure_target(${target})
endfunction()

# A GoogleTest executable made of every .cpp under the given test folders; nothing when they are empty.
# NO_SUPPORT keeps the platform tests free of the game library and its fixtures; ENV adds variables to
# the environment its tests run in.
function(vx_glob_test target)
  cmake_parse_arguments(T "NO_SUPPORT" "" "DIRS;LIBS;ENV" ${ARGN})
  set(sources)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  if(NOT T_NO_SUPPORT)
    list(APPEND T_LIBS vx_test_support)
    # The test environment the fixtures' tests run in (tests/CMakeLists.txt names it).
    list(APPEND sources ${VX_TEST_ENVIRONMENT})
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  vx_configure_target(${target})
  if(TARGET vx_asset_bundles)
    add_dependencies(${target} vx_asset_bundles)
  endif()
  set(properties TIMEOUT 300)
  if(T_ENV)
    list(APPEND properties ENVIRONMENT "${T_ENV}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()
