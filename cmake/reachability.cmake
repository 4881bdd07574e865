# What the running client reaches: the client linked once more from every object of src/ (not only the
# ones an archive's selective pull brings in), each function in its own section, and the linker's garbage
# collection asked to say what it drops. scripts/check-reach.sh holds the dropped functions against
# src/app/unreached.txt (CTest functions_reached).
#
# The objects are a build of their own: -O0 with no sanitizer. At -O1 a function whose every call was
# inlined keeps its out-of-line copy with nothing pointing at it, and would be reported as unreached
# though it runs (in twelve scene files compiled as the ci preset does, 2 of 248 functions lost every
# call of their own file that way); at -O0 nothing is inlined, so what the linker drops is what nothing
# calls. The objects are compiled in unity batches like the game code's; ccache keeps them like the others.
# Off by default (a build of its own); the ci preset turns it on.
option(QL_REACH "Link the reachability client and register the functions_reached check (GCC or clang, lld or GNU ld)" OFF)
if(QL_REACH AND NOT QL_FUZZ AND BUILD_TESTING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(_reach_options -O0 -g0 -ffunction-sections)
  # A reach object takes the source set of its folder's library and what that library compiles with,
  # minus the sanitizers the preset puts on every target.
  function(ql_reach_objects name)
    add_library(${name} OBJECT ${ARGN})
    get_target_property(_opts ${name} COMPILE_OPTIONS)
    if(_opts)
      list(FILTER _opts EXCLUDE REGEX "sanitize")
      set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "${_opts}")
    endif()
    target_compile_options(${name} PRIVATE ${_reach_options})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    # Batched as the game code is: a function keeps its own section inside a batch, so the linker drops
    # the same functions, with far fewer compiles.
    ql_unity(${name})
  endfunction()

  ql_reach_objects(ql_reach_platform ${PLATFORM_SOURCES})
  target_compile_definitions(ql_reach_platform PRIVATE ASIO_STANDALONE ASIO_NO_DEPRECATED)
  target_link_libraries(ql_reach_platform PRIVATE SDL2::SDL2 PkgConfig::SDL2_MIXER PkgConfig::OPENCC
    PkgConfig::QRENCODE JPEG::JPEG PNG::PNG fmt::fmt Threads::Threads)
  set(_reach_objects $<TARGET_OBJECTS:ql_reach_platform>)
  foreach(folder ${QL_CORE_FOLDERS})
    ql_glob(_src ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    if(_src)
      ql_reach_objects(ql_reach_${folder} ${_src})
      target_link_libraries(ql_reach_${folder} PRIVATE fmt::fmt ZLIB::ZLIB)
      list(APPEND _reach_objects $<TARGET_OBJECTS:ql_reach_${folder}>)
    endif()
  endforeach()
  ql_reach_objects(ql_reach_app ${APP_SOURCES} ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(ql_reach_app PRIVATE fmt::fmt)
  list(APPEND _reach_objects $<TARGET_OBJECTS:ql_reach_app>)

  # The link names every object itself, so each one is in the graph whether or not anything needs it;
  # the launcher keeps the linker's list of dropped sections in reach-gc.txt.
  set(QL_REACH_GC ${CMAKE_BINARY_DIR}/reach-gc.txt)
  add_executable(ql-reach ${_reach_objects})
  set_target_properties(ql-reach PROPERTIES LINKER_LANGUAGE CXX
    RULE_LAUNCH_LINK "bash ${CMAKE_SOURCE_DIR}/scripts/check-reach.sh --capture ${QL_REACH_GC} --")
  get_target_property(_lopts ql-reach LINK_OPTIONS)
  if(_lopts)
    list(FILTER _lopts EXCLUDE REGEX "sanitize")
    set_target_properties(ql-reach PROPERTIES LINK_OPTIONS "${_lopts}")
  endif()
  target_link_options(ql-reach PRIVATE -Wl,--gc-sections -Wl,--print-gc-sections)
  target_link_libraries(ql-reach PRIVATE SDL2::SDL2 PkgConfig::SDL2_MIXER PkgConfig::OPENCC PkgConfig::QRENCODE
    JPEG::JPEG PNG::PNG fmt::fmt Threads::Threads ZLIB::ZLIB)

  add_test(NAME functions_reached COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-reach.sh
    --check ${QL_REACH_GC} ${CMAKE_SOURCE_DIR})
  set_tests_properties(functions_reached PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endif()

# No two folders include each other both ways: scripts/check-layers.sh (CTest includes_run_downward).
# No log-only stub: a log line or lambda that only says a step is not built is listed in src/app/unwired.txt
# with its owner (scripts/check-stubs.sh).
if(BUILD_TESTING AND NOT QL_FUZZ)
  add_test(NAME stubs_listed COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-stubs.sh ${CMAKE_SOURCE_DIR})
  # The three dead-end checks' verdicts on made-up trees (and a small linked program).
  add_test(NAME dead_end_checks_verdicts COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/test-dead-end-checks.sh
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/dead-end-selftest)
endif()
