# Compiler settings shared by every target.
#
# Three build types matter: Release for running the program; Test, which
# adds AddressSanitizer and UndefinedBehaviorSanitizer and builds the tests;
# and Tsan, which builds the tests with ThreadSanitizer, whose runtime cannot
# share a process with AddressSanitizer's.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Release, Test or Tsan" FORCE)
endif()

# The system handles 8-bit code-page text; every byte test assumes unsigned chars.
add_compile_options(-funsigned-char -Wall -Wextra)

set(VESK_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
set(CMAKE_CXX_FLAGS_TEST "-O1 -g" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_TEST "" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_TEST "" CACHE STRING "" FORCE)
if(CMAKE_BUILD_TYPE STREQUAL "Test")
    add_compile_options(${VESK_SANITIZE_FLAGS})
    add_link_options(${VESK_SANITIZE_FLAGS})
    set(VESK_BUILD_TESTS ON)
endif()
set(VESK_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
set(CMAKE_CXX_FLAGS_TSAN "-O1 -g" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_TSAN "" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_TSAN "" CACHE STRING "" FORCE)
if(CMAKE_BUILD_TYPE STREQUAL "Tsan")
    add_compile_options(${VESK_TSAN_FLAGS})
    add_link_options(${VESK_TSAN_FLAGS})
    set(VESK_BUILD_TESTS ON)
endif()
option(VESK_BUILD_TESTS "Build the test executables" OFF)

# Every executable and shared library lands in one directory, so that VESK2
# finds its resource and help files beside itself and tests find the programs.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_BUILD_RPATH "$ORIGIN")
