# Small helpers shared by every folder of the project.

# The warnings every target of the project is built with. -Wshadow catches a parameter or local
# renamed onto another name of the same scope, which otherwise compiles silently.
set(HALVIX_WARNINGS -Wall -Wextra -Wshadow)

# halvix_stage_includes(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>...)
# Gives <target> an include root of its own in the build tree, holding links to the headers
# that lie directly in each folder (not in folders below it: those belong to targets of
# their own), at their paths from the project root, so "platform/forms/Control.h" reads the
# same everywhere. A target then sees its own headers and those of the targets it links,
# and an include of a layer it does not link fails to compile. A header added later makes
# the build configure again. One call per target.
function(halvix_stage_includes target scope)
    set(root ${HALVIX_BINARY_DIR}/include/${target})
    file(REMOVE_RECURSE ${root})
    foreach(folder IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
        cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${HALVIX_SOURCE_DIR} OUTPUT_VARIABLE relative)
        file(MAKE_DIRECTORY ${root}/${relative})
        file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
        foreach(header IN LISTS headers)
            cmake_path(GET header FILENAME name)
            file(CREATE_LINK ${header} ${root}/${relative}/${name} SYMBOLIC)
        endforeach()
    endforeach()
    target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()

# halvix_add_library(<name> SOURCES ... [DEPENDS ...] [FOLDERS ...])
# A static library whose headers are included as "<folder>/<file>.h" from the project root;
# it publishes the headers of its own folder (or of FOLDERS) and links DEPENDS publicly.
function(halvix_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;FOLDERS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    if(NOT ARG_FOLDERS)
        set(ARG_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    halvix_stage_includes(${name} PUBLIC ${ARG_FOLDERS})
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_compile_options(${name} PRIVATE ${HALVIX_WARNINGS})
    if(ARG_DEPENDS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    endif()
    set_property(GLOBAL APPEND PROPERTY HALVIX_LIBRARIES ${name})
endfunction()

# halvix_precompiled_headers(<name> HEADERS <header>... [OPTIONS ...] [LINKS ...])
# A target that compiles nothing but HEADERS, with the compile options and the libraries'
# include paths of the targets that reuse them (target_precompile_headers(... REUSE_FROM)).
function(halvix_precompiled_headers name)
    cmake_parse_arguments(ARG "" "" "HEADERS;OPTIONS;LINKS" ${ARGN})
    file(CONFIGURE OUTPUT ${HALVIX_BINARY_DIR}/PrecompiledHeaders.cpp CONTENT "")
    add_library(${name} OBJECT ${HALVIX_BINARY_DIR}/PrecompiledHeaders.cpp)
    target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# halvix_share_precompiled_headers()
# Compiles the standard headers that most of the project's files include once for all the
# libraries made by halvix_add_library that are compiled with the same options (a fuzz target's
# coverage hooks make options of their own, and a precompiled header is refused by a file
# compiled otherwise). Left out: a library with a precompiled header of its own, with C
# sources (generated protocol code), or that links Qt, which makes its users
# position-independent. Called once, when every library is made.
function(halvix_share_precompiled_headers)
    set(optionSets "")
    get_property(libraries GLOBAL PROPERTY HALVIX_LIBRARIES)
    foreach(library IN LISTS libraries)
        get_target_property(own ${library} PRECOMPILE_HEADERS)
        get_target_property(sources ${library} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.c$")
        halvix_links_qt(${library} qt)
        if(own OR sources OR qt)
            continue()
        endif()
        get_target_property(options ${library} COMPILE_OPTIONS)
        string(JOIN " " optionSet ${options})
        list(FIND optionSets "${optionSet}" index)
        if(index EQUAL -1)
            list(LENGTH optionSets index)
            list(APPEND optionSets "${optionSet}")
            halvix_precompiled_headers(halvix_library_headers_${index} OPTIONS ${options} HEADERS
                <algorithm> <chrono> <cstdint> <cstring> <functional> <map> <memory> <optional>
                <string> <string_view> <vector>)
        endif()
        target_precompile_headers(${library} REUSE_FROM halvix_library_headers_${index})
    endforeach()
endfunction()

# halvix_add_test(<name> SOURCES ... [DEPENDS ...] [FOLDERS ...] [ENVIRONMENT ...] [LABELS ...] [TIMEOUT s])
# One GoogleTest executable registered as one CTest test; it sees the headers of its own
# folder, of FOLDERS and of what it links. Test targets are named test_<folder>_<what>.
# tests/CMakeLists.txt gives every test made here the precompiled GoogleTest.
function(halvix_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPENDS;FOLDERS;ENVIRONMENT;LABELS" ${ARGN})
    find_package(GTest REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    halvix_stage_includes(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_FOLDERS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_options(${name} PRIVATE ${HALVIX_WARNINGS})
    set_property(GLOBAL APPEND PROPERTY HALVIX_TESTS ${name})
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

# halvix_links_qt(<target> <variable>)
# Whether <target> links a Qt library, itself or through the project's libraries it links.
function(halvix_links_qt target variable)
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${target} LINK_LIBRARIES)
        list(APPEND links ${direct})
    endif()
    set(found FALSE)
    foreach(link IN LISTS links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link MATCHES "^Qt6::")
            set(found TRUE)
        elseif(TARGET ${link})
            get_target_property(imported ${link} IMPORTED)
            if(NOT imported)
                halvix_links_qt(${link} found)
            endif()
        endif()
        if(found)
            break()
        endif()
    endforeach()
    set(${variable} ${found} PARENT_SCOPE)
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
