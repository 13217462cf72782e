#pragma once

#include "platform/window/DragDrop.h"
#include "platform/window/EditField.h"
#include "platform/window/ListView.h"
#include "suite/Messages.h"
#include "ui/controls/XHeaderCtrl.h"

#include <memory>
#include <string>
#include <vector>

// A report list with a skinned header, selection of single cells, in-place editing of a cell and
// drops of function identifiers from skinned buttons.
//
// Messages: 0x704 (row, column) sent to the parent when a click selects a cell, (-1, -1) when a
// click in toggling mode clears it; 0x700 (row, column) to the notification window when an
// edit changed a cell; 0x705 and 0x708 (row) to the notification window when the right button
// goes down and up on a row; suite::WM_FUNC_DROP (identifier, control identifier) posted to the
// parent for a drop inside the accepted range.
class CXListCtrlEx : public platform::ListView {
public:
    static constexpr uint32_t kCellEdited = 0x700;
    static constexpr uint32_t kCellSelected = 0x704;
    static constexpr uint32_t kRightPressed = 0x705;
    static constexpr uint32_t kRightReleased = 0x708;
    static constexpr uintptr_t kOutlineTimer = 8213;
    static constexpr uint32_t kOutlineDelayMs = 10;

    CXListCtrlEx();
    ~CXListCtrlEx() override;

    CXHeaderCtrl& Header() { return header_; }
    // Adds a column whose title the skinned header shows.
    int AddColumn(std::u16string_view title, int width);
    void SetNotifyWindow(platform::Window* window) { notify_ = window; }
    // In toggling mode a click on the selected cell clears the selection.
    void SetToggleSelection(bool on) { toggle_selection_ = on; }
    Cell SelectedCell() const { return selected_cell_; }
    // Marks a cell as selected and outlined without telling anyone, as after a refill.
    void SetSelectedCell(Cell cell);
    bool OutlineShown() const { return outline_shown_; }
    void SetDropRange(int32_t minimum, int32_t maximum);

    // Opens an edit field over the cell; Enter stores the text, Escape drops it.
    void BeginEdit(int row, int column);
    platform::EditField* Editor();

    void draw_header(platform::Canvas& canvas, int column, const platform::Rect& rect) override;
    void draw_cell(platform::Canvas& canvas, int row, int column, const platform::Rect& rect,
                   bool selected) override;
    void paint(platform::Canvas& canvas) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    class CellEditor;

    void OnLeftDown(platform::Point point);
    void SelectCell(Cell cell);
    void NotifyRow(uint32_t message, platform::Point point);
    void EndEdit(bool commit);

    CXHeaderCtrl header_;
    std::vector<std::u16string> titles_;
    platform::Window* notify_ = nullptr;
    bool toggle_selection_ = false;
    Cell selected_cell_;
    bool outline_shown_ = false;
    std::unique_ptr<CellEditor> editor_;
    Cell edit_cell_;
    std::unique_ptr<platform::DropTarget> drop_target_;
};
