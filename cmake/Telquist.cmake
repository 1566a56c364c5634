# ccache, when it is installed, keeps object files across clean builds.
find_program(TELQUIST_CCACHE ccache)
if(TELQUIST_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${TELQUIST_CCACHE})
endif()

# lld, when it is installed, links a sanitized test program in two thirds of the time of the
# default linker.
find_program(TELQUIST_LLD ld.lld)
if(TELQUIST_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# One precompiled header for every library, built once and reused (a header precompiled per
# target cost a third of a clean build). The test programs reuse the one of the test support
# of rules in the same way.
file(WRITE ${CMAKE_BINARY_DIR}/pch/telquist_pch.cpp "// The translation unit of the shared precompiled header.\n")
add_library(telquist_pch STATIC ${CMAKE_BINARY_DIR}/pch/telquist_pch.cpp)
target_link_libraries(telquist_pch PUBLIC Qt6::Core)
set_target_properties(telquist_pch PROPERTIES AUTOMOC OFF)
target_precompile_headers(telquist_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/Precompiled.h)
# The libraries with windows reuse a second one that holds the Qt Widgets headers too: every
# batch of window files reads them, and a rules library never sees them.
file(WRITE ${CMAKE_BINARY_DIR}/pch/telquist_pch_widgets.cpp "// The translation unit of the precompiled header of windows.\n")
add_library(telquist_pch_widgets STATIC ${CMAKE_BINARY_DIR}/pch/telquist_pch_widgets.cpp)
target_link_libraries(telquist_pch_widgets PUBLIC Qt6::Widgets)
set_target_properties(telquist_pch_widgets PROPERTIES AUTOMOC OFF)
target_precompile_headers(telquist_pch_widgets PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/PrecompiledWidgets.h)

# The files of a target are compiled together in batches (TELQUIST_UNITY), so the headers they
# share are read and their inline code generated once a batch: names at file level (anonymous
# namespaces included) must be unique within a target. A batch of 24 files holds every target
# but the reports' windows: a second batch of a test program cost two thirds of the first
# again, nearly all of it in reading the headers, and a batch takes about 1.5 GB to compile.
#
# In batches, moc's output joins the target's last batch: on its own (the generated
# mocs_compilation.cpp) it read again every header with a Q_OBJECT that the batches had read
# already, and a target without one compiled an empty file with the precompiled header loaded.
function(telquist_batches target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${TELQUIST_UNITY} UNITY_BUILD_BATCH_SIZE 24)
  if(TELQUIST_UNITY)
    get_target_property(bin ${target} BINARY_DIR)
    set(mocs ${bin}/${target}_autogen/mocs_compilation.cpp)
    set_source_files_properties(${mocs} PROPERTIES HEADER_FILE_ONLY ON)
    set(batched ${bin}/${target}_batches/mocs.cpp)
    file(CONFIGURE OUTPUT ${batched} CONTENT "// moc's output of ${target}, compiled in its last batch.\n#include \"${mocs}\"\n")
    target_sources(${target} PRIVATE ${batched})
    set_source_files_properties(${batched} PROPERTIES SKIP_AUTOGEN ON)
  endif()
endfunction()

# The library `name` of `sources` (none: an INTERFACE library, so that dependants link to it
# all the same). A library whose dependencies name Qt6::Widgets, or a folder's window library
# (`widgets` true), reuses the precompiled header of windows.
function(telquist_add_library name sources deps widgets)
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${deps})
    telquist_batches(${name})
    if(TELQUIST_SYNTAX_ONLY)
      # Each file read on its own, after the precompiled header every build includes before it:
      # what a file takes from the others of its batch fails here, what every build supplies
      # does not.
      target_compile_options(${name} PRIVATE -fsyntax-only)
    endif()
    if(widgets OR "Qt6::Widgets" IN_LIST deps)
      target_precompile_headers(${name} REUSE_FROM telquist_pch_widgets)
    else()
      target_precompile_headers(${name} REUSE_FROM telquist_pch)
    endif()
  else()
    add_library(${name} INTERFACE ${sources})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
endfunction()

