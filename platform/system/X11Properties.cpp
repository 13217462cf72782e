/*
 * Reads and writes X window properties through Xlib and uses them to ask the window manager what
 * it offers. Every read goes through read, which fetches the property into a Property whose
 * destructor frees Xlib's buffer. The typed readers then check the item format: 8 for bytes, 32
 * for cardinals. manager_running and manager_supports build on read_cardinal and read_cardinals
 * over the root window.
 */
#include "platform/system/X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>

namespace platform::x11 {
namespace {

// Longest property read, in 32-bit units: far beyond any title list the suite writes.
constexpr long kMaxLength = 1 << 20;

// Filled by XGetWindowProperty; data is Xlib's buffer and is freed once, by the destructor.
struct Property {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;
    ~Property() {
        if (data) {
            XFree(data);
        }
    }
};

bool read(Display* display, unsigned long window, unsigned long property, Property& out) {
    unsigned long remaining = 0;
    // Reads up to kMaxLength 32-bit units from offset 0 and deletes nothing. remaining is not
    // looked at, so only that first stretch of a longer property is returned. A missing property
    // reports type None and fails.
    return XGetWindowProperty(display, window, property, 0, kMaxLength, False, AnyPropertyType,
                              &out.type, &out.format, &out.count, &remaining,
                              &out.data) == Success &&
           out.type != None && out.data;
}

} // namespace

std::optional<std::string> read_bytes(Display* display, unsigned long window,
                                      unsigned long property) {
    Property value;
    if (!read(display, window, property, value) || value.format != 8) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(value.data), value.count);
}

std::optional<unsigned long> read_cardinal(Display* display, unsigned long window,
                                           unsigned long property) {
    Property value;
    if (!read(display, window, property, value) || value.format != 32 || value.count == 0) {
        return std::nullopt;
    }
    // Xlib hands 32-bit items as longs.
    return *reinterpret_cast<const unsigned long*>(value.data) & 0xFFFFFFFFul;
}

std::optional<std::vector<unsigned long>> read_cardinals(Display* display, unsigned long window,
                                                         unsigned long property) {
    Property value;
    if (!read(display, window, property, value) || value.format != 32) {
        return std::nullopt;
    }
    const auto* items = reinterpret_cast<const unsigned long*>(value.data);
    std::vector<unsigned long> list(items, items + value.count);
    // Xlib stores each 32-bit item in a long, which may be 64 bits wide; masking keeps only the 32
    // bits the server sent.
    for (unsigned long& item : list) {
        item &= 0xFFFFFFFFul;
    }
    return list;
}

void write_bytes(Display* display, unsigned long window, unsigned long property, unsigned long type,
                 std::string_view bytes, bool append) {
    XChangeProperty(display, window, property, type, 8, append ? PropModeAppend : PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
}

void write_cardinal(Display* display, unsigned long window, unsigned long property,
                    unsigned long value) {
    // Xlib takes format-32 data as an array of longs, so the value goes in a long even where long
    // is wider than 32 bits.
    const long item = static_cast<long>(value);
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&item), 1);
}

bool manager_running(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto checker = read_cardinal(display, DefaultRootWindow(display), check);
    // The root's _NET_SUPPORTING_WM_CHECK names a window whose own property of the same name must
    // name that window again; an id left behind by a manager that has exited fails this test.
    return checker && read_cardinal(display, *checker, check) == checker;
}

bool manager_supports(Display* display, const char* feature) {
    if (!manager_running(display)) {
        return false;
    }
    const auto supported = read_cardinals(display, DefaultRootWindow(display),
                                          XInternAtom(display, "_NET_SUPPORTED", False));
    // The feature's atom id is compared with the masked items of the _NET_SUPPORTED list.
    const Atom wanted = XInternAtom(display, feature, False);
    return supported && std::find(supported->begin(), supported->end(), wanted) != supported->end();
}

} // namespace platform::x11
