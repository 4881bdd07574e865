# What the running client reaches: the client linked once more from every object of src/ (not only the
# ones an archive's selective pull brings in), each function in its own section, and the linker's garbage
# collection asked to say what it drops. scripts/check-reach.sh holds the dropped functions against
# src/app/unreached.txt (CTest functions_reached).
#
# The objects are the client's own, compiled with QL_REACH_COMPILE_OPTIONS (CMakeLists.txt): no second
# build of the game code. Two things of an optimised, sanitized build would hide an unreached function,
# and both are taken care of: inlining (a global function whose every call was inlined keeps an
# out-of-line copy that nothing points at, so it would be reported though it runs) is kept off global
# functions by -fPIC; and the address sanitizer's constructor registers every global variable of its
# object, which would keep alive a table of function pointers that nothing reads, so the link takes
# copies of the objects without those constructors (scripts/check-reach.sh --capture).
# Off by default; the ci preset turns it on.
if(QL_REACH AND NOT QL_FUZZ AND BUILD_TESTING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(_reach_objects $<TARGET_OBJECTS:ql_platform>)
  foreach(folder ${QL_CORE_FOLDERS})
    if(TARGET ql_${folder})
      list(APPEND _reach_objects $<TARGET_OBJECTS:ql_${folder}>)
    endif()
  endforeach()
  list(APPEND _reach_objects $<TARGET_OBJECTS:ql_core> $<TARGET_OBJECTS:ql_client_main>)

  # The link names every object itself, so each one is in the graph whether or not anything needs it;
  # the launcher keeps the linker's list of dropped sections in reach-gc.txt.
  set(QL_REACH_GC ${CMAKE_BINARY_DIR}/reach-gc.txt)
  add_executable(ql-reach ${_reach_objects})
  set_target_properties(ql-reach PROPERTIES LINKER_LANGUAGE CXX
    RULE_LAUNCH_LINK "bash ${CMAKE_SOURCE_DIR}/scripts/check-reach.sh --capture ${QL_REACH_GC} --")
  target_link_options(ql-reach PRIVATE -Wl,--gc-sections -Wl,--print-gc-sections)
  target_link_libraries(ql-reach PRIVATE SDL2::SDL2 PkgConfig::OPENCC PkgConfig::QRENCODE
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
