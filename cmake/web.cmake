# The browser build: the four games as web pages, each its own .js and .wasm beside a page of plain
# HTML, all in site/ of the build folder. Included by the top-level file when configured with emcmake.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "GALLIX_WEB builds with Emscripten: configure with emcmake (see scripts/web)")
endif()

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE MinSizeRel)
endif()
# The site is what a player downloads: smallest code, no debug information.
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
set(CMAKE_C_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
# The model ends a program and reports a bad word file by throwing; the browser's own exceptions
# cannot yet wait on a box, so the classic ones are used everywhere.
add_compile_options(-fexceptions)

set(GALLIX_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${GALLIX_SITE_DIR})

add_compile_options(-Wall -Wextra)
include(${CMAKE_CURRENT_LIST_DIR}/web_utf8proc.cmake)

# The games' tests run in the desktop build; in this one their declarations are passed over.
function(gallix_game_tests)
endfunction()

add_subdirectory(surface)

# Each game's page, and the sample word file its first visit puts where the game reads it, by the
# folder of the game's storage: drive_c is drive C, current the folder it starts in, program its own.
set(web_sample_directors "directors.txt@drive_c/Mydocs/directors.txt")
set(web_sample_gallix_board "words.txt@current/words.txt")
set(web_sample_gallix_frames "File.txt@program/File.txt")
set(web_sample_gallix_words "Words.dat@drive_c/Words.dat")
# The faces each window is drawn in: every game's controls use the sans serif face in both weights.
set(web_faces_gallix_board sans-regular sans-bold comic-bold)
foreach(game directors gallix_board gallix_frames gallix_words)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${game}/CMakeLists.txt)
    continue()
  endif()
  add_subdirectory(${game})
  string(REPLACE "@" ";" sample "${web_sample_${game}}")
  list(GET sample 0 sample_file)
  list(GET sample 1 sample_place)
  if(NOT DEFINED web_faces_${game})
    set(web_faces_${game} sans-regular sans-bold)
  endif()
  gallix_web_page(${game} ${PROJECT_SOURCE_DIR}/samples/${sample_file} ${sample_place} ${web_faces_${game}})
endforeach()

gallix_web_site_files()
include(${PROJECT_SOURCE_DIR}/bench/web/floor_page.cmake)
