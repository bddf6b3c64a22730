# The browser build (Debian's emscripten): libraries from the cache that scripts/web-libs builds
# from Debian's source packages, under the target names the desktop build finds with pkg-config.
set(LUMIDOLL_WEB_PREFIX "" CACHE PATH "Prefix of the web build's libraries (scripts/web-libs prints it)")
set(LUMIDOLL_WEB_RESOURCES "" CACHE PATH "A desktop build's resources folder (its art, sheets and sounds)")
set(LUMIDOLL_WEB_GAME "" CACHE FILEPATH "That desktop build's game, which finds the pictures of the first load")
if(NOT EXISTS "${LUMIDOLL_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "LUMIDOLL_WEB_PREFIX must name the libraries scripts/web-libs built (use `make web`)")
endif()
if(NOT IS_DIRECTORY "${LUMIDOLL_WEB_RESOURCES}/Data")
    message(FATAL_ERROR "LUMIDOLL_WEB_RESOURCES must name a desktop build's resources (use `make web`)")
endif()
# What a static host serves: the page, the game and the pictures fetched on demand.
set(LUMIDOLL_WEB_SITE ${CMAKE_BINARY_DIR}/site)

# No threads: a page that uses none runs from any static host, without cross-origin isolation.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Only <experimental/coroutine> exists in this libc++; web/include maps it onto <coroutine>.
# EM_ASM names its arguments $0, $1... The game's code is checked by g++; warnings only clang
# gives are shown here without failing the browser build.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension -Wno-error)

function(lumidoll_web_library name)
    add_library(${name} INTERFACE IMPORTED)
    target_include_directories(${name} INTERFACE ${LUMIDOLL_WEB_PREFIX}/include ${LUMIDOLL_WEB_PREFIX}/include/SDL2)
    list(TRANSFORM ARGN PREPEND ${LUMIDOLL_WEB_PREFIX}/lib/)
    target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()
lumidoll_web_library(PkgConfig::SDL2 libSDL2_ttf.a libfreetype.a libSDL2_image.a libSDL2_mixer.a libSDL2.a)
lumidoll_web_library(PkgConfig::SQLITE3 libsqlite3.a)
lumidoll_web_library(OpenSSL::Crypto libcrypto.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${LUMIDOLL_WEB_PREFIX}/include)
add_library(Threads::Threads INTERFACE IMPORTED)

# The CJK font, cut down to the glyphs the language files and the catalogue use.
set(LUMIDOLL_WEB_FONT ${CMAKE_BINARY_DIR}/NotoSansCJK-Subset.otf)
add_custom_command(OUTPUT ${LUMIDOLL_WEB_FONT}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-font ${LUMIDOLL_WEB_FONT} ${LUMIDOLL_WEB_RESOURCES}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-font
    COMMENT "Subsetting the CJK font" VERBATIM)
add_custom_target(web-font DEPENDS ${LUMIDOLL_WEB_FONT})

# The resources as the browser gets them (quantised pictures, Ogg Vorbis sounds): the first
# load's in one package, the other wardrobe pictures as files of the site.
set(LUMIDOLL_WEB_PACK ${CMAKE_BINARY_DIR}/pack)
add_custom_target(web-pack
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-pack ${LUMIDOLL_WEB_RESOURCES} ${LUMIDOLL_WEB_PACK} ${LUMIDOLL_WEB_SITE}/art
        ${LUMIDOLL_WEB_PACK}.stamp ${LUMIDOLL_WEB_GAME}
    COMMENT "Packing the resources for the browser" VERBATIM)

function(lumidoll_web_page target)
    # A system folder: its two headers wrap the library's own with #include_next.
    target_include_directories(lumidoll_platform SYSTEM BEFORE PUBLIC ${CMAKE_SOURCE_DIR}/web/include)
    set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${LUMIDOLL_WEB_SITE})
    add_dependencies(${target} web-font web-pack)
    set_target_properties(${target} PROPERTIES LINK_DEPENDS
        "${LUMIDOLL_WEB_PACK}.stamp;${LUMIDOLL_WEB_FONT};${CMAKE_SOURCE_DIR}/web/library.js")
    # The font keeps the path the desktop build finds it under, so the game looks it up the same way.
    target_link_options(${target} PRIVATE
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
        "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=lumidoll_sdl_audio_deps
        -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,ccall,cwrap
        -sEXPORTED_FUNCTIONS=_main,_lumidoll_driver,_lumidoll_focus,_lumidoll_picture_arrived,_lumidoll_clipboard_written,_lumidoll_clipboard_read
        "SHELL:--preload-file ${LUMIDOLL_WEB_PACK}@/resources"
        "SHELL:--preload-file ${LUMIDOLL_WEB_FONT}@/usr/share/fonts/opentype/noto/NotoSansCJKjp-Regular.otf")
    # The page, its icons, manifest, file list and offline worker, after every build (scripts/web-app).
    add_custom_target(web-site ALL
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/page/lumidoll-page.js ${LUMIDOLL_WEB_SITE}
        COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-app ${LUMIDOLL_WEB_SITE} ${CMAKE_SOURCE_DIR}/web/page
        COMMENT "Making the site" VERBATIM)
    add_dependencies(web-site ${target})
endfunction()
