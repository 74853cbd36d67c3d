# gallix_game_tests(): the test programs of one game, the same for all four.
#
#   gallix_game_tests(GAME
#     TESTS <sources>              rules through the driver, and the built program's command line
#     WINDOW_TESTS <sources>       the window rendered offscreen by the desktop presenter
#     RELIABILITY_TESTS <sources>  long random play and hostile word files
#     LIBRARIES <targets>)         what the rules' tests link besides the game and the driver
#
# Every test is named "GAME." and its case, so that one filter picks a game. The smoke test starts
# the real program with scripts/smoke_GAME in an X server, which that script sees to.
function(gallix_game_tests game)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "TESTS;WINDOW_TESTS;RELIABILITY_TESTS;LIBRARIES")
  set(samples GALLIX_SAMPLES="${PROJECT_SOURCE_DIR}/samples")

  add_executable(${game}_tests ${ARG_TESTS})
  target_link_libraries(${game}_tests PRIVATE ${game}_game surface_testing surface_program_testing ${ARG_LIBRARIES}
                        GTest::gtest_main)
  # The command-line test runs the built program itself.
  target_compile_definitions(${game}_tests PRIVATE GAME_PROGRAM="$<TARGET_FILE:${game}>" ${samples})
  add_dependencies(${game}_tests ${game})
  gtest_discover_tests(${game}_tests TEST_PREFIX "${game}." DISCOVERY_TIMEOUT 60)

  if(ARG_WINDOW_TESTS)
    add_executable(${game}_window_tests ${ARG_WINDOW_TESTS})
    target_link_libraries(${game}_window_tests PRIVATE ${game}_game surface_testing surface_qt_testing GTest::gtest_main)
    gtest_discover_tests(${game}_window_tests TEST_PREFIX "${game}." DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()

  add_executable(${game}_reliability_tests ${ARG_RELIABILITY_TESTS})
  target_link_libraries(${game}_reliability_tests PRIVATE ${game}_game surface_testing GTest::gtest_main)
  target_compile_definitions(${game}_reliability_tests PRIVATE ${samples})
  gtest_discover_tests(${game}_reliability_tests TEST_PREFIX "${game}." DISCOVERY_TIMEOUT 60
    TEST_FILTER "-*TwoHundredMegabytes*")
  # Each game holds a 200 MB file in memory a few times over; one game at a time is enough.
  add_test(NAME ${game}.two_hundred_megabytes
           COMMAND ${game}_reliability_tests --gtest_filter=*TwoHundredMegabytes*)
  set_tests_properties(${game}.two_hundred_megabytes PROPERTIES RESOURCE_LOCK gallix_big_file TIMEOUT 600)

  add_test(NAME ${game}.smoke COMMAND ${PROJECT_SOURCE_DIR}/scripts/smoke_${game} $<TARGET_FILE:${game}>)
  # Without a display the script runs on a private Xvfb; with no Xvfb either it exits 77, a skip.
  set_tests_properties(${game}.smoke PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
endfunction()
