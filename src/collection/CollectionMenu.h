// The outfit collection menu: a row of numbered slots on a recycling list, each showing its
// outfit's picture, with a slot panel that saves the current outfit into the tapped slot or
// dresses the current body in it, scroll buttons and an index input.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class InputField;
class LoopScrollRect;
class RectTransform;
class Text;

class CollectionMenu : public Component {
public:
    static constexpr float ScrollSpeed = 6000;

    Ref<GameObject> TemplatePanel;
    // The slot panel's title, naming the slot it acts on ("Outfit 3").
    Ref<Text> SlotTitle;
    Ref<LoopScrollRect> SlotList;
    Ref<InputField> IndexInput;
    Ref<GameObject> Content;
    std::string PicDir;
    int index = 0;
    // The picture files, by number.
    std::vector<std::string> files;

    // Rebuilds the row with its end (the newest slots and the add cell) in view.
    void FillLoopScrollList();
    void LoadTemplateImage(int index, Image& image) const;
    // The picture image of the cell bound to slot `index`, if it is in view.
    Image* CellImage(int index) const;

    void OnTemplateBtnClick(int index);
    // The variant for a control whose position among its siblings is the slot.
    void OnTemplateBtnClick(GameObject& cell);
    void OnSaveTemplateBtnClick();
    void OnLoadTemplateBtnClick();
    void OnScrollHeadBtnClick();
    void OnScrollEndBtnClick();
    void OnIndexInputEnd();
    // Adds ten slots at once, whatever the limit (no control of the game calls it).
    void OnAddTemplateBtnClick();
    int TemplateCount() const { return static_cast<int>(files.size()); }
    int CellCount() const;
    // Whether the slot holds an outfit that was saved there. A slot still as it was made (the
    // blank picture and the initial outfit) has none: wearing it would only strip the doll.
    bool HoldsSavedOutfit(int slot) const;

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    // Lists the pictures and sizes the row; false when there is no picture directory.
    bool ListPictures();

    // The panel's save button and where the layout put it, beside the load button.
    Ref<RectTransform> saveButton;
    float saveButtonX = 0;
};
