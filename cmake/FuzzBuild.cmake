# The instrumented build of the decoder fuzz target (ZUVOZ_FUZZ_BUILD, configured by
# tests/fuzz with clang): every unit carries AddressSanitizer, UndefinedBehaviorSanitizer and
# libFuzzer's coverage; the fuzz target links libFuzzer itself. The TTCN-3 runtime stays the
# installed gcc-built one.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz build needs clang (CMAKE_CXX_COMPILER=clang++)")
endif()
# Of UndefinedBehaviorSanitizer, the checks that only it makes: overflow, shifts, array bounds,
# enumeration and boolean loads, conversions. Its pointer checks are left out: AddressSanitizer
# already catches what they guard against when the pointer is used (bounds, object size) or the
# fuzzer sees the crash (null), and a misaligned access is no fault on this machine. They
# instrument every member access of the generated codecs and took half of each unit's compile.
set(ZUVOZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize=null,alignment,vptr,object-size,pointer-overflow
                     -fno-sanitize-recover=all -fno-omit-frame-pointer)
# The runtime's headers warn that the compiler is not the gcc they were built with; the C++ ABI
# (libstdc++) is the same.
add_compile_options(${ZUVOZ_SANITIZERS} -fsanitize=fuzzer-no-link "-Wno-#warnings")
# A sanitizer report needs functions and lines (inlined frames included), not variables: line
# tables only take a third less time and a sixth less memory than full debug information.
add_compile_options(-gline-tables-only)
add_link_options(${ZUVOZ_SANITIZERS})
