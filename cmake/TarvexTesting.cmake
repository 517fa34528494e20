# add_unit_test(NAME name SOURCES ... LIBS ... [LABELS ...] [GUI]): one GoogleTest program; ctest lists
# each of its test cases (found when the tests run, so building needs no display), labelled with the
# kind (core or gui) and the program's name (ctest -L '^test_runner$' runs one program's cases).
# GUI tests get the label "gui" and each case runs under an X server of its own (run-under-xvfb.sh);
# where Xvfb is not installed they build, and ctest reports them as skipped.
# Every case runs in surroundings of its own (run-in-test-home.sh: HOME, the XDG folders, the MIME
# database and the icon themes from scratch folders), so nothing installed on the machine, Tarvex's
# own package included, changes a verdict. TARVEX_TEST_HOME is that launcher with its arguments, for
# tests added by hand.
include(GoogleTest)
find_program(TARVEX_XVFB Xvfb)
if(NOT TARVEX_XVFB)
  message(STATUS "Xvfb not found: the window tests will be reported as skipped")
endif()
set(TARVEX_XVFB_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/run-under-xvfb.sh)
set(TARVEX_TEST_HOME ${CMAKE_CURRENT_LIST_DIR}/run-in-test-home.sh ${PROJECT_BINARY_DIR}/test-scratch
    ${PROJECT_SOURCE_DIR}/tests/support/share)

function(add_unit_test)
  cmake_parse_arguments(UT "GUI" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${UT_NAME} ${UT_SOURCES})
  tarvex_set_warnings(${UT_NAME})
  target_link_libraries(${UT_NAME} PRIVATE ${UT_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  set(labels ${UT_LABELS})
  if(UT_GUI)
    list(APPEND labels gui)
    if(NOT TARVEX_XVFB)
      # One stand-in that says why the program's cases did not run.
      add_test(NAME ${UT_NAME} COMMAND ${TARVEX_XVFB_LAUNCHER} $<TARGET_FILE:${UT_NAME}>)
      set_tests_properties(${UT_NAME} PROPERTIES LABELS "${labels}" SKIP_RETURN_CODE 77)
      return()
    endif()
    set_target_properties(${UT_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${TARVEX_TEST_HOME};${TARVEX_XVFB_LAUNCHER}")
  else()
    list(APPEND labels core)
    set_target_properties(${UT_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${TARVEX_TEST_HOME}")
  endif()
  gtest_discover_tests(${UT_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
  # The labels (the kind, the program's name, any given) go on after the discovery, whose PROPERTIES
  # take one value each: ctest reads this file after the one that lists the cases in ${UT_NAME}_TESTS.
  list(APPEND labels ${UT_NAME})
  set(label_file ${CMAKE_CURRENT_BINARY_DIR}/${UT_NAME}_labels.cmake)
  file(WRITE ${label_file} "if(DEFINED ${UT_NAME}_TESTS)\n  set_tests_properties(\${${UT_NAME}_TESTS} PROPERTIES LABELS \"${labels}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_file})
endfunction()
