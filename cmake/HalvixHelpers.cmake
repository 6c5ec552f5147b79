# Small helpers shared by every folder of the project.

function(halvix_add_subdirectory_if_present dir)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endfunction()

# halvix_add_library(<name> SOURCES ... [DEPENDS ...])
# A static library whose headers are included as "<folder>/<file>.h" from the project root.
function(halvix_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${HALVIX_SOURCE_DIR}>)
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    if(ARG_DEPENDS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    endif()
endfunction()

# halvix_add_test(<name> SOURCES ... [DEPENDS ...] [ENVIRONMENT ...] [LABELS ...] [TIMEOUT s])
# One GoogleTest executable registered as one CTest test.
function(halvix_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPENDS;ENVIRONMENT;LABELS" ${ARGN})
    find_package(GTest REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    if(ARG_ENVIRONMENT)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()

# halvix_gzip(<input> <output>)
# Compresses a file at build time as Debian wants it: best compression, no name or time
# stored (so the same input gives the same bytes).
function(halvix_gzip input output)
    add_custom_command(OUTPUT ${output}
        COMMAND gzip -9n -c ${input} > ${output}
        DEPENDS ${input} VERBATIM)
endfunction()

# halvix_install_man_page(<page> <target>)
# Installs a roff manual page (name.section) compressed, in the man folder of its section;
# <target> is a new target that builds the compressed page.
function(halvix_install_man_page page target)
    include(GNUInstallDirs)
    get_filename_component(name ${page} NAME)
    string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${name})
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz)
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man)
    halvix_gzip(${page} ${compressed})
    add_custom_target(${target} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
