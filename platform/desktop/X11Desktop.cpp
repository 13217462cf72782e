/*
 * Puts the top-level windows of this process on an X11 display and reaches the suite's windows of
 * other programs there. Each local top-level gets a native window carrying the suite's title, a
 * marker and a published list of titled children. Posts to remote handles travel as ClientMessage
 * events in the wire format and are delivered by slot through that child list. All Xlib work runs
 * on the connection's thread through call or run, while the handle and native-id maps are guarded
 * by mutex_. Registered names live in one list property on the root window.
 */
#include "platform/desktop/X11Desktop.h"

#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/desktop/LocalWindows.h"
#include "platform/desktop/MessageNames.h"
#include "platform/desktop/WireMessage.h"
#include "platform/desktop/X11Activation.h"
#include "platform/system/X11Properties.h"
#include "platform/window/Dispatch.h"
#include "platform/window/Window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace platform::desktop {
namespace {

// Property names shared by every program of the suite on a display.
const char* kAtomNames[] = {"_HALVRA_WINDOW",   "_HALVRA_CHILDREN", "_HALVRA_POST",
                            "_HALVRA_MESSAGES", "UTF8_STRING",      "_NET_WM_NAME",
                            "_NET_WM_PID",      "_HALVRA_TITLE",    "_NET_WM_ICON_NAME"};
// The order of the names fixes which atom lands in which member of Atoms, filled by index in the
// constructor.
constexpr int kAtomCount = sizeof kAtomNames / sizeof kAtomNames[0];

// The class of every window of the suite, which the menu entry's StartupWMClass names, and the
// name a person sees for a window that has no caption of its own.
constexpr const char* kWindowClass = "Halvra";

// Sets WM_NAME or WM_ICON_NAME as a text property of the type ICCCM expects (STRING when the
// text is Latin-1, else COMPOUND_TEXT).
void write_text(Display* display, ::Window window, const std::string& text, Atom property) {
    // Xlib takes a non-const list, hence the cast.
    char* list[] = {const_cast<char*>(text.c_str())};
    XTextProperty value{};
    // A negative result means the conversion failed, and the property is left as it was.
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &value) < Success) {
        return;
    }
    XSetTextProperty(display, window, &value, property);
    // The converted value belongs to the caller and is freed once set.
    XFree(value.value);
}

void collect_titles(const platform::Window& window, const platform::Window* leaving,
                    std::vector<std::u16string>& titles) {
    for (const platform::Window* child : window.children()) {
        // The leaving window and any dead window are skipped with their whole subtree; the rest is
        // listed depth first.
        if (child != leaving && child->alive()) {
            titles.push_back(child->title());
            collect_titles(*child, leaving, titles);
        }
    }
}

void write_client_machine(Display* display, ::Window window) {
    char host[256] = {};
    // Passing one byte less than the buffer keeps its last byte zero, so the name ends even when
    // gethostname cuts it short.
    if (gethostname(host, sizeof host - 1) != 0) {
        return;
    }
    char* list[] = {host};
    XTextProperty value{};
    if (XStringListToTextProperty(list, 1, &value)) {
        XSetWMClientMachine(display, window, &value);
        XFree(value.value);
    }
}

} // namespace

std::unique_ptr<X11Desktop> X11Desktop::open(const char* display_name) {
    auto connection = X11Connection::open(display_name);
    if (!connection) {
        return nullptr;
    }
    return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(connection)));
}

X11Desktop::X11Desktop(std::unique_ptr<X11Connection> connection)
    : connection_(std::move(connection)) {
    // The atoms and the search helper are made on the connection's thread before the event handler
    // is set, so on_event never finds them unset.
    connection_->call([this](Display* display) {
        Atom atoms[kAtomCount];
        XInternAtoms(display, const_cast<char**>(kAtomNames), kAtomCount, False, atoms);
        atoms_ = Atoms{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4],
                       atoms[5], atoms[6], atoms[7], atoms[8]};
        search_ = std::make_unique<X11WindowSearch>(display);
    });
    connection_->set_event_handler(
        [this](Display* display, XEvent& event) { on_event(display, event); });
    // From here on, window creation, destruction and title changes in this process reach the
    // observer methods below, and remote posts made elsewhere go through post.
    add_window_observer(this);
    set_remote_poster([this](WindowHandle window, uint32_t message, WParam wparam, LParam lparam) {
        return post(window, message, wparam, lparam);
    });
}

