# The one test program that needs a real video driver: it runs under a throwaway X server (xvfb-run -a)
# with the X11 driver, and there a display that cannot be opened is a failure. The plain run that every
# test folder gets (with the dummy driver) skips its cases. The window draws through SDL's software renderer:
# the GL driver a throwaway X server offers keeps allocations past its unloading, which the leak check reports.
if(TARGET test_xvfb)
  target_link_libraries(test_xvfb PRIVATE SDL2::SDL2)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    # The whole-client runs read and write the data kit's folders (settings, option files, logs), so each
    # shard plays in a copy of its own made from the untouched kit; the shards let two cores share the
    # longest entry of the run. Each shard's throwaway X server looks for a free display from its own
    # number up, so shards starting together never race for one display.
    # Named apart from QL_TEST_SHARDS_<folder>, which the plain run of this program would read once it
    # is cached (a second configure).
    set(QL_XVFB_SHARDS 3 CACHE STRING "Shards the X11 road program runs in, each a CTest entry of its own")
    set(_env "QL_SOURCE_DIR=${CMAKE_SOURCE_DIR};SDL_VIDEODRIVER=x11;SDL_RENDER_DRIVER=software;SDL_FRAMEBUFFER_ACCELERATION=0;SDL_AUDIODRIVER=dummy;QL_XVFB_REQUIRED=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/xvfb/lsan.supp")
    foreach(_k RANGE 1 ${QL_XVFB_SHARDS})
      set(_test test_xvfb_x11_${_k}of${QL_XVFB_SHARDS})
      set(_dir ${CMAKE_BINARY_DIR}/run/${_test})
      math(EXPR _index "${_k} - 1")
      math(EXPR _display "100 + 20 * ${_k}")
      file(MAKE_DIRECTORY ${_dir})
      add_test(NAME ${_test} COMMAND sh -c "rm -rf '${_dir}/kit-data' && cp -a '${QL_KIT_DATA}.pristine' '${_dir}/kit-data' && exec '${XVFB_RUN}' -a -n ${_display} '$<TARGET_FILE:test_xvfb>' --gtest_color=no --gtest_brief=1")
      set_tests_properties(${_test} PROPERTIES WORKING_DIRECTORY ${_dir} FIXTURES_REQUIRED kit_data COST 400
        ENVIRONMENT "${_env};QL_XVFB_DATA=${_dir}/kit-data;GTEST_TOTAL_SHARDS=${QL_XVFB_SHARDS};GTEST_SHARD_INDEX=${_index}")
    endforeach()
    # The window's present on a 16-bit screen as well: there the window's buffer has the picture's own
    # format and is written without a copy of our own, where the 24-bit screen above converts from one.
    add_test(NAME test_xvfb_x11_16bit COMMAND ${XVFB_RUN} -a -n 180 -s "-screen 0 1024x768x16"
      $<TARGET_FILE:test_xvfb> --gtest_color=no --gtest_brief=1 --gtest_filter=WindowPresentTest.*)
    set_tests_properties(test_xvfb_x11_16bit PROPERTIES ENVIRONMENT "${_env}")
  else()
    message(STATUS "xvfb-run not found: the X11 editor typing test is not registered (scripts/install-deps.sh)")
  endif()
endif()
