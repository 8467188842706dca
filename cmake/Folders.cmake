# A folder's CMakeLists.txt is one call of a function below. It builds the folder's .cpp files and then enters
# every sub-folder that has a CMakeLists.txt. Targets are named after the path: tests/app/support gives
# tests_app_support.
include(GoogleTest)

function(velk_folder_name result)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" name ${path})
    set(${result} ${name} PARENT_SCOPE)
endfunction()

function(velk_add_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# velk_add_sources(LIBRARY [USES third-party targets...]): the folder's code becomes part of LIBRARY. Only this
# folder sees the flags of what it USES.
function(velk_add_sources library)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" USES)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    if(sources)
        velk_folder_name(name)
        add_library(${name} OBJECT ${sources})
        target_link_libraries(${name} PRIVATE velk_headers ${arg_USES})
        target_link_libraries(${library} PRIVATE ${name} ${arg_USES})
    endif()
    velk_add_subfolders()
endfunction()

# velk_add_tests(LIBRARY [THREADED] [USES targets...]): one program for the folder, one process for each test.
# THREADED folders also run under the thread sanitizer.
function(velk_add_tests library)
    cmake_parse_arguments(PARSE_ARGV 1 arg THREADED "" USES)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    if(sources)
        velk_folder_name(name)
        add_executable(${name} ${sources})
        target_link_libraries(${name} PRIVATE ${library} velk_test_main ${arg_USES})
        set(label ${name})
        if(arg_THREADED)
            string(APPEND label "+threaded")
            add_dependencies(threaded_tests ${name})
        endif()
        gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${label} TIMEOUT 600)
    endif()
    velk_add_subfolders()
endfunction()

# velk_add_benchmarks(LIBRARY [USES targets...]): one program for the folder.
function(velk_add_benchmarks library)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" USES)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    if(sources)
        velk_folder_name(name)
        add_executable(${name} EXCLUDE_FROM_ALL ${sources})
        target_link_libraries(${name} PRIVATE ${library} velk_bench_main ${arg_USES})
        add_dependencies(benchmarks ${name})
    endif()
    velk_add_subfolders()
endfunction()

# velk_add_fuzzers(LIBRARY [USES targets...]): NAME.cpp gives the program fuzz_NAME, seeded from fuzz/corpus/NAME.
function(velk_add_fuzzers library)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" USES)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    foreach(source IN LISTS sources)
        cmake_path(GET source STEM name)
        add_executable(fuzz_${name} ${source})
        target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
        target_link_libraries(fuzz_${name} PRIVATE ${library} ${arg_USES})
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    endforeach()
    velk_add_subfolders()
endfunction()
