# Instrumented builds. Each option instruments every target of the build dir (the
# product libraries, the test suite, the benchmarks); use a build dir of its own.
#   QX_ASAN  AddressSanitizer with UndefinedBehaviorSanitizer; any report fails the run.
#   QX_TSAN  ThreadSanitizer.
#   QX_FUZZ  libFuzzer targets (clang only), see tests/fuzz; the libraries they link
#            are instrumented for coverage, AddressSanitizer and UndefinedBehaviorSanitizer.
option(QX_ASAN "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QX_TSAN "Build with ThreadSanitizer" OFF)
option(QX_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(QX_TSAN AND (QX_ASAN OR QX_FUZZ))
    message(FATAL_ERROR "QX_TSAN cannot be combined with QX_ASAN or QX_FUZZ")
endif()
if(QX_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QX_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ "
                        "-DCMAKE_C_COMPILER=clang")
endif()

set(qx_sanitize)
if(QX_ASAN OR QX_FUZZ)
    set(qx_sanitize address,undefined)
elseif(QX_TSAN)
    set(qx_sanitize thread)
endif()
if(qx_sanitize)
    add_compile_options(-fsanitize=${qx_sanitize} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${qx_sanitize})
    if(QX_ASAN OR QX_FUZZ)
        # Undefined behaviour stops the run like a memory error instead of a warning.
        add_compile_options(-fno-sanitize-recover=undefined)
    endif()
endif()
if(QX_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
