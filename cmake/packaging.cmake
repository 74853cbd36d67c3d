# The Debian package of the four games, built by scripts/package with CPack's DEB generator.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gallix)
set(CPACK_PACKAGE_VENDOR "Gallix developers")
set(CPACK_PACKAGE_CONTACT "Gallix developers <games@gallix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four hangman games for the desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "Four small hangman games, each a program with one window: directors (film directors' names), gallix_board (Greek words and a gallows drawn piece by piece), gallix_frames (Greek words shown with their first and last letters) and gallix_words (English words from a word bank the player extends). Each comes with a sample word file that its menu entry puts in place on the first run.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the fonts are asked for by name at run time, so no
# library dependency brings them: Liberation Sans for the sans serif captions and every Greek text,
# Comic Neue for the comic captions, DejaVu Sans for any letter those two lack.
# Qt loads its Wayland platform plugin at run time too, so the games run natively on a Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, fonts-comic-neue, qt6-wayland")

include(CPack)
