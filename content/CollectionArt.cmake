# The outfit collection's and the drag-and-drop's pictures, kept whole (no trimming): the slot
# card, the add sign and the scroll arrows; the trash plate and icon and the held body's frame.
foreach(picture Collection/CellFrame Collection/AddSlot Collection/ArrowHead Collection/ArrowEnd
        Drag/TrashPlate Drag/Trash Drag/SelectedBox)
    art_sprite(UI/${picture} UI/${picture} none All Both NOTRIM)
endforeach()
