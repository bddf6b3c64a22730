// A recycling list: a scroll view over `totalCount` cells of one template in a row (horizontal)
// or a column, in which only the cells in view exist; cells that leave the view go to a pool and
// come back bound to another index. Binding calls ScrollCellIndex on the cell's components.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ScrollRect.h"

struct ILoopScrollCell {
    virtual ~ILoopScrollCell() = default;
    virtual void ScrollCellIndex(int index) = 0;
};

class LoopScrollRect : public ScrollRect {
public:
    std::string prefabSource;  // the cell template's path
    int totalCount = 0;
    float spacing = 0;

    // Rebuilds the cells showing the list from cell `offset` (from its end with RefillCellsFromEnd).
    void RefillCells(int offset = 0);
    void RefillCellsFromEnd();
    // Glides to show the cell at the list's start, at `speed` units per second.
    void ScrollToCell(int index, float speed);

    // Index to cell of the cells in view.
    std::map<int, GameObject*> cells() const;
    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    float Stride();
    float ViewLength() const;
    float MaxOffset();
    float Offset() const;
    void SetOffset(float offset);
    void FitContent();
    void UpdateCells(bool rebindAll);
    GameObject* TakeCell();

    std::map<int, Ref<GameObject>> live;
    std::vector<Ref<GameObject>> pool;
    float cellLength = 0;
    std::optional<float> scrollTarget;
    float scrollSpeed = 0;
};
