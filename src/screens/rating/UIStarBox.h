// The rating box: a row of stars and two buttons to the store page. OK opens it only for more
// than three stars, and stays disabled until a star is chosen in this showing of the box. Its
// close button, or Escape, leaves without rating.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Sprite;

class UIStarBox : public Component {
public:
    std::vector<Ref<Button>> StarBtns;
    std::shared_ptr<Sprite> NormalSprite;
    std::shared_ptr<Sprite> HighlightSprite;
    Ref<Button> OKCommentBtn;
    Ref<GameObject> CommentPanel;

    void DisplayStar(int index);
    void OnOKCommentBtnClick();
    void OnLeaveCommentBtnClick();
    void OnCloseBtnClick();

    void Describe(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowStars(int count);
    void Close();

    int highlightedStar = 0;
};
