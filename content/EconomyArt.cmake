# The coin economy's pictures: coins, coin displays, the unlock popups and the desktop's
# rewarded "video". Each SVG under art/UI/Economy becomes the sprite UI/Economy/<name>.
file(GLOB economy_art CONFIGURE_DEPENDS ${ART}/UI/Economy/*.svg)
foreach(source ${economy_art})
    get_filename_component(name ${source} NAME_WE)
    if(name STREQUAL "VideoPattern")
        art_sprite(UI/Economy/${name} UI/Economy/${name} none All Both NOTRIM)
    else()
        art_sprite(UI/Economy/${name} UI/Economy/${name} none All Both)
    endif()
endforeach()
