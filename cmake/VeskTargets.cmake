# vesk_library(<target> [SUBDIRS <folders>...] [LINKS <targets>...])
#
# A shared library built from every .cpp in the calling folder and in the
# named subfolders. The headers of all of them are public to whoever links
# the library, so a class moved between subfolders keeps its include line.
# A folder that holds no source yet yields an interface target, so that the
# links between the deliverables exist from the start.
function(vesk_library target)
    cmake_parse_arguments(ARG "" "" "SUBDIRS;LINKS" ${ARGN})
    set(folders ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(sub IN LISTS ARG_SUBDIRS)
        list(APPEND folders ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
    endforeach()
    set(sources)
    foreach(folder IN LISTS folders)
        file(GLOB found CONFIGURE_DEPENDS ${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(sources)
        add_library(${target} SHARED ${sources})
        target_include_directories(${target} PUBLIC ${folders})
        target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${folders})
        target_link_libraries(${target} INTERFACE ${ARG_LINKS})
    endif()
endfunction()
