# Every target of ours compiles with the same strict warnings, as errors.
add_library(sorelan_warnings INTERFACE)
target_compile_options(sorelan_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference -Werror
    # Clang (the sanitize preset) ignores GCC's code-size attributes (noclone).
    $<$<CXX_COMPILER_ID:Clang>:-Wno-unknown-attributes>)

# Every object of the Windows builds, tests included (so that a table
# defined in a header has one size in every object that holds it):
# -malign-data=abi keeps the alignment of each table's type, where GCC's
# default puts every array of 32 bytes or more on a 32-byte boundary, which
# filled the program's tables with padding.
if(WIN32)
    add_compile_options(-malign-data=abi)
    # 32-bit Windows keeps the stack 4-byte aligned (its x86 calling
    # convention promises no more), and the program uses no SSE that would
    # want more: GCC's 16-byte default padded every frame for nothing.
    # MinGW's 32-bit GCC keeps a frame pointer in every function, where
    # GCC elsewhere (and Microsoft's compiler in a release build) leaves it
    # out: EBP serves as one more register, and each function loses the
    # instructions that set it up.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        add_compile_options(-mpreferred-stack-boundary=2 -fomit-frame-pointer)
    endif()
    # The program starts without the C runtime's start-up code (shell/start.cpp),
    # which is what would patch a DLL's data reached without an import
    # (auto-import, through a runtime pseudo-relocation). Without it such a
    # reference would point at nothing: the linker refuses it instead.
    add_link_options(-Wl,--disable-auto-import -Wl,--disable-runtime-pseudo-reloc)
endif()

# The Windows program is meant to stay tiny: in its release builds every
# target of ours drops unused functions and carries no exception tables.
# No -fdata-sections: MinGW's GCC then puts zero-initialised data in .data
# sections, stored in the file, instead of .bss (the display state alone
# would add 736 bytes).
# -fno-inline-functions-called-once: a function called from one place stays
# a call, which here is smaller than its copy merged into the caller.
# -fno-jump-tables: a jump table holds an address a case, each with a
# relocation; compares and branches are about as small.
# -Wstack-usage: no function of the program takes more than 8 KiB of stack,
# so that no call's stack depends on a path's length or a file's size
# (those buffers live in the program's static state).
add_library(sorelan_small INTERFACE)
if(WIN32)
    target_compile_options(sorelan_small INTERFACE -Wstack-usage=8192 -ffunction-sections
        -fno-inline-functions-called-once -fno-jump-tables
        $<$<CONFIG:MinSizeRel,Release>:-fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables>)
endif()

# The sanitize preset (clang): every host target with AddressSanitizer and
# UndefinedBehaviorSanitizer, each fault ending the program with an error,
# and with libFuzzer's coverage counters, which guide the fuzz targets
# (tests/fuzz). The tests run as they are, on the same code. The preset
# builds at -O1 with line tables only, as sanitizers are usually built:
# full stacks with lines, and a quarter less compile time than -O2 -g.
option(SORELAN_SANITIZE "Build with AddressSanitizer, UndefinedBehaviorSanitizer and fuzz coverage (clang)" OFF)
if(SORELAN_SANITIZE)
    set(sorelan_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(${sorelan_sanitizers} -fsanitize=fuzzer-no-link -fno-omit-frame-pointer)
    add_link_options(${sorelan_sanitizers})
endif()
