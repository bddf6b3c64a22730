# One static library per layer, lumidoll_<layer>, each linking the one below it, in the order of
# cmake/Layers.txt (the list scripts/check-layers checks the includes against). The engine's
# modules make one library, lumidoll_platform.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/Layers.txt layer_folders)
set(LUMIDOLL_LAYERS "")
foreach(folder IN LISTS layer_folders)
    string(REGEX REPLACE "/.*" "" layer "${folder}")
    list(APPEND LUMIDOLL_LAYERS ${layer})
endforeach()
list(REMOVE_DUPLICATES LUMIDOLL_LAYERS)

# A source outside every layer would silently drop out of the game.
file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
foreach(source IN LISTS all_sources)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${source})
    string(REGEX REPLACE "/.*" "" layer "${relative}")
    if(NOT layer IN_LIST LUMIDOLL_LAYERS)
        message(FATAL_ERROR "src/${relative} is in no layer of cmake/Layers.txt")
    endif()
endforeach()

set(below "")
foreach(layer IN LISTS LUMIDOLL_LAYERS)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
    # Browser* files speak to the page through emscripten; only the web build has them. Their
    # desktop twins need libraries the browser build lacks (libpng).
    if(NOT EMSCRIPTEN)
        list(FILTER sources EXCLUDE REGEX "/Browser[^/]*\\.cpp$")
    else()
        list(FILTER sources EXCLUDE REGEX "/render/PngRows\\.cpp$")
    endif()
    add_library(lumidoll_${layer} STATIC ${sources})
    if(below)
        target_link_libraries(lumidoll_${layer} PUBLIC lumidoll_${below})
    endif()
    set(below ${layer})
endforeach()

target_include_directories(lumidoll_platform PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(lumidoll_platform PUBLIC
    PkgConfig::SDL2 PkgConfig::SQLITE3 OpenSSL::Crypto nlohmann_json::nlohmann_json Threads::Threads)
# PNG files are written with libpng, a band of rows at a time (the browser build has none).
if(NOT EMSCRIPTEN)
    target_link_libraries(lumidoll_platform PUBLIC PNG::PNG)
endif()
add_dependencies(lumidoll_platform resources)

# The link check: each layer's whole library linked against only the layers below it. With
# static libraries the game's own link resolves an upward call whenever the higher object is
# pulled in anyway, so only these probes make such a call fail the build. The release build
# (which `make test` builds too) is enough: under the sanitizers each probe is a 100 MB program
# that finds nothing new.
if(NOT EMSCRIPTEN AND NOT LUMIDOLL_SANITIZE AND NOT LUMIDOLL_FUZZ)
    foreach(layer IN LISTS LUMIDOLL_LAYERS)
        add_executable(layer_link_${layer} ${CMAKE_SOURCE_DIR}/cmake/LayerLink.cpp)
        target_link_libraries(layer_link_${layer} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,lumidoll_${layer}>")
    endforeach()
endif()
