#pragma once

#include "platform/window/DragDrop.h"
#include "platform/window/ToolTip.h"
#include "platform/window/Window.h"
#include "suite/Messages.h"
#include "ui/skin/ButtonPainting.h"

#include <cstdint>
#include <memory>
#include <string>

// The skinned button: faces cut from its dialog's pictures, an optional caption, hover and press
// looks, an optional toggle mode, and drag and drop of function identifiers between buttons.
//
// Notifications to the parent: a click sends the command message with (identifier, 0) and the
// button's handle; a toggle flip sends the command with 23 instead; a right press sends
// (identifier, 0xFF). Every mouse move is posted on to the parent with the cursor in screen
// coordinates. Drags and drops report suite::WM_FUNC_DRAG_OVER, suite::WM_FUNC_DROP and
// suite::WM_FUNC_DRAG_FINISHED.
class CBitmapBtn : public platform::Window {
public:
    CBitmapBtn();
    ~CBitmapBtn() override;

    // Creates the button as a visible child of parent. The strings file is loaded when it is not
    // yet, and its "GLOBAL" font items replace the built-in face and height.
    bool Create(platform::Window& parent, const platform::Rect& rect, int id = 0);

    void SetFaces(ButtonFaces faces);
    const ButtonFaces& Faces() const { return faces_; }
    CaptionStyle& Caption() { return caption_; }
    const CaptionStyle& Caption() const { return caption_; }
    void SetCaption(std::u16string text);
    void SetMargin(int margin, bool from_left = true);

    void SetToggle(bool toggle) { toggle_ = toggle; }
    bool IsToggle() const { return toggle_; }
    void SetCheck(bool checked);
    bool GetCheck() const { return checked_; }
    bool IsHover() const { return hover_; }
    bool IsPressed() const { return pressed_; }

    void SetToolTipText(std::u16string text);
    const std::u16string& ToolTipText() const { return tip_; }
    // The button's tool tip, made when the first message reaches a button with a tip text.
    platform::ToolTip* ToolTip() { return tooltip_.get(); }

    // A drag source carries its identifier as decimal text and shows the picture of the file
    // (at most 60 x 60 pixels) at the pointer.
    void SetDragSource(int32_t identifier, std::u16string image_file);
    // The button stops being a drag source; its identifier stays.
    void EndDragSource() { drag_source_ = false; }
    void SetDragIdentifier(int32_t identifier) { drag_id_ = identifier; }
    int32_t DragIdentifier() const { return drag_id_; }
    // Accepts drops of identifiers from minimum to maximum; registers as a drop target.
    void SetDropRange(int32_t minimum, int32_t maximum);

    ButtonState State() const;
    // The picture the button shows now.
    platform::Bitmap Render() const;

    void paint(platform::Canvas& canvas) override;
    std::optional<platform::Color> background() const override { return std::nullopt; }
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

protected:
    // Draws the face the state chose; subclasses with extra faces or icons override it.
    virtual void PaintFace(platform::Canvas& canvas, const FaceChoice& choice) const;
    // The caption as it is drawn; subclasses may decorate the text.
    virtual CaptionStyle ShownCaption() const { return caption_; }
    ButtonFaces& MutableFaces() { return faces_; }
    void NotifyParent(uint32_t message, platform::WParam wparam, platform::LParam lparam,
                      bool post);

private:
    void OnMouseMove(platform::WParam keys, platform::Point point);
    void OnLeftDown(platform::Point point);
    void OnLeftUp(platform::Point point);
    void OnLeave();
    void StartDrag();
    void DragEnded(bool dropped);
    platform::Bitmap DragPicture() const;
    void SetHover(bool hover);
    void RelayToolTip(uint32_t message);

    ButtonFaces faces_;
    CaptionStyle caption_;
    std::u16string tip_;
    bool toggle_ = false;
    bool checked_ = false;
    bool hover_ = false;
    bool pressed_ = false;
    bool tracking_ = false;
    bool drag_source_ = false;
    bool dragging_ = false;
    int32_t drag_id_ = 0;
    std::u16string drag_image_;
    std::unique_ptr<platform::DropTarget> drop_target_;
    std::unique_ptr<platform::ToolTip> tooltip_;
    // Tells a drag's end whether the button still exists.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
