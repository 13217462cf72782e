#pragma once

// The entry points of the small plug-in the module tests load, as C functions with the
// same shape as a real plug-in's exports.
extern "C" {
// Sets up the plug-in's own module from folder (its "Strings.xml" and "Buttons.xml"), creates
// its page as a child of host (a platform window) with one skinned button, and posts
// kPluginHello to host. Answers 1 on success.
using ModuleStartFn = int(void* host, const char16_t* folder);
// The caption the plug-in's button took from the plug-in's strings.
using ModuleCaptionFn = const char16_t*();
// How many kPageHello messages the plug-in's page has received.
using ModuleReceivedFn = int();
// Destroys the page and forgets the module.
using ModuleStopFn = void();
}

inline constexpr unsigned kPluginHello = 0x7A01;
inline constexpr unsigned kPageHello = 0x7A02;
