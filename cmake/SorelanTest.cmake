# sorelan_add_gtest(target [PROPERTIES name value...]): registers a GoogleTest
# program with CTest, with the given test properties.
# On the host each test case is a CTest test of its own. A Windows build runs
# under Wine, where starting a process costs seconds, so there the program
# runs once as one test, in a Wine prefix of the build tree's own.
# A parameterised case is named by its parameter's name alone: its printed
# value (raw bytes for a record, addresses among them) would make names that
# differ from run to run and pad every line of the log.
function(sorelan_add_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" PROPERTIES)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
        set_tests_properties(${target} PROPERTIES
            ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
            TIMEOUT 600 ${arg_PROPERTIES})
    elseif(arg_PROPERTIES)
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
            NO_PRETTY_VALUES PROPERTIES ${arg_PROPERTIES})
    else()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
            NO_PRETTY_VALUES)
    endif()
endfunction()
