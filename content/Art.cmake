# Declares every picture of the game: the body and the menu pictures here, and what each
# catalogue entry needs (sprites, layers, icons, colour variants, tabs) through the calls that
# tools/catalogue.cpp writes into ArtManifest.cmake. The names follow the paths of the records.

set(BACKGROUND_COLOURS 0 109bb5 1 6d72bd 2 ff6d97 3 ffbfcf 4 deff8e 5 eac0ff 6 94ffe4 7 ffbc6d
    8 9de4ff 9 4fbbff 10 c8e1ac 11 e4d2c4 12 8ac04d 13 ffedae 30 83012c 32 2f5233 34 3b4953
    35 453c4a 36 2e2e2e 37 39101a 38 2d4b45)
set(EYE_LAYERS Base2 Base1 Subline1 Subline2 Line) # drawing order for icons
set(HAIR_LAYERS Base Subline Line)
set(LINE_TINT "#000000") # every "Line" layer but the eyes' starts black

function(canvas_of out_var name)
    set(${out_var} ${TMP}/canvas/${name}.png PARENT_SCOPE)
endfunction()

# Every icon is cropped to its item and fills the cell. Categories of small pieces draw their
# icons from a canvas rendered ICON_ZOOM_<slot> times larger, so that they stay crisp; pairs
# worn apart (earrings, brows, blush) show one piece (ICON_PAIR_<slot>), or they would be specks.
foreach(slot Faces/Brow Faces/Mouth Faces/Decoration Faces/Cheek Ornaments/Ear Ornaments/Head Ornaments/Neck
        Ornaments/Tail)
    set(ICON_ZOOM_${slot} 3)
endforeach()
foreach(slot Animal Goods Food Box Letter)
    set(ICON_ZOOM_Decorations/${slot} 2)
endforeach()
foreach(slot Faces/Brow Faces/Decoration Faces/Cheek Ornaments/Ear)
    set(ICON_PAIR_${slot} TRUE)
endforeach()
function(icon_options out_var slot)
    set(${out_var} "" PARENT_SCOPE)
    if(ICON_PAIR_${slot})
        set(${out_var} ONE_OF_PAIR PARENT_SCOPE)
    endif()
endfunction()

# Tops, dresses, outer wear and held props lie over the arms hanging at the sides, so the
# hanging arms of "Pose/Normal" are cut out of their pictures and show in front (hands on
# skirts and coats, a fist round a handle); only the parts marked "Over" (sleeves, capes) lie
# on the arms. Icons show the whole picture.
set(ARM_CUT_SLOTS Clothes/Upper Clothes/Dress Clothes/Outer Ornaments/Hand)
art_canvas(Parts/Pose/Normal Pose/Normal none All Both)

# Brows are drawn light and darkened by the skin they are worn on; their icons show them on
# the first skin, tinted with its Shade.
set(ICON_TINT_Faces/Brow "=#646464")

# A whole-picture prop (or colour variant) drawn from SLOT/TEMPLATE.svg in PALETTE.
function(art_picture slot template palette)
    set(name ${slot}/${template}_${palette})
    if(slot IN_LIST ARM_CUT_SLOTS)
        foreach(layer Under Over All)
            art_canvas(Parts/${name}_${layer} ${slot}/${template} ${palette} ${layer} Both)
            canvas_of(${layer} Parts/${name}_${layer})
        endforeach()
        canvas_of(arms Parts/Pose/Normal)
        art_compose(Props/${name} SPRITE LAYERS ${Under} ${arms}=cut ${Over})
        set(canvas ${All})
    else()
        art_sprite(Props/${name} ${slot}/${template} ${palette} All Both)
        canvas_of(canvas Props/${name})
    endif()
    if(DEFINED ICON_ZOOM_${slot})
        art_canvas(Icons/${name} ${slot}/${template} ${palette} All Both ZOOM ${ICON_ZOOM_${slot}})
        canvas_of(canvas Icons/${name})
    endif()
    icon_options(options ${slot})
    art_compose(Icons/${name} ${options} LAYERS ${canvas}${ICON_TINT_${slot}})
endfunction()

# Body, underwear and the pictures the menus are made of.
foreach(layer Base Subline Line)
    art_sprite(Props/Body/Skin_${layer} Body/Skin none ${layer} Both)
    art_canvas(UI/Swatch_${layer} UI/Swatch none ${layer} Both)
    art_canvas(UI/Face_${layer} UI/Face none ${layer} Both)
endforeach()
foreach(layer Base1 Base2 Subline1 Subline2 Line)
    art_canvas(UI/EyeSwatch_${layer} UI/EyeSwatch none ${layer} Both)
endforeach()
art_sprite(Props/Initial/InitalUpper Initial/InitalUpper none All Both)
art_sprite(Props/Initial/InitalLower Initial/InitalLower none All Both)
foreach(plate TabPlate TabPlateOn TopPlate)
    art_canvas(UI/${plate} UI/${plate} none All Both)
endforeach()
# The start screen's buttons, plate and title mark, whole pictures at their own size.
foreach(picture StartButton FacebookButton TwitterButton GuidePlate Logo)
    art_sprite(UI/Start/${picture} UI/Start/${picture} none All Both NOTRIM)
endforeach()

function(art_pose pose)
    foreach(layer Base Subline Line)
        art_sprite(Props/Pose/${pose}_${layer} Pose/${pose} none ${layer} Both)
    endforeach()
endfunction()

