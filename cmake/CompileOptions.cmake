# Every target of ours compiles with the same strict warnings, as errors.
add_library(sorelan_warnings INTERFACE)
target_compile_options(sorelan_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference -Werror)

# The Windows program is meant to stay tiny: in its release builds every
# target of ours drops unused functions and carries no exception tables.
# No -fdata-sections: MinGW's GCC then puts zero-initialised data in .data
# sections, stored in the file, instead of .bss (the display state alone
# would add 736 bytes).
add_library(sorelan_small INTERFACE)
if(WIN32)
    target_compile_options(sorelan_small INTERFACE -ffunction-sections
        $<$<CONFIG:MinSizeRel,Release>:-fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables>)
endif()
