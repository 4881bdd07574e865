# The fuzz build compiles the sources with clang 14, CI builds the game code and the tools with GCC: this
# CTest entry runs the translation units of this build that the fuzz build compiles too (the game code, the
# practice server, the data kit, the fixture writers, and the fuzz harnesses unless this build compiles
# them with clang itself, QL_TEST_CXX) through clang 14 (parse and semantic checks, constant evaluation
# included), so code that clang 14 rejects or crashes on fails CI and not a later fuzz run.
# scripts/clang-check.py says what it runs; QL_CLANG_CHECK=OFF leaves it out.
option(QL_CLANG_CHECK "CTest entry compiling the fuzz build's sources with clang 14 too" ON)
if(QL_CLANG_CHECK AND BUILD_TESTING AND NOT QL_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  add_test(NAME sources_compile_with_clang14
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/clang-check.py ${CMAKE_BINARY_DIR})
  # Its own parallelism keeps the cores busy; a high cost starts it first so it does not finish last.
  set_tests_properties(sources_compile_with_clang14 PROPERTIES COST 1000 TIMEOUT 5400)
  # Its verdicts on a made-up build (units run together that clash, a unit clang rejects).
  add_test(NAME clang_check_verdicts COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/test-clang-check.sh ${CMAKE_SOURCE_DIR}
    ${CMAKE_BINARY_DIR}/clang-check-selftest)
endif()
