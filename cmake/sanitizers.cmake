# Build options for checked builds: AddressSanitizer with UndefinedBehaviorSanitizer, and the libFuzzer targets.
option(GALLIX_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(GALLIX_FUZZ "Add the libFuzzer targets of fuzz/ (needs clang)" OFF)

if(GALLIX_SANITIZE)
  # Undefined behaviour stops the program at once, so a test cannot pass over it with a warning.
  set(GALLIX_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${GALLIX_SANITIZE_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

if(GALLIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GALLIX_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for the fuzzer in every library; only the fuzz targets link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
