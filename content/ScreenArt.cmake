# The screens' own pictures: every source under art/UI/<screen>/, served as "UI/<screen>/<name>".
# They keep their full canvas, so a layout can place them by it; the economy's pictures are cut
# to what is drawn, except the video's pattern, which tiles.
foreach(screen Menus Gacha Signin Collection Drag Game Screens Economy)
    file(GLOB sources RELATIVE ${ART} CONFIGURE_DEPENDS ${ART}/UI/${screen}/*.svg)
    foreach(source ${sources})
        string(REGEX REPLACE "\\.svg$" "" name ${source})
        set(trim NOTRIM)
        if(screen STREQUAL "Economy" AND NOT name MATCHES "/VideoPattern$")
            set(trim "")
        endif()
        art_sprite(${name} ${name} none All Both ${trim})
    endforeach()
endforeach()
