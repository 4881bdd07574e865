# The one test program that needs a real video driver: it runs under a throwaway X server (xvfb-run -a)
# with the X11 driver, and there a display that cannot be opened is a failure. The plain run that every
# test folder gets (with the dummy driver) skips its cases. The window draws through SDL's software renderer:
# the GL driver a throwaway X server offers keeps allocations past its unloading, which the leak check reports.
if(TARGET test_xvfb)
  target_link_libraries(test_xvfb PRIVATE SDL2::SDL2)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    # The whole-client runs read the data kit's folders, made once for the build (kit_data).
    set(_xvfb_data ${QL_KIT_DATA})
    add_test(NAME test_xvfb_x11 COMMAND ${XVFB_RUN} -a $<TARGET_FILE:test_xvfb> --gtest_color=no --gtest_brief=1)
    set_tests_properties(test_xvfb_x11 PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR} FIXTURES_REQUIRED kit_data
      ENVIRONMENT "QL_SOURCE_DIR=${CMAKE_SOURCE_DIR};SDL_VIDEODRIVER=x11;SDL_RENDER_DRIVER=software;SDL_FRAMEBUFFER_ACCELERATION=0;SDL_AUDIODRIVER=dummy;QL_XVFB_REQUIRED=1;QL_XVFB_DATA=${_xvfb_data};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/xvfb/lsan.supp")
  else()
    message(STATUS "xvfb-run not found: the X11 editor typing test is not registered (scripts/install-deps.sh)")
  endif()
endif()