function(art_hair_swatch lump basic line)
    canvas_of(base UI/Swatch_Base)
    canvas_of(sub UI/Swatch_Subline)
    canvas_of(ln UI/Swatch_Line)
    art_compose(Swatches/Hair/${lump} SIZE 96 LAYERS ${base}=${basic} ${sub}=${line} ${ln})
endfunction()

function(art_eye_swatch lump base1 base2 subline1 subline2)
    set(layers "")
    foreach(layer "Base2=${base2}" "Base1=${base1}" "Subline1=${subline1}" "Subline2=${subline2}" "Line=#ffffff")
        string(REPLACE "=" ";" pair ${layer})
        list(GET pair 0 name)
        list(GET pair 1 colour)
        canvas_of(canvas UI/EyeSwatch_${name})
        list(APPEND layers ${canvas}=${colour})
    endforeach()
    art_compose(Swatches/Eye/${lump} SIZE 96 LAYERS ${layers})
endfunction()

# A skin colour: its icon is the face dyed with it.
function(art_skin slot lump basic line)
    canvas_of(face_base UI/Face_Base)
    canvas_of(face_sub UI/Face_Subline)
    canvas_of(face_line UI/Face_Line)
    art_compose(Icons/${slot}/${lump} LAYERS ${face_base}=${basic} ${face_sub}=${line} ${face_line})
endfunction()

# Two-colour eyes: five layers a side; the icon shows them in the eye colour given.
function(art_eye_composed slot template base1 base2 subline1 subline2)
    set(tint_Base1 ${base1})
    set(tint_Base2 ${base2})
    set(tint_Subline1 ${subline1})
    set(tint_Subline2 ${subline2})
    set(tint_Line "#ffffff")
    set(layers "")
    foreach(side L R)
        foreach(layer ${EYE_LAYERS})
            set(name Props/${slot}/${template}_${side}_${layer})
            art_sprite(${name} ${slot}/${template} none ${layer} ${side})
            canvas_of(canvas ${name})
            list(APPEND layers ${canvas}=${tint_${layer}})
        endforeach()
    endforeach()
    art_compose(Icons/${slot}/${template} LAYERS ${layers})
endfunction()

# One-picture eyes: a sprite a side.
function(art_eye_sprite slot shape palette)
    set(layers "")
    foreach(side L R)
        set(name Props/${slot}/${shape}_${palette}_${side})
        art_sprite(${name} ${slot}/${shape} ${palette} All ${side})
        canvas_of(canvas ${name})
        list(APPEND layers ${canvas})
    endforeach()
    art_compose(Icons/${slot}/${shape}_${palette} LAYERS ${layers})
endfunction()

# Hair NAME from SHAPE: three dyeable layers, and PICTURE, the whole hair in BASIC and LINE
# (shown when the hair is won or granted) with its icon.
function(art_hair slot shape name picture basic line)
    set(tint_Base ${basic})
    set(tint_Subline ${line})
    set(tint_Line ${LINE_TINT})
    set(layers "")
    foreach(layer ${HAIR_LAYERS})
        art_sprite(Props/${slot}/${name}_${layer} ${slot}/${shape} none ${layer} Both)
        canvas_of(canvas Props/${slot}/${name}_${layer})
        list(APPEND layers ${canvas}=${tint_${layer}})
    endforeach()
    art_compose(Props/${slot}/${picture} SPRITE LAYERS ${layers})
    art_compose(Icons/${slot}/${picture} LAYERS ${layers})
endfunction()

function(art_background_colour slot number)
    list(FIND BACKGROUND_COLOURS ${number} at)
    if(at LESS 0)
        message(FATAL_ERROR "no plain background colour ${number}")
    endif()
    math(EXPR at "${at} + 1")
    list(GET BACKGROUND_COLOURS ${at} hex)
    canvas_of(base UI/Swatch_Base)
    canvas_of(ln UI/Swatch_Line)
    art_compose(Icons/${slot}/decorate_background_${number} LAYERS "${base}=#${hex}" ${ln})
endfunction()

function(art_background slot number shape palette)
    set(name ${slot}/decorate_background_${number})
    art_sprite(Props/${name} ${slot}/${shape} ${palette} All Both NOTRIM)
    canvas_of(canvas Props/${name})
    art_compose(Icons/${name} LAYERS ${canvas})
endfunction()

# Menu tabs: each category's own pictogram (UI/Tabs/<code>) on a plate.
canvas_of(plate UI/TabPlate)
canvas_of(plate_on UI/TabPlateOn)
canvas_of(top_plate UI/TopPlate)
function(art_tab code name)
    art_canvas(UI/Tabs/${code} UI/Tabs/${code} none All Both)
    canvas_of(pictogram UI/Tabs/${code})
    art_compose(UI/Tabs/${code} SIZE 128 LAYERS ${pictogram})
    art_compose(Tabs/tab_${name} SIZE 128 PLATE ${plate} LAYERS ${pictogram})
    art_compose(Tabs/tab_${name}_on SIZE 128 PLATE ${plate_on} LAYERS ${pictogram})
endfunction()
foreach(tab 0 1 2 3 4)
    art_canvas(UI/Tabs/${tab} UI/Tabs/${tab} none All Both)
    canvas_of(pictogram UI/Tabs/${tab})
    art_compose(UI/Tabs/${tab} SIZE 144 LAYERS ${pictogram})
    art_compose(Tabs/tab${tab} SIZE 144 PLATE ${top_plate} LAYERS ${pictogram})
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/ArtManifest.cmake)
