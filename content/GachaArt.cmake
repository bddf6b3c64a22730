# The gacha screen's pictures: every source under art/UI/Gacha, each kept at its full canvas.
file(GLOB gacha_sources CONFIGURE_DEPENDS ${ART}/UI/Gacha/*.svg)
foreach(source ${gacha_sources})
    get_filename_component(name ${source} NAME_WE)
    art_sprite(UI/Gacha/${name} UI/Gacha/${name} none All Both NOTRIM)
endforeach()
