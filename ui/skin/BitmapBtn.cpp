/*
 * Runs a skinned button window whose looks come from a few flags. toggle_, checked_, pressed_,
 * hover_ and the window's enabled state go into a ButtonState, ChooseFace picks a face from it,
 * and Render paints face and caption off-screen before paint copies them. The mouse handlers keep
 * those flags and the capture in step: hovering captures the mouse, a press tracks it, and a
 * release turns into a click or a toggle message to the parent. A drag source starts a drag on
 * press. DragEnded then either clears the press or posts a synthetic release, and the life_ token
 * stops a late drag callback from reaching a destroyed button. The tool tip is fed every message
 * the window gets.
 */
#include "ui/skin/BitmapBtn.h"

#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "suite/Messages.h"
#include "ui/skin/RangeDropTarget.h"
#include "ui/skin/UiModule.h"

#include <utility>

namespace msg = platform::msg;
using platform::LParam;
using platform::Point;
using platform::WParam;

namespace {

// Longest side allowed for the picture shown at the pointer while dragging.
constexpr int kMaxDragPictureSide = 60;

} // namespace

CBitmapBtn::CBitmapBtn() = default;

CBitmapBtn::~CBitmapBtn() {
    destroy();
}

bool CBitmapBtn::Create(platform::Window& parent, const platform::Rect& rect, int id) {
    // The identifier is set before the window exists, so it has it from creation.
    set_id(id);
    if (!create(&parent, u"", rect, true)) {
        return false;
    }
    UiModule& module = ModuleOf(*this);
    module.strings.LoadIfEmpty(module.skin.strings_folder);
    // Starts from the skin's default face with the caption's own height and weight.
    // ApplyStringsFont may change these fields from the strings document before they become the
    // caption font.
    ButtonFont font{module.skin.default_face, caption_.font.height, caption_.font.weight};
    ApplyStringsFont(module.strings.Document(), font);
    caption_.font = {font.face, font.height, font.weight};
    return true;
}

void CBitmapBtn::SetFaces(ButtonFaces faces) {
    faces_ = std::move(faces);
    invalidate();
}

void CBitmapBtn::SetCaption(std::u16string text) {
    caption_.text = std::move(text);
    invalidate();
}

void CBitmapBtn::SetMargin(int margin, bool from_left) {
    // No invalidate: the margin shows at the next paint.
    caption_.margin = margin;
    caption_.margin_from_left = from_left;
}

void CBitmapBtn::SetCheck(bool checked) {
    checked_ = checked;
    invalidate();
}

void CBitmapBtn::SetDragSource(int32_t identifier, std::u16string image_file) {
    drag_source_ = true;
    drag_id_ = identifier;
    drag_image_ = std::move(image_file);
}

void CBitmapBtn::SetDropRange(int32_t minimum, int32_t maximum) {
    RangeDropTarget::Handlers handlers{
        [this](int32_t value) {
            // The accepted value goes in the upper 16 bits, e.g. 5 gives 0x50000; the shift is
            // done unsigned. Leaving sends 1 instead.
            NotifyParent(suite::WM_FUNC_DRAG_OVER, static_cast<WParam>(uint32_t(value) << 16),
                         drag_id_, false);
        },
        [this] { NotifyParent(suite::WM_FUNC_DRAG_OVER, 1, drag_id_, false); },
        [this](int32_t value) {
            // The drop is posted while the drag-over reports are sent, and each carries this
            // target button's own identifier as lparam.
            NotifyParent(suite::WM_FUNC_DROP, static_cast<WParam>(value), drag_id_, true);
        }};
    drop_target_ = std::make_unique<RangeDropTarget>(minimum, maximum, std::move(handlers));
    platform::register_drop_target(*this, drop_target_.get());
}

ButtonState CBitmapBtn::State() const {
    return {toggle_, checked_, pressed_, hover_, !enabled()};
}

platform::Bitmap CBitmapBtn::Render() const {
    // Built at the button's size, so the copy in paint covers the whole window in one step.
    platform::Bitmap picture(rect().size());
    platform::Canvas canvas(picture);
    const FaceChoice choice = ChooseFace(State());
    PaintFace(canvas, choice);
    DrawCaption(canvas, ShownCaption(), choice, rect().size());
    return picture;
}

void CBitmapBtn::paint(platform::Canvas& canvas) {
    canvas.copy(Render(), {0, 0});
}

void CBitmapBtn::PaintFace(platform::Canvas& canvas, const FaceChoice& choice) const {
    // Copied unscaled at the top-left corner.
    canvas.copy(FaceOf(faces_, choice.face), {0, 0});
}

void CBitmapBtn::NotifyParent(uint32_t message, WParam wparam, LParam lparam, bool post) {
    if (parent() == nullptr) {
        return;
    }
    if (post) {
        parent()->post(message, wparam, lparam);
    } else {
        parent()->send(message, wparam, lparam);
    }
}

void CBitmapBtn::SetToolTipText(std::u16string text) {
    tip_ = std::move(text);
    // Without a tool tip yet, the text is only stored until RelayToolTip makes one.
    if (tooltip_) {
        tooltip_->set_tool(*this, tip_);
    }
}

void CBitmapBtn::RelayToolTip(uint32_t message) {
    // No tool tip is made for a button without tip text, nor by the destroy message.
    if (!tooltip_ && (tip_.empty() || message == msg::destroy)) {
        return;
    }
    if (!tooltip_) {
        tooltip_ = std::make_unique<platform::ToolTip>();
        tooltip_->set_tool(*this, tip_);
    }
    tooltip_->relay(*this, message);
}

