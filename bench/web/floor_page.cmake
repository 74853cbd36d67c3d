# The floor page of the web rows in scripts/bench: one canvas and one button, painted by a C++ main
# and built as a game page is (see surface/web/CMakeLists.txt): the same compiler and flags, its own
# JavaScript library, and a call that waits on the browser under ASYNCIFY, as a game's fonts do.
# It goes to bench-floor/ beside site/, so that the site a host serves, and the files its offline
# worker keeps, stay the games' own.
set(GALLIX_BENCH_FLOOR_DIR ${CMAKE_BINARY_DIR}/bench-floor)
set(floor_library ${CMAKE_CURRENT_LIST_DIR}/floor_page.js)

add_executable(bench_floor_page ${CMAKE_CURRENT_LIST_DIR}/floor_page.cpp)
set_target_properties(bench_floor_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GALLIX_BENCH_FLOOR_DIR})
target_link_options(bench_floor_page PRIVATE
  -fexceptions
  "SHELL:--js-library ${floor_library}"
  -sASYNCIFY
  -sASYNCIFY_IGNORE_INDIRECT
  "-sASYNCIFY_IMPORTS=[floor_wait_fonts,invoke_*]"
  -sASYNCIFY_STACK_SIZE=65536
  "-sEXPORTED_FUNCTIONS=[_main,_floor_click]"
  -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web
  -sDYNAMIC_EXECUTION=0
)
set_property(TARGET bench_floor_page APPEND PROPERTY LINK_DEPENDS ${floor_library})
configure_file(${CMAKE_CURRENT_LIST_DIR}/floor_page.html.in ${GALLIX_BENCH_FLOOR_DIR}/bench_floor_page.html COPYONLY)
