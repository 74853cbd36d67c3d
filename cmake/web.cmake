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
# The model ends a program, and reports a run-time error the game did not trap, by throwing; the
# browser's own exceptions cannot yet wait on a box, so the classic ones are used everywhere.
add_compile_options(-fexceptions)

# The classic exceptions make every call in a function that can catch one a call through
# JavaScript, which made the pages start markedly slower; so only the functions that catch (by the
# compiler's names) can. An exception passes the others without their destructors, which is sound
# while every one of these ends the program. A function renamed here must be renamed in this list.
set(web_catching
  _ZN7surface4Form8dispatchERKNSt3__28functionIFvvEEE
  _ZN7surface3web9Presenter8dispatchERKNSt3__28functionIFvvEEE
  _ZN7surface11run_programEiPPcRKNS_12ProgramAboutERKNSt3__28functionIFNS5_10unique_ptrINS_4FormENS5_14default_deleteIS8_EEEERNS_4HostERNS_12RandomSourceEEEEE
)
list(JOIN web_catching "," web_catching)
add_compile_options(-sEXCEPTION_CATCHING_ALLOWED=[${web_catching}])
add_link_options(-sEXCEPTION_CATCHING_ALLOWED=[${web_catching}])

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
