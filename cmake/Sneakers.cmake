# Shared helpers: every target of ours gets the same warnings (as errors) and include root.

function(sneakers_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# sneakers_library(<name> SOURCES <files...> [DEPS <targets...>])
function(sneakers_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    sneakers_warnings(${name})
endfunction()

# sneakers_test(<name> LABEL <label> SOURCES <files...> [DEPS <targets...>])
function(sneakers_test name)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    sneakers_warnings(${name})
    gtest_discover_tests(${name}
        PROPERTIES LABELS ${ARG_LABEL}
                   ENVIRONMENT "SNEAKERS_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets"
        DISCOVERY_TIMEOUT 60)
endfunction()

# sneakers_bench(<name> SOURCES <files...> [DEPS <targets...>])
function(sneakers_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
    sneakers_warnings(${name})
endfunction()
