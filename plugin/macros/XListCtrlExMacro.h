#pragma once

#include "platform/gfx/Bitmap.h"
#include "ui/controls/XListCtrlEx.h"

#include <string>
#include <vector>

// The macro library's grid: four macros to a row, each shown as its picture with its name below.
// A click selects a cell (a click on the selected cell clears it); holding the button down on a
// cell for 150 ms drags the macro as the function code 0x200 + its index.
class CXListCtrlExMacro : public CXListCtrlEx {
public:
    static constexpr int kColumns = 4;
    static constexpr int kFirstMacroCode = 0x200;
    static constexpr uintptr_t kHoldTimer = 8214;
    static constexpr uint32_t kHoldMs = 150;

    struct Item {
        std::u16string name;
        platform::Bitmap picture;
    };

    CXListCtrlExMacro();
    bool Create(platform::Window& parent, int id, const platform::Rect& rect);
    // Fills the grid with the macros in index order.
    void SetItems(std::vector<Item> items);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    // The index of a cell's macro; -1 when the cell holds none.
    int IndexOf(Cell cell) const;
    // The text of the drag that starts from the macro of `index`.
    static std::u16string DragText(int index);

    void draw_cell(platform::Canvas& canvas, int row, int column, const platform::Rect& rect,
                   bool selected) override;
    // Below the last row the list shows the rows' dark surface.
    std::optional<platform::Color> background() const override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void StartDrag();
    platform::Bitmap DragPicture(const std::u16string& name) const;

    std::vector<Item> items_;
    int pressed_ = -1;
};
