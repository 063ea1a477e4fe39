# Builds for finding faults, both off by default:
#   QUORRIN_SANITIZE  AddressSanitizer and UndefinedBehaviorSanitizer over the
#                     game, its engine and its tests
#   QUORRIN_FUZZ      the fuzz targets as libFuzzer programs (Clang); these run
#                     under the sanitizers, so it turns QUORRIN_SANITIZE on
# The asset generator only runs at build time and is no part of the game: it
# stays uninstrumented, so that the build takes no longer than it must; so do
# the sanitizers' defaults, which every program links, the generator too.
option(QUORRIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUORRIN_FUZZ "Build the fuzz targets with Clang's libFuzzer" OFF)

# The font lookup is shared with the generator, so it stays uninstrumented too.
set(QUORRIN_INSTRUMENTED "$<NOT:$<OR:$<STREQUAL:$<TARGET_PROPERTY:NAME>,quorrin_assetgen>,$<STREQUAL:$<TARGET_PROPERTY:NAME>,quorrin_font_files>,$<STREQUAL:$<TARGET_PROPERTY:NAME>,quorrin_sanitizer_defaults>>>")

if(QUORRIN_FUZZ)
    set(QUORRIN_SANITIZE ON)
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
    check_cxx_source_compiles(
        "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }"
        QUORRIN_HAVE_LIBFUZZER)
    unset(CMAKE_REQUIRED_FLAGS)
    if(QUORRIN_HAVE_LIBFUZZER)
        add_compile_options("$<${QUORRIN_INSTRUMENTED}:-fsanitize=fuzzer-no-link>")
    else()
        message(WARNING "QUORRIN_FUZZ: no libFuzzer with this compiler (it comes with Clang); "
                        "the fuzz targets only replay their seeds")
    endif()
endif()

if(QUORRIN_SANITIZE)
    # float-cast-overflow is not in GCC's "undefined"; every fault stops the program.
    set(QUORRIN_SANITIZERS -fsanitize=address,undefined,float-cast-overflow)
    add_compile_options("$<${QUORRIN_INSTRUMENTED}:${QUORRIN_SANITIZERS}>"
                        "$<${QUORRIN_INSTRUMENTED}:-fno-sanitize-recover=all>"
                        "$<${QUORRIN_INSTRUMENTED}:-fno-omit-frame-pointer>")
    add_link_options("$<${QUORRIN_INSTRUMENTED}:${QUORRIN_SANITIZERS}>")
    # Every program starts with the options and the leak suppressions below.
    # An object library: a static one would be left out, as nothing calls these.
    add_library(quorrin_sanitizer_defaults OBJECT
        ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp)
    target_compile_definitions(quorrin_sanitizer_defaults PRIVATE
        QUORRIN_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
    link_libraries(quorrin_sanitizer_defaults)
endif()
