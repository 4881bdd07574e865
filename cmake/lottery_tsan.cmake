# The compound-bet worker under ThreadSanitizer: the engine and its tests alone, compiled and linked with
# -fsanitize=thread only. ThreadSanitizer cannot share a program with the address sanitizer that the ci
# preset puts on everything else, so this target drops the directory's sanitizer flags.
if(BUILD_TESTING AND NOT QL_FUZZ)
  find_package(GTest REQUIRED)
  add_executable(test_lottery_tsan
    ${CMAKE_SOURCE_DIR}/src/events/compound_bets.cpp
    ${CMAKE_SOURCE_DIR}/src/base/numbers.cpp
    ${CMAKE_SOURCE_DIR}/tests/lottery/compound_bets_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/lottery/compound_worker_stress_test.cpp)
  foreach(_prop COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(_opts test_lottery_tsan ${_prop})
    if(_opts)
      list(FILTER _opts EXCLUDE REGEX "sanitize")
      set_target_properties(test_lottery_tsan PROPERTIES ${_prop} "${_opts}")
    endif()
  endforeach()
  target_include_directories(test_lottery_tsan PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(test_lottery_tsan PRIVATE -fsanitize=thread -O1 -g1)
  target_link_options(test_lottery_tsan PRIVATE -fsanitize=thread)
  target_link_libraries(test_lottery_tsan PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
  add_test(NAME test_lottery_tsan COMMAND test_lottery_tsan --gtest_color=no --gtest_brief=1)
  set_tests_properties(test_lottery_tsan PROPERTIES ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")
endif()