X11Desktop::~X11Desktop() {
    // The constructor's hooks are undone in reverse order.
    set_remote_poster(nullptr);
    remove_window_observer(this);
    connection_->set_event_handler(nullptr);
}

unsigned long X11Desktop::native_window(WindowHandle top_level) const {
    std::lock_guard lock(mutex_);
    const auto found = top_levels_.find(top_level);
    // 0 means the handle has no native window.
    return found == top_levels_.end() ? 0 : found->second.native;
}

bool X11Desktop::is_ours(unsigned long native) const {
    std::lock_guard lock(mutex_);
    return by_native_.contains(native);
}

void X11Desktop::window_created(Window& window) {
    // Only top-levels get native windows; a titled child only changes its top-level's published
    // list, and an untitled child is never published.
    if (!window.parent()) {
        create_native(window);
    } else if (!window.title().empty()) {
        publish_children(*window.top_level(), nullptr);
    }
}

void X11Desktop::create_native(Window& window) {
    const Rect rect = window.rect();
    const ::Window native = connection_->call([&](Display* display) {
        // Sizes below 1 are raised to 1, since X accepts no window of width or height 0.
        const ::Window created =
            XCreateWindow(display, DefaultRootWindow(display), rect.left, rect.top,
                          static_cast<unsigned>(std::max(rect.width(), 1)),
                          static_cast<unsigned>(std::max(rect.height(), 1)), 0, CopyFromParent,
                          InputOutput, CopyFromParent, 0, nullptr);
        XClassHint hint{const_cast<char*>("halvra"), const_cast<char*>(kWindowClass)};
        XSetClassHint(display, created, &hint);
        // The process id means something only together with the machine it runs on.
        x11::write_cardinal(display, created, atoms_.net_wm_pid,
                            static_cast<unsigned long>(getpid()));
        write_client_machine(display, created);
        write_names(display, created, window);
        // The marker comes last: a window that other programs take for the suite's has its
        // title already.
        x11::write_cardinal(display, created, atoms_.marker, static_cast<unsigned long>(getpid()));
        // XSync has the window and its properties on the server before the call returns and the
        // handle is recorded.
        XSync(display, False);
        return created;
    });
    std::lock_guard lock(mutex_);
    // The two maps are kept in step: top_levels_ by handle, by_native_ by native id for deliver
    // and is_ours.
    top_levels_[window.handle()].native = native;
    by_native_[native] = window.handle();
}

void X11Desktop::write_names(Display* display, unsigned long native, const Window& window) const {
    // The title is the name the suite's programs find the window by, kept in a property of
    // the suite; the caption is what task bars and window lists show.
    x11::write_bytes(display, native, atoms_.title, atoms_.utf8, utf16_to_utf8(window.title()));
    // An empty caption shows the class name "Halvra" instead.
    const std::string caption =
        window.caption().empty() ? kWindowClass : utf16_to_utf8(window.caption());
    // The EWMH names are written as UTF-8; write_text gives the ICCCM names STRING or
    // COMPOUND_TEXT.
    x11::write_bytes(display, native, atoms_.net_wm_name, atoms_.utf8, caption);
    x11::write_bytes(display, native, atoms_.net_wm_icon_name, atoms_.utf8, caption);
    write_text(display, native, caption, XA_WM_NAME);
    write_text(display, native, caption, XA_WM_ICON_NAME);
}

void X11Desktop::window_destroyed(Window& window) {
    // A child's destruction republishes its top-level's list; passing the child as leaving keeps
    // it and its subtree out.
    if (window.parent()) {
        publish_children(*window.top_level(), &window);
        return;
    }
    unsigned long native = 0;
    {
        std::lock_guard lock(mutex_);
        const auto found = top_levels_.find(window.handle());
        if (found == top_levels_.end()) {
            return;
        }
        native = found->second.native;
        // Both map entries go under the lock before the native window is destroyed, so deliver and
        // is_ours stop knowing it first.
        by_native_.erase(native);
        top_levels_.erase(found);
    }
    connection_->call([native](Display* display) {
        XDestroyWindow(display, native);
        XSync(display, False);
    });
}

