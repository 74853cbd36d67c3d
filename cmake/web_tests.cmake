# The browser tests: the site that scripts/web builds, played in headless chromium by web/tests,
# one test an area ("web.play", "web.boxes", ...), all with the label "web".
#
# Each skips (exit code 77) with its reason when the site is not built, chromium is missing, or node
# is; web.modules first installs web/tests/node_modules with npm ci when it is missing or stale.
# GALLIX_WEB_SITE, in the environment of ctest, names another built site than build-web/site.
set(GALLIX_WEB_TESTS_DIR ${PROJECT_SOURCE_DIR}/web/tests)
set(GALLIX_WEB_TEST_AREAS play boxes keyboard canvas storage offline a11y)

find_program(GALLIX_NODE node)
if(GALLIX_NODE)
  add_test(NAME web.modules COMMAND ${GALLIX_NODE} ${GALLIX_WEB_TESTS_DIR}/run.js --install)
  set_tests_properties(web.modules PROPERTIES
    FIXTURES_SETUP gallix_web_modules SKIP_RETURN_CODE 77 LABELS web TIMEOUT 600)
  foreach(area IN LISTS GALLIX_WEB_TEST_AREAS)
    add_test(NAME web.${area} COMMAND ${GALLIX_NODE} ${GALLIX_WEB_TESTS_DIR}/run.js ${area})
    set_tests_properties(web.${area} PROPERTIES
      FIXTURES_REQUIRED gallix_web_modules SKIP_RETURN_CODE 77 LABELS web TIMEOUT 300)
  endforeach()
else()
  foreach(area IN LISTS GALLIX_WEB_TEST_AREAS)
    add_test(NAME web.${area} COMMAND sh -c "echo 'SKIPPED: node is not installed (install the package nodejs)'; exit 77")
    set_tests_properties(web.${area} PROPERTIES SKIP_RETURN_CODE 77 LABELS web)
  endforeach()
endif()
