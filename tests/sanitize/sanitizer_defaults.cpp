// The sanitizers' options, built into every program of a sanitized build so
// that the tests, the game and the fuzzers need nothing in the environment.
// Options given in ASAN_OPTIONS and the like still win over these.

extern "C" {

const char* __asan_default_options() {
    // Whole stacks for every allocation, through the system's libraries too,
    // which lack frame pointers: the leak suppressions name their functions.
    return "detect_stack_use_after_return=1:check_initialization_order=1:"
           "fast_unwind_on_malloc=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

// Memory the system's libraries (fontconfig, D-Bus, X, the sound servers')
// keep until exit by design is theirs; see lsan.supp.
const char* __lsan_default_options() {
    return "suppressions=" QUORRIN_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
}
