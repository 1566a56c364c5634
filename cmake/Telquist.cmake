# ccache, when it is installed, keeps object files across clean builds.
find_program(TELQUIST_CCACHE ccache)
if(TELQUIST_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${TELQUIST_CCACHE})
endif()

# One precompiled header for every library, built once and reused (a header precompiled per
# target cost a third of a clean build). The test programs reuse the one of the test support
# library in the same way.
file(WRITE ${CMAKE_BINARY_DIR}/pch/telquist_pch.cpp "// The translation unit of the shared precompiled header.\n")
add_library(telquist_pch STATIC ${CMAKE_BINARY_DIR}/pch/telquist_pch.cpp)
target_link_libraries(telquist_pch PUBLIC Qt6::Core)
target_precompile_headers(telquist_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/Precompiled.h)

# telquist_library(<name> [DEPS <targets>...])
# One static library per source folder, made of every .cpp/.h in it (and below, except
# folders that have a CMakeLists.txt of their own). A folder with no source yet gives an
# INTERFACE library, so that dependants link to it all the same.
function(telquist_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM telquist_pch)
    # A folder's files are compiled together in batches, so the headers they share are read
    # and their inline code generated once a batch: names at file level (anonymous namespaces
    # included) must be unique within a folder.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# telquist_test(<name> [DEPS <targets>...])
# One test program per test folder, made of every .cpp in it, with the shared test main.
function(telquist_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE telquist_test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM telquist_test_support)
  # Qt's test library names each program's folders in macros, which would make the shared
  # precompiled header unusable; nothing here reads it.
  target_compile_options(${name} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  # In a batch, a fixture of a file's anonymous namespace is seen as declared in a header.
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  # Test files are compiled in batches too, as the libraries are.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  # One CTest test per program: every test of a folder runs in one process (each still gets
  # its own working folder, database and session), which spares a sanitized process start and
  # a listing run per test case.
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
endfunction()

