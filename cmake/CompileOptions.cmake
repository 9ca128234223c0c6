# Every target of ours compiles with the same strict warnings, as errors.
add_library(sorelan_warnings INTERFACE)
target_compile_options(sorelan_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference -Werror)

# The Windows program is meant to stay tiny: in its release builds every
# target of ours drops unused functions and carries no exception tables.
# No -fdata-sections: MinGW's GCC then puts zero-initialised data in .data
# sections, stored in the file, instead of .bss (the display state alone
# would add 736 bytes). -malign-data=abi: tables and texts keep the
# alignment of their type; GCC's default puts every array of 32 bytes or
# more on a 32-byte boundary, which filled the program's tables with padding.
# -fno-inline-functions-called-once: a function called from one place stays
# a call, which here is smaller than its copy merged into the caller.
# -fno-jump-tables: a jump table holds an address a case, each with a
# relocation; compares and branches are about as small.
add_library(sorelan_small INTERFACE)
if(WIN32)
    target_compile_options(sorelan_small INTERFACE -ffunction-sections -malign-data=abi
        -fno-inline-functions-called-once -fno-jump-tables
        $<$<CONFIG:MinSizeRel,Release>:-fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables>)
endif()