platform::LResult CBitmapBtn::window_proc(uint32_t message, WParam wparam, LParam lparam) {
    // Called before the switch, so the tool tip also sees the messages the button consumes.
    RelayToolTip(message);
    switch (message) {
    case msg::mouse_move:
        OnMouseMove(wparam, platform::point_of(lparam));
        return 0;
    case msg::left_button_down:
    case msg::left_button_double_click:
        OnLeftDown(platform::point_of(lparam));
        return 0;
    case msg::left_button_up:
        OnLeftUp(platform::point_of(lparam));
        return 0;
    case msg::right_button_down:
        NotifyParent(msg::command, platform::pack_wparam(id(), kRightClickNotifyCode),
                     static_cast<LParam>(handle().value), false);
        return 0;
    case msg::kill_focus:
    case msg::mouse_leave:
        OnLeave();
        return 0;
    case msg::capture_changed:
        // A drag takes the capture from its source while the press goes on.
        if (!dragging_) {
            tracking_ = pressed_ = false;
        }
        SetHover(false);
        return 0;
    case msg::key_down:
    case msg::key_up:
        // Keys do nothing on this button.
        return 0;
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}

void CBitmapBtn::SetHover(bool hover) {
    if (hover_ != hover) {
        hover_ = hover;
        invalidate();
    }
}

void CBitmapBtn::OnMouseMove(WParam keys, Point point) {
    // Converted to screen coordinates so window_at can tell whether the button is the topmost
    // window under the cursor.
    const Point screen = point + screen_rect().top_left();
    const bool over = platform::input::window_at(screen) == this;
    // Leaving while captured drops the hover, but the capture is kept while the left button is
    // held so a press can still see its release.
    if (!over && platform::input::capture() == this) {
        SetHover(false);
        if ((keys & platform::mouse_keys::left) == 0) {
            platform::input::release_capture();
        }
    } else if (over && !hover_ && platform::input::active_window() != nullptr) {
        SetHover(true);
        platform::input::set_capture(this);
    }
    // During a press the down look follows the pointer: it goes off when the pointer leaves the
    // button and on when it comes back.
    if (tracking_ && pressed_ != over) {
        pressed_ = over;
        invalidate();
    }
    NotifyParent(msg::mouse_move, keys, platform::pack_point(screen), true);
}

void CBitmapBtn::OnLeftDown(Point) {
    tracking_ = pressed_ = true;
    // Captured so a release outside the button still arrives.
    platform::input::set_capture(this);
    invalidate();
    if (drag_source_) {
        StartDrag();
    }
}

void CBitmapBtn::OnLeftUp(Point point) {
    // Reads and clears tracking_ in one step; a release with no tracked press notifies nothing.
    const bool was_tracking = std::exchange(tracking_, false);
    const bool inside = client_rect().contains(point);
    pressed_ = false;
    // A release inside keeps the capture as the hover capture.
    if (!inside && platform::input::capture() == this) {
        hover_ = false;
        platform::input::release_capture();
    }
    invalidate();
    if (!was_tracking) {
        return;
    }
    // A toggle button flips without the inside test, and its wparam is the toggle code alone
    // rather than packed with the identifier. A normal button sends a click only when released
    // inside.
    if (toggle_) {
        checked_ = !checked_;
        NotifyParent(msg::command, kToggleNotifyCode, static_cast<LParam>(handle().value), false);
    } else if (inside) {
        NotifyParent(msg::command, platform::pack_wparam(id(), 0),
                     static_cast<LParam>(handle().value), false);
    }
}

void CBitmapBtn::OnLeave() {
    // A tracked press keeps its capture through a loss of focus or a leave.
    if (platform::input::capture() == this && !tracking_) {
        platform::input::release_capture();
    }
    SetHover(false);
}

void CBitmapBtn::StartDrag() {
    // The callback holds only a weak reference. life_ dies with the button, so a drag ending after
    // the button is gone calls nothing.
    std::weak_ptr<int> alive = life_;
    // Starting the drag takes the capture from the button; the press goes on meanwhile.
    dragging_ = true;
    // The identifier travels as decimal text, e.g. 42 as "42". dragging_ becomes false again when
    // the drag does not start.
    dragging_ = platform::start_drag(*this, platform::format(u"%d", drag_id_), DragPicture(),
                                     [this, alive](bool dropped) {
                                         if (!alive.expired()) {
                                             DragEnded(dropped);
                                         }
                                     });
}

void CBitmapBtn::DragEnded(bool dropped) {
    // lparam carries the button's handle only when the drag dropped somewhere, and 0 otherwise.
    NotifyParent(suite::WM_FUNC_DRAG_FINISHED, 0, dropped ? static_cast<LParam>(handle().value) : 0,
                 true);
    if (!dropped) {
        // The drag took the release, so the press ends here.
        dragging_ = false;
        tracking_ = pressed_ = false;
        invalidate();
        return;
    }
    hover_ = false;
    platform::input::release_capture();
    dragging_ = false;
    // The release the drag took becomes the button's click, which the parent learns to ignore
    // from the finished message posted before it.
    post(msg::left_button_up, 0, platform::pack_point({0, 0}));
}

platform::Bitmap CBitmapBtn::DragPicture() const {
    platform::Bitmap picture = platform::load_bitmap(drag_image_);
    // Pictures up to 60 x 60 are used as loaded.
    if (picture.width() <= kMaxDragPictureSide && picture.height() <= kMaxDragPictureSide) {
        return picture;
    }
    platform::Bitmap small(kMaxDragPictureSide, kMaxDragPictureSide);
    // Stretched to exactly 60 x 60 without keeping the proportions, so a 120 x 30 picture becomes
    // square.
    platform::Canvas(small).stretch(picture, picture.bounds(), small.bounds());
    return small;
}
