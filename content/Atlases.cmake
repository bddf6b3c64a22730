# Sprite sheets packed from the built pictures by tools/atlas.cpp, one command per sheet so that
# they pack in parallel: the atlases under Atlases/ and the two bundles the game reads from the
# streaming-assets folder. Each repacks only when one of its pictures changes.

# Declares the sheet whose index is INDEX (under ${OUT}) holding the built pictures whose
# resource paths match REGEX; MAX caps the sheet's side.
function(sprite_sheet index regex)
    cmake_parse_arguments(ARG "" "MAX" "" ${ARGN})
    if(NOT ARG_MAX)
        set(ARG_MAX 4096)
    endif()
    set(pictures "")
    set(paths "")
    foreach(picture ${ART_OUTPUTS})
        string(REPLACE "${OUT}/" "" path ${picture})
        string(REGEX REPLACE "\\.png$" "" path ${path})
        if(path MATCHES "${regex}")
            list(APPEND pictures ${picture})
            list(APPEND paths ${path})
        endif()
    endforeach()
    # A stable order decides which of two pictures of one name a sheet keeps.
    list(SORT paths)
    if(NOT paths)
        message(FATAL_ERROR "the sheet ${index} has no pictures matching ${regex}")
    endif()
    get_filename_component(stem ${index} NAME_WE)
    get_filename_component(dir ${OUT}/${index} DIRECTORY)
    add_custom_command(OUTPUT ${OUT}/${index} ${dir}/${stem}.png
        COMMAND atlas ${OUT} ${OUT}/${index} --max ${ARG_MAX} ${paths}
        DEPENDS atlas ${pictures}
        COMMENT "Packing ${index}"
        VERBATIM)
    set_property(GLOBAL APPEND PROPERTY SHEET_OUTPUTS ${OUT}/${index})
endfunction()

sprite_sheet(Atlases/Icons.json "^Tabs/")
sprite_sheet(Atlases/Props.json "^Props/Decorations/(Animal|Goods|Food|Box|Letter)/")
sprite_sheet(Atlases/Bac.json "^Icons/Decorations/Background/")
sprite_sheet(StreamingAssets/Icons "^Icons/")
sprite_sheet(StreamingAssets/Props "^Props/" MAX 2048)

get_property(SHEET_OUTPUTS GLOBAL PROPERTY SHEET_OUTPUTS)
add_custom_target(sprite-sheets ALL DEPENDS ${SHEET_OUTPUTS})
add_dependencies(sprite-sheets art)
