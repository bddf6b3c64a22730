# The screens' own pictures: every source under art/UI/<screen>/, each drawn at its full canvas
# and served as "UI/<screen>/<name>".
foreach(screen Menus Gacha Signin Collection Drag Game Screens)
    file(GLOB sources RELATIVE ${ART} CONFIGURE_DEPENDS ${ART}/UI/${screen}/*.svg)
    foreach(source ${sources})
        string(REGEX REPLACE "\\.svg$" "" name ${source})
        art_sprite(${name} ${name} none All Both NOTRIM)
    endforeach()
endforeach()
