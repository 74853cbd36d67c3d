# utf8proc compiled from its C source for the browser build, under the name the desktop's pkg-config gives it.
# GALLIX_UTF8PROC_SOURCE is the folder holding utf8proc.c; scripts/web_utf8proc fetches it from Debian.
set(GALLIX_UTF8PROC_SOURCE "" CACHE PATH "Folder holding utf8proc.c and utf8proc.h (see scripts/web_utf8proc)")
if(NOT EXISTS "${GALLIX_UTF8PROC_SOURCE}/utf8proc.c")
  message(FATAL_ERROR "GALLIX_UTF8PROC_SOURCE must name the folder of utf8proc.c; scripts/web sets it")
endif()

enable_language(C)
add_library(utf8proc_web STATIC ${GALLIX_UTF8PROC_SOURCE}/utf8proc.c)
# The library is built into the program, never loaded as a shared one.
target_compile_definitions(utf8proc_web PUBLIC UTF8PROC_STATIC)
target_include_directories(utf8proc_web SYSTEM PUBLIC ${GALLIX_UTF8PROC_SOURCE})
add_library(PkgConfig::UTF8PROC ALIAS utf8proc_web)
