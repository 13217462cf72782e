/*
 * Plays the user for tests without a screen. Each injected mouse, key or character event goes to
 * the window layer's input functions, and pump_messages() then runs the messages it caused before
 * the call returns. The display keeps its own pointer position, held buttons and shift and control
 * state, and held_keys folds them into each mouse message's key flags. A move started by
 * begin_move takes over pointer events until the left button comes up. Screenshots copy a window's
 * painted frame and clear the pixels outside its visible shape.
 */
#include "platform/display/HeadlessDisplay.h"

#include "platform/display/VisibleShape.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/window/Input.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Painting.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowRegistry.h"

namespace platform {
namespace {

struct ButtonMessages {
    uint32_t down;
    uint32_t up;
    WParam flag;
};

ButtonMessages messages_of(HeadlessDisplay::Button button) {
    // Left is returned after the switch, so every path, including left itself, yields a message
    // pair.
    switch (button) {
    case HeadlessDisplay::Button::right:
        return {msg::right_button_down, msg::right_button_up, mouse_keys::right};
    case HeadlessDisplay::Button::middle:
        return {msg::middle_button_down, msg::middle_button_up, mouse_keys::middle};
    case HeadlessDisplay::Button::left:
        break;
    }
    return {msg::left_button_down, msg::left_button_up, mouse_keys::left};
}

// Pixels outside the region become transparent.
void cut_to_region(Bitmap& frame, const Region& region) {
    for (int y = 0; y < frame.height(); ++y) {
        Pixel* row = frame.row(y);
        for (int x = 0; x < frame.width(); ++x) {
            // A pixel outside the region is set to 0, the value taken here as fully transparent.
            if (!region.contains({x, y})) {
                row[x] = 0;
            }
        }
    }
}

} // namespace

HeadlessDisplay::HeadlessDisplay() {
    // The display installs itself as the process's sink. The destructor clears the sink only while
    // it is still this display, so a display installed later is not cleared.
    set_display_sink(this);
}

HeadlessDisplay::~HeadlessDisplay() {
    if (display_sink() == this) {
        set_display_sink(nullptr);
    }
}

WParam HeadlessDisplay::held_keys() const {
    // For example, with the left button held and shift down, the result is mouse_keys::left |
    // mouse_keys::shift.
    return buttons_ | (shift_ ? mouse_keys::shift : 0) | (control_ ? mouse_keys::control : 0);
}

void HeadlessDisplay::mouse(uint32_t message, Point screen, int wheel_delta) {
    // pointer_ is updated before any dispatch, so press() and release() compare against the last
    // position sent.
    pointer_ = screen;
    // During a move no mouse message reaches a window, but queued messages are still pumped.
    if (!follow_move(message, screen)) {
        input::mouse_event(message, screen, held_keys(), wheel_delta);
    }
    pump_messages();
}

// While a window is being moved by its surface, the pointer moves it and nothing else.
bool HeadlessDisplay::follow_move(uint32_t message, Point screen) {
    if (!move_) {
        return false;
    }
    Window* window = WindowRegistry::instance().find_on_this_thread(move_->window);
    if (window && (message == msg::mouse_move || message == msg::left_button_up)) {
        // For example, with the grab at (100,100) and the start rect's top-left at (10,20), the
        // pointer at (130,90) gives by = (30,-10), and the window goes to (40,10).
        const Point by = screen - move_->grab;
        window->set_rect(move_->start.translated(by));
    }
    // The move ends on left release, or when its window can no longer be found on this thread.
    if (!window || message == msg::left_button_up) {
        move_.reset();
    }
    return true;
}

void HeadlessDisplay::move_mouse(Point screen) {
    mouse(msg::mouse_move, screen);
}

void HeadlessDisplay::press(Point screen, Button button) {
    const ButtonMessages messages = messages_of(button);
    // The pointer moves to the spot first, so that windows see it arrive before the button
    // message.
    if (screen != pointer_) {
        move_mouse(screen);
    }
    // The flag is set before the down message, so that message already carries the button; release
    // clears it before the up message.
    buttons_ |= messages.flag;
    mouse(messages.down, screen);
}

void HeadlessDisplay::release(Point screen, Button button) {
    const ButtonMessages messages = messages_of(button);
    if (screen != pointer_) {
        move_mouse(screen);
    }
    buttons_ &= ~messages.flag;
    mouse(messages.up, screen);
}

void HeadlessDisplay::click(Point screen, Button button) {
    press(screen, button);
    release(screen, button);
}

void HeadlessDisplay::drag(Point from, Point to, int steps) {
    press(from);
    // Integer steps end exactly on `to`: from (0,0) to (10,0) in 4 steps gives x = 2, 5, 7, 10.
    // With 0 steps there are no moves, and release() jumps straight to `to`.
    for (int step = 1; step <= steps; ++step) {
        move_mouse(
            {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
    }
    release(to);
}

void HeadlessDisplay::wheel(Point screen, int delta) {
    mouse(msg::mouse_wheel, screen, delta);
}

void HeadlessDisplay::key_down(uint32_t virtual_key) {
    // Shift and control stay held until a key_up of that same key.
    shift_ = shift_ || virtual_key == vk::shift;
    control_ = control_ || virtual_key == vk::control;
    input::key_event(msg::key_down, virtual_key);
    pump_messages();
}

void HeadlessDisplay::key_up(uint32_t virtual_key) {
    shift_ = shift_ && virtual_key != vk::shift;
    control_ = control_ && virtual_key != vk::control;
    input::key_event(msg::key_up, virtual_key);
    pump_messages();
}

void HeadlessDisplay::press_key(uint32_t virtual_key) {
    key_down(virtual_key);
    key_up(virtual_key);
}

void HeadlessDisplay::type(std::u16string_view text) {
    for (const char16_t character : text) {
        input::character_event(character);
        pump_messages();
    }
}

Bitmap HeadlessDisplay::screenshot(Window& top_level) {
    // Pending messages are pumped and the window updated first, so the frame includes all painting
    // still owed.
    pump_messages();
    top_level.update();
    const Bitmap* frame = painting::frame_of(top_level);
    // A window that has no painted frame yields an empty bitmap.
    if (!frame) {
        return {};
    }
    Bitmap shot = *frame;
    // With no shape (nullopt) the whole frame is kept.
    if (const auto shape = visible_shape(top_level, frame)) {
        cut_to_region(shot, *shape);
    }
    return shot;
}

bool HeadlessDisplay::save_png(Window& top_level, std::u16string_view path) {
    return platform::save_png(screenshot(top_level), path);
}

void HeadlessDisplay::present(Window&, const Bitmap&, const Rect&) {
    // The frame stays with the window layer; there is no screen to copy it to.
}

void HeadlessDisplay::begin_move(Window& top_level, Point screen) {
    // A move starts only while this display holds the left button; it records the grab point and
    // the window's rectangle at that moment.
    if (buttons_ & mouse_keys::left) {
        move_ = Move{top_level.handle(), screen, top_level.rect()};
    }
}

void HeadlessDisplay::show_drag_picture(const Bitmap& picture, Point screen) {
    // The picture is only stored; tests read it through drag_picture().
    drag_picture_ = picture;
    drag_picture_at_ = screen;
}

} // namespace platform
