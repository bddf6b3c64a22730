# The menu area's own pictures (content/art/UI/Menus), each drawn at its own size.
file(GLOB MENU_ART RELATIVE ${ART} CONFIGURE_DEPENDS ${ART}/UI/Menus/*.svg)
foreach(source ${MENU_ART})
    string(REGEX REPLACE "\\.svg$" "" name ${source})
    art_sprite(${name} ${name} none All Both NOTRIM)
endforeach()
