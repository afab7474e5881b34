# The orvex_jack test fixture: a private JACK server with the dummy driver
# and jack_midi_dump listening on it, started before the first test that
# needs it and stopped after the last (scripts/jack_start.sh, jack_stop.sh).
#
#   include(${CMAKE_SOURCE_DIR}/tests/support/JackFixture.cmake)
#   orvex_add_jack_gtests(my_gtest_executable MyJackTest.cpp)  # or, plainly:
#   add_test(NAME my_test COMMAND ...)
#   orvex_use_jack_fixture(my_test)
#
# Such tests run one at a time and find the server and the dump through the
# environment (see tests/support/JackDump.h). The server name is derived from
# the build directory, so test runs of different build trees do not meet.
include_guard(GLOBAL)

string(MD5 orvex_jack_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${orvex_jack_hash}" 0 10 orvex_jack_hash)
set(ORVEX_JACK_SERVER "orvex-test-${orvex_jack_hash}")
set(ORVEX_JACK_DUMP_CLIENT "orvex-dump")
set(ORVEX_JACK_STATE_DIR "${CMAKE_BINARY_DIR}/jack-fixture")
set(ORVEX_JACK_ENVIRONMENT
    "JACK_DEFAULT_SERVER=${ORVEX_JACK_SERVER}"
    "JACK_NO_START_SERVER=1"
    "ORVEX_JACK_DUMP_PORT=${ORVEX_JACK_DUMP_CLIENT}:input"
    "ORVEX_JACK_DUMP_FILE=${ORVEX_JACK_STATE_DIR}/dump.txt")

add_test(NAME orvex_jack_start
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/jack_start.sh
            ${ORVEX_JACK_STATE_DIR} ${ORVEX_JACK_SERVER} ${ORVEX_JACK_DUMP_CLIENT})
set_tests_properties(orvex_jack_start PROPERTIES
    FIXTURES_SETUP orvex_jack RESOURCE_LOCK orvex_jack TIMEOUT 120)
add_test(NAME orvex_jack_stop
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/jack_stop.sh ${ORVEX_JACK_STATE_DIR})
set_tests_properties(orvex_jack_stop PROPERTIES
    FIXTURES_CLEANUP orvex_jack RESOURCE_LOCK orvex_jack TIMEOUT 60)

# Registers already added tests with the fixture. Under ThreadSanitizer the
# reports about libjack's own ring buffer are suppressed (tsan-jack.supp).
function(orvex_use_jack_fixture)
    set_tests_properties(${ARGN} PROPERTIES
        FIXTURES_REQUIRED orvex_jack
        RESOURCE_LOCK orvex_jack
        ENVIRONMENT "${ORVEX_JACK_ENVIRONMENT}"
        SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
        ENVIRONMENT_MODIFICATION
            "TSAN_OPTIONS=string_append: suppressions=${CMAKE_SOURCE_DIR}/tests/support/tsan-jack.supp")
endfunction()

# Registers every test of a gtest executable with the fixture. The tests are
# found in the sources (gtest_add_tests), because gtest_discover_tests in
# CMake 3.25 cannot pass a list-valued ENVIRONMENT to the tests it finds.
function(orvex_add_jack_gtests target)
    gtest_add_tests(TARGET ${target} SOURCES ${ARGN} TEST_LIST tests)
    orvex_use_jack_fixture(${tests})
endfunction()