void X11Desktop::window_title_changed(Window& window) {
    if (window.parent()) {
        publish_children(*window.top_level(), nullptr);
        return;
    }
    // A top-level with no native window has no names on the display to rewrite.
    const unsigned long native = native_window(window.handle());
    if (!native) {
        return;
    }
    connection_->call([&](Display* display) {
        write_names(display, native, window);
        XSync(display, False);
    });
}

void X11Desktop::publish_children(Window& top_level, const Window* leaving) {
    std::vector<std::u16string> titles;
    collect_titles(top_level, leaving, titles);
    unsigned long native = 0;
    std::string text;
    {
        std::lock_guard lock(mutex_);
        const auto found = top_levels_.find(top_level.handle());
        if (found == top_levels_.end()) {
            return;
        }
        native = found->second.native;
        // The directory yields the property text and later answers title_of for the slots that
        // incoming posts carry.
        text = found->second.children.publish(titles);
    }
    connection_->call([&](Display* display) {
        x11::write_bytes(display, native, atoms_.children, atoms_.utf8, text);
        XSync(display, False);
    });
}

std::vector<unsigned long> X11Desktop::foreign(std::vector<unsigned long> windows) const {
    // Windows of this process are dropped; find_window has searched them locally already, and
    // broadcast has posted to them locally.
    std::erase_if(windows, [this](unsigned long window) { return is_ours(window); });
    return windows;
}

WindowHandle X11Desktop::find_window(std::u16string_view title) {
    // A local window wins over a remote one with the same title.
    if (const WindowHandle local = local::find_top_level(title)) {
        return local;
    }
    const std::string wanted = utf16_to_utf8(title);
    return connection_->call([&](Display* display) {
        const auto titled = [&](const std::vector<unsigned long>& windows) {
            for (const unsigned long native : foreign(windows)) {
                const auto name = search_->title_of(display, native);
                if (name && equals_no_case(*name, wanted)) {
                    // A remote top-level always carries slot 0.
                    return wire::remote_handle(static_cast<uint32_t>(native), 0);
                }
            }
            return WindowHandle{};
        };
        const auto found = search_->suite_windows(display);
        WindowHandle window = titled(found.windows);
        // The full tree walk runs only when the suite search found no match and did not already
        // cover the whole tree.
        if (!window && !found.whole_tree) {
            window = titled(search_->walk_tree(display));
        }
        return window;
    });
}

WindowHandle X11Desktop::find_child(WindowHandle parent, std::u16string_view title) {
    if (!is_remote(parent)) {
        return local::find_descendant(parent, title);
    }
    if (wire::slot_of(parent) != 0) {
        return {}; // children of remote children are not published
    }
    const uint32_t native = wire::native_window_of(parent);
    const auto published = connection_->call(
        [&](Display* display) { return x11::read_bytes(display, native, atoms_.children); });
    // The slot comes from the title list published on the remote top-level; a missing property or
    // title gives a null handle.
    const auto slot = published ? ChildDirectory::find_in(*published, title) : std::nullopt;
    return slot ? wire::remote_handle(native, *slot) : WindowHandle{};
}

bool X11Desktop::post(WindowHandle window, uint32_t message, WParam wparam, LParam lparam) {
    if (!is_remote(window)) {
        // Local handles go straight to this process's queues, whatever the message number.
        return post_message(window, message, wparam, lparam);
    }
    if (!wire::may_cross_programs(message)) {
        log::warning("desktop: message " + std::to_string(message) +
                     " may carry pointers and is not posted to another program");
        return false;
    }
    const uint32_t native = wire::native_window_of(window);
    const auto words = wire::encode(wire::Post{message, wire::slot_of(window), wparam, lparam});
    // The send is queued, not awaited, so true means only that the post was accepted for the
    // display.
    connection_->run([this, native, words](Display* display) { send(display, native, words); });
    return true;
}

void X11Desktop::send(Display* display, unsigned long native, const wire::Words& words) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = native;
    event.xclient.message_type = atoms_.post;
    event.xclient.format = 32;
    for (size_t i = 0; i < words.size(); ++i) {
        // data.l holds longs; on_event masks each one back to 32 bits.
        event.xclient.data.l[i] = static_cast<long>(words[i]);
    }
    // No event mask: the event goes to the program that made the window.
    XSendEvent(display, native, False, NoEventMask, &event);
}

