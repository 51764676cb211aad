// What the thread-sanitizer build of the threaded tests runs with. These are compiled into the program
// rather than given through the environment: a test's environment list holds one entry per test here, so a
// second entry never reached the sanitizer.
//
// The tests' loopback HTTP server is the system's cpp-httplib, built without the sanitizer: it cannot see
// how the library's worker pool hands a connection's buffers from one of its threads to the next, and
// reports the hand-over as a race between two of the library's own threads (memcpy/memcmp called from it).
// Races in our own code still fail the tests.
extern "C" const char* __tsan_default_options() { return "halt_on_error=1 second_deadlock_stack=1"; }

extern "C" const char* __tsan_default_suppressions() {
    return "race:*httplib*\n"
           "called_from_lib:libcpp-httplib.so.0.11\n";
}
