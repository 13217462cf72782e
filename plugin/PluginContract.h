#pragma once

#include <cstddef>
#include <cstdint>

// The binary contract between DeviceHub and a device's settings plug-in. Both sides include this
// header; the plug-in exports its entry points under exactly these unmangled names with C linkage.
// The hub and the plug-in run in one process, so a window crosses the boundary as the opaque
// address of the platform window object. Strings handed across belong to the caller for the
// duration of the call.

// Marks a plug-in's exported entry point; everything else in a plug-in keeps hidden visibility.
#define HALVRA_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace plugin_contract {

// A queued message of the hub's thread as the hub offers it to the plug-in before dispatch.
struct QueuedMessage {
    void* window;     // the platform window the message is addressed to; null when not ours
    uint32_t message; // message number
    uint32_t reserved0;
    uintptr_t wparam; // first parameter
    intptr_t lparam;  // second parameter
    uint32_t time;    // tick count when it was queued
    int32_t point_x;  // cursor position in screen coordinates when it was queued
    int32_t point_y;
    uint32_t reserved1;
};
static_assert(sizeof(void*) == 8, "the contract is defined for 64-bit processes");
static_assert(offsetof(QueuedMessage, window) == 0);
static_assert(offsetof(QueuedMessage, message) == 8);
static_assert(offsetof(QueuedMessage, wparam) == 16);
static_assert(offsetof(QueuedMessage, lparam) == 24);
static_assert(offsetof(QueuedMessage, time) == 32);
static_assert(offsetof(QueuedMessage, point_x) == 36);
static_assert(offsetof(QueuedMessage, point_y) == 40);
static_assert(sizeof(QueuedMessage) == 48);

extern "C" {
// Creates the plug-in's page as a child of the host window. The result is ignored.
using InitialPageInfoFn = int32_t(void* host_window);
// The key names of the previous and next plugged devices ("" or null when there is none).
using SetPreAndNextDevFn = int32_t(const char16_t* previous, const char16_t* next);
// Destroys the page without writing anything.
using UnIntialPageInfoFn = void();
// A host message above the private range's first number; the hub compares the answer with 1
// for the device-list message only.
using ProcessFunctionFn = int32_t(uint32_t message, uintptr_t wparam, intptr_t lparam);
// A host message below the private range; the result is ignored.
using ProcessParentDefFn = int32_t(uint32_t message, uintptr_t wparam, intptr_t lparam);
// Nonzero when the plug-in consumed the message.
using DllPreTranslateMessageFn = int32_t(const QueuedMessage* message);
}

inline constexpr const char* kInitialPageInfo = "InitialPageInfo";
inline constexpr const char* kSetPreAndNextDev = "SetPreAndNextDev";
inline constexpr const char* kUnIntialPageInfo = "UnIntialPageInfo";
inline constexpr const char* kProcessFunction = "ProcessFunction";
inline constexpr const char* kProcessParentDef = "ProcessParentDef";
inline constexpr const char* kDllPreTranslateMessage = "DllPreTranslateMessage";
// Never called: a plug-in exporting this name stays mapped after it is unloaded.
inline constexpr const char* kStayMapped = "DPQ70EXIT";

// The library file the hub loads from a device's folder ("Setting.so" on disk; the loader maps
// the name).
inline constexpr const char16_t* kLibraryName = u"Setting.dll";

} // namespace plugin_contract