# telquist_library(<name> [DEPS <targets>...])
# One static library per platform folder, made of every .cpp/.h in it.
function(telquist_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  telquist_add_library(${name} "${sources}" "${ARG_DEPS}" FALSE)
endfunction()

# telquist_folder(<folder> RULES <names>... [RULES_DEPS <targets>...] [DEPS <targets>...])
# The two libraries of a business folder:
#   telquist_<folder>_rules  the named files (each name its .cpp and/or .h, with its subfolder
#                            where it lies in one): values in, rows out, no widget. It links
#                            only RULES_DEPS: the platform's db and text and other rules
#                            libraries (telquist_check_rules enforces it).
#   telquist_<folder>        every other .cpp/.h of the folder and its subfolders (its windows);
#                            links its rules and DEPS.
# Either may be empty; it is then an INTERFACE library.
function(telquist_folder folder)
  cmake_parse_arguments(ARG "" "" "RULES;RULES_DEPS;DEPS" ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(rules)
  foreach(base ${ARG_RULES})
    set(found FALSE)
    foreach(ext cpp h)
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${base}.${ext})
        list(APPEND rules ${CMAKE_CURRENT_SOURCE_DIR}/${base}.${ext})
        set(found TRUE)
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "src/${folder}: the rules name ${base}, which is neither ${base}.cpp nor ${base}.h")
    endif()
  endforeach()
  set(windows ${all})
  if(rules)
    list(REMOVE_ITEM windows ${rules})
  endif()
  telquist_add_library(telquist_${folder}_rules "${rules}" "${ARG_RULES_DEPS}" FALSE)
  telquist_add_library(telquist_${folder} "${windows}" "telquist_${folder}_rules;${ARG_DEPS}" TRUE)
  set_property(GLOBAL APPEND PROPERTY TELQUIST_RULES_TARGETS telquist_${folder}_rules)
endfunction()

# telquist_test(<name> [RULES] [SOURCES <files>...] [DEPS <targets>...])
# One test program of a test folder, made of SOURCES (default: every .cpp/.h of the folder that
# no program before it in the folder took), with the shared test main. A RULES program tests rules alone: it links the rules test
# support (a working folder, a database and the session's values, no window) and is checked as
# the rules libraries are.
function(telquist_test name)
  cmake_parse_arguments(ARG "RULES" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    get_property(claimed DIRECTORY PROPERTY TELQUIST_TEST_SOURCES)
    if(claimed)
      list(REMOVE_ITEM sources ${claimed})
    endif()
  endif()
  set_property(DIRECTORY APPEND PROPERTY TELQUIST_TEST_SOURCES ${sources})
  if(NOT sources)
    return()
  endif()
  if(ARG_RULES)
    set(support telquist_test_support_rules telquist_test_main_rules)
    set_property(GLOBAL APPEND PROPERTY TELQUIST_RULES_TARGETS ${name})
  else()
    set(support telquist_test_support)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${support} ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(ARG_RULES)
    target_precompile_headers(${name} REUSE_FROM telquist_test_support_rules)
  else()
    target_precompile_headers(${name} REUSE_FROM telquist_test_support)
  endif()
  # Qt's test library names each program's folders in macros, which would make the shared
  # precompiled header unusable; nothing here reads it.
  target_compile_options(${name} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  # In a batch, a fixture of a file's anonymous namespace is seen by g++ as declared in a header.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  # Test files are compiled in batches too, as the libraries are.
  telquist_batches(${name})
  # One CTest test per program: every test of a folder runs in one process (each still gets
  # its own working folder, database and session), which spares a sanitized process start and
  # a listing run per test case.
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
endfunction()

# telquist_check_rules()
# Called once every target is defined: fails the configuration when a rules library or a rules
# test program reaches, through its link libraries at any depth, a widget, painting or printing
# library (Qt6::Widgets, Qt6::Gui, Qt6::PrintSupport), the platform's forms or report library,
# or any telquist library that is not a rules library (nor the platform's db or text).
function(telquist_check_rules)
  get_property(targets GLOBAL PROPERTY TELQUIST_RULES_TARGETS)
  foreach(top ${targets})
    set(queue ${top})
    set(seen ${top})
    set(via_${top} "${top}")
    while(queue)
      list(POP_FRONT queue current)
      if(NOT TARGET ${current})
        continue()
      endif()
      get_target_property(type ${current} TYPE)
      set(links)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${current} LINK_LIBRARIES)
        if(direct)
          list(APPEND links ${direct})
        endif()
      endif()
      get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND links ${interface})
      endif()
      foreach(link ${links})
        # $<LINK_ONLY:x> names x; other generator expressions name no target.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link MATCHES "^\\$<" OR link MATCHES "^-" OR link IN_LIST seen)
          continue()
        endif()
        list(APPEND seen ${link})
        set(path "${via_${current}} -> ${link}")
        set(via_${link} "${path}")
        # The embedded files of a library (qt_add_resources) come with it.
        string(REGEX REPLACE "_resources_[0-9]+$" "" owner "${link}")
        if(link MATCHES "^Qt[0-9]*::(Widgets|Gui|PrintSupport)$"
           OR (owner MATCHES "^telquist_" AND NOT owner MATCHES "_rules$"
               AND NOT owner MATCHES "^telquist_(platform_db|platform_text|pch)$"))
          message(FATAL_ERROR
            "${top} must not link ${link} (${path}). A rules library and the tests of rules take "
            "values and return values without a widget: they link only telquist_platform_db, "
            "telquist_platform_text and other *_rules libraries. Move the widget code to the "
            "folder's window library, or what the rules need of it to a header without widgets.")
        endif()
        list(APPEND queue ${link})
      endforeach()
    endwhile()
  endforeach()
endfunction()