void X11Desktop::broadcast(uint32_t message, WParam wparam, LParam lparam) {
    // Local top-levels get every message, even one that may not cross; only crossing ones go on to
    // the display.
    local::post_to_top_levels(message, wparam, lparam);
    if (!wire::may_cross_programs(message)) {
        return;
    }
    const auto words = wire::encode(wire::Post{message, 0, wparam, lparam});
    connection_->run([this, words](Display* display) {
        // Only windows the suite search lists are reached; broadcast has no tree walk as
        // find_window does.
        for (const unsigned long native : foreign(search_->suite_windows(display).windows)) {
            send(display, native, words);
        }
    });
}

bool X11Desktop::activate(WindowHandle window) {
    // Only a top-level of another program has a native window that can be activated.
    if (is_remote(window) && wire::slot_of(window) != 0) {
        return false; // a child window of another program
    }
    const unsigned long native =
        is_remote(window) ? wire::native_window_of(window) : native_window(window);
    if (!native) {
        return false;
    }
    const char* startup_id = std::getenv("DESKTOP_STARTUP_ID");
    // The launch time from DESKTOP_STARTUP_ID is preferred; without a usable one the server's
    // current time is used.
    const auto launched = x11activation::launch_time(startup_id ? startup_id : "");
    connection_->call([&](Display* display) {
        const unsigned long time = launched ? *launched : x11activation::server_time(display);
        x11activation::activate(display, native, time);
    });
    // True once the request has been made, since x11activation::activate reports no result.
    return true;
}

uint32_t X11Desktop::register_message(std::u16string_view name) {
    const auto entry = names::list_entry(name);
    if (!entry) {
        return 0;
    }
    return connection_->call([&](Display* display) {
        const ::Window root = DefaultRootWindow(display);
        // A missing root property reads as an empty list, so the first name registered on a
        // display gets 0xC000.
        auto position =
            names::position_in(x11::read_bytes(display, root, atoms_.names).value_or(""), *entry);
        if (!position) {
            // Appending is atomic in the server; when two programs append the same name at
            // once, both take the first occurrence.
            x11::write_bytes(display, root, atoms_.names, atoms_.utf8, *entry + '\n', true);
            // Reading again finds the first occurrence, which may be another program's entry
            // appended just before this one.
            position = names::position_in(x11::read_bytes(display, root, atoms_.names).value_or(""),
                                          *entry);
        }
        // If the entry is still not found in the list read back, 0 is returned, as for a full
        // range.
        return position ? names::number_for(*position) : 0u;
    });
}

void X11Desktop::on_event(Display*, XEvent& event) {
    // Only the suite's post events in format 32 are taken; other events are left to the further
    // handlers.
    if (event.type != ClientMessage || event.xclient.message_type != atoms_.post ||
        event.xclient.format != 32) {
        return;
    }
    wire::Words words{};
    for (size_t i = 0; i < words.size(); ++i) {
        // The mask keeps the low 32 bits of each long, undoing any sign extension a 64-bit long
        // brings.
        words[i] = static_cast<uint32_t>(event.xclient.data.l[i] & 0xFFFFFFFFl);
    }
    deliver(event.xclient.window, wire::decode(words));
}

void X11Desktop::deliver(unsigned long native, const wire::Post& post) {
    WindowHandle target;
    std::optional<std::u16string> child_title;
    {
        std::lock_guard lock(mutex_);
        const auto top = by_native_.find(native);
        if (top == by_native_.end()) {
            // Posts for a native window this process no longer knows are dropped.
            return;
        }
        target = top->second;
        if (post.slot != 0) {
            // The slot is looked up in the directory last published; a slot unknown there drops
            // the post.
            child_title = top_levels_[target].children.title_of(post.slot);
            if (!child_title) {
                return;
            }
        }
    }
    if (child_title) {
        // With the lock released, the child is found again by title, breadth first, so the nearest
        // child with that title receives the post.
        target = local::find_descendant(target, *child_title);
    }
    post_message(target, post.message, post.wparam, post.lparam);
}

} // namespace platform::desktop
