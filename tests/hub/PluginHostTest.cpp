/*
 * Tests CPluginHost: how it loads and unloads a device's settings library, which entry points it
 * calls on start, and how it routes hub messages and queued key messages to the plug-in. The
 * plug-in variants built from HubTestPlugin.cpp, and the test's own functions bound with
 * BindEntryPoints, both report each call through HubTestRecord into g_calls. The fixture registers
 * three plugged devices A, B and C with B selected, so the neighbours passed to plug-ins are A and
 * C.
 */
#include "hub/PluginHost.h"

#include "HubSandbox.h"
#include "hub/SwitchDevice.h"
#include "platform/system/SharedLibrary.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"
#include "suite/Messages.h"

#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

} // namespace

// The test plug-ins record their calls here.
extern "C" __attribute__((visibility("default"))) void HubTestRecord(const char* call) {
    // Exported with default visibility, so plug-ins loaded with dlopen resolve this symbol from
    // the test program.
    g_calls.emplace_back(call);
}

namespace {

namespace msg = platform::msg;
using Calls = std::vector<std::string>;

std::u16string PluginFolder(const char* variant) {
    // The trailing "/" lets LibraryPath's last separator be the folder's own.
    return platform::path::from_native(std::string(HUB_TEST_PLUGINS) + variant + "/");
}

bool IsMapped(const char* variant) {
    const std::string file = std::string(HUB_TEST_PLUGINS) + variant + "/Setting.so";
    // RTLD_NOLOAD returns a handle only when the library is already mapped. The dlclose undoes the
    // reference this check added.
    void* handle = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle) {
        ::dlclose(handle);
    }
    return handle != nullptr;
}

// Entry points of the test itself, for tables without a library file.
int32_t g_answer = 1;
int32_t g_consume_key = 0;
const void* g_offered_window = nullptr;
int32_t RecordFunction(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    // Writes numbers in decimal, whereas the library variants use hex, so the same message reads
    // 21505 here and 5401 from a library.
    HubTestRecord(("ProcessFunction " + std::to_string(message) + " " + std::to_string(wparam) +
                   " " + std::to_string(lparam))
                      .c_str());
    return g_answer;
}
int32_t RecordParentDef(uint32_t message, uintptr_t, intptr_t) {
    HubTestRecord(("ProcessParentDef " + std::to_string(message)).c_str());
    return 1;
}
int32_t ConsumeKey(const plugin_contract::QueuedMessage* queued) {
    g_offered_window = queued->window;
    // Only a key_down of g_consume_key is consumed. Character messages and other keys come back
    // unconsumed.
    return queued->message == msg::key_down && queued->wparam == uintptr_t(g_consume_key);
}

// Three plugged devices with B shown.
class PluginHost : public testing::Test, public HubSandbox {
protected:
    PluginHost() {
        for (const auto name : {u"A", u"B", u"C"}) {
            Register(name, u"/opt/" + std::u16string(name));
            SetConfigPlug(name, 1);
        }
        // Loaded after the registry is written, so the list holds A, B and C.
        devices_.LoadFromRegistry();
        devices_.SelectByKeyName(u"B");
        g_calls.clear();
        g_answer = 1;
    }

    CSwitchDevice devices_;
    // Declared after devices_, which it holds by reference, so devices_ is built first.
    CPluginHost host_{devices_};
    platform::Window hub_;
};

TEST(PluginHostPath, TheLibraryIsSettingBesideTheFoldersLastSeparator) {
    EXPECT_EQ(CPluginHost::LibraryPath(u"/opt/dev/"), u"/opt/dev/Setting.dll");
    // The text after the last "/" is dropped and "Setting.dll" appended. An empty folder gives the
    // bare name.
    EXPECT_EQ(CPluginHost::LibraryPath(u"/opt/dev/Mouse"), u"/opt/dev/Setting.dll");
    EXPECT_EQ(CPluginHost::LibraryPath(u""), u"Setting.dll");
}

TEST_F(PluginHost, PluginsAreStartedWithTheEntryPointsTheyExport) {
    const struct {
        const char* variant;
        Calls started;
    } cases[] = {
        {"full", {"InitialPageInfo", "SetPreAndNextDev A|C"}},
        {"no_neighbours", {"InitialPageInfo"}},
        {"no_initial", {}}, // loaded but never started
    };
    for (const auto& c : cases) {
        g_calls.clear();
        host_.LoadPlugin(PluginFolder(c.variant));
        ASSERT_TRUE(host_.HasLibrary()) << c.variant;
        host_.StartPage(hub_);
        EXPECT_EQ(g_calls, c.started) << c.variant;
        host_.UnloadPlugin();
        EXPECT_FALSE(host_.HasLibrary());
    }
}

// A relative folder would load a library from wherever the hub was started.
TEST_F(PluginHost, ARelativeFolderLoadsNothingEvenWhereItWouldFindALibrary) {
    const std::filesystem::path started_in = std::filesystem::current_path();
    std::filesystem::current_path(HUB_TEST_PLUGINS);
    host_.LoadPlugin(u"full/");
    const bool loaded = host_.HasLibrary();
    // The working folder is restored before the checks, so it is reset whichever way they turn
    // out.
    std::filesystem::current_path(started_in);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(IsMapped("full"));
}

TEST_F(PluginHost, APluginNeverStartedLearnsItsNeighboursFromTheDeviceChangeMessage) {
    host_.LoadPlugin(PluginFolder("no_initial"));
    host_.StartPage(hub_);
    SetDevicePlug(u"B", 1);
    EXPECT_EQ(host_.Route(suite::kMsgDevicePlug, 7, 0), HubAction::none);
    // The device-change message first sends the neighbours that StartPage skipped, then
    // ProcessFunction. The lparam becomes B's DevicePlug value from the registry (1), not the 0
    // passed in.
    EXPECT_EQ(g_calls, (Calls{"SetPreAndNextDev A|C", "ProcessFunction 5401 7 1"}));
}

TEST_F(PluginHost, UnloadingEndsThePageAndReleasesTheLibraryUnlessItAsksToStayMapped) {
    host_.LoadPlugin(PluginFolder("full"));
    ASSERT_TRUE(IsMapped("full"));
    host_.UnloadPlugin();
    EXPECT_EQ(g_calls, Calls{"UnIntialPageInfo"});
    EXPECT_FALSE(IsMapped("full"));

    g_calls.clear();
    host_.LoadPlugin(PluginFolder("stays_mapped"));
    // Loading "full" unloads "stays_mapped" first. Its UnIntialPageInfo is called, but its library
    // stays mapped because that variant exports the extra entry point.
    host_.LoadPlugin(PluginFolder("full")); // switching away unloads the one before
    EXPECT_EQ(g_calls, Calls{"UnIntialPageInfo"});
    EXPECT_TRUE(IsMapped("stays_mapped"));
    EXPECT_EQ(host_.EntryPoints().unIntialPageInfo != nullptr, true);
}

TEST_F(PluginHost, AMissingLibraryIsSilentAndRoutingSkipsEveryEntryPoint) {
    host_.LoadPlugin(u"/nonexistent/folder/");
    EXPECT_FALSE(host_.HasLibrary());
    host_.StartPage(hub_);
    // With no library bound, each message is routed without calling the plug-in and gives
    // HubAction::none.
    EXPECT_EQ(host_.Route(msg::user + 1, 0, 0), HubAction::none);
    EXPECT_EQ(host_.Route(suite::kMsgDevicePlug, 0, 0), HubAction::none);
    host_.UnloadPlugin();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(PluginHost, MessagesReachTheEntryPointOfTheirRange) {
    host_.BindEntryPoints({.processFunction = RecordFunction, .processParentDef = RecordParentDef});
    const struct {
        uint32_t message;
        Calls calls;
        HubAction action;
    } cases[] = {
        {msg::move, {"ProcessParentDef 3"}, HubAction::none},
        {msg::moving, {"ProcessParentDef 534"}, HubAction::none},
        {msg::user, {}, HubAction::none},
        {msg::user + 1, {"ProcessFunction 1025 5 -6"}, HubAction::none},
        {0x650, {"ProcessFunction 1616 5 -6"}, HubAction::none},
        {suite::kMsgSwitchDevice, {}, HubAction::switch_device},
    };
    for (const auto& c : cases) {
        g_calls.clear();
        EXPECT_EQ(host_.Route(c.message, 5, -6), c.action) << c.message;
        EXPECT_EQ(g_calls, c.calls) << c.message;
    }
}

TEST_F(PluginHost, DeviceChangeClosesTheHubOnlyWhenTheDeviceIsGoneAndThePluginAgrees) {
    host_.BindEntryPoints({.processFunction = RecordFunction});
    const struct {
        uint32_t device_plug;
        int32_t answer;
        HubAction action;
    } cases[] = {
        {0, 1, HubAction::close_hub},
        {0, 0, HubAction::none},
        {1, 1, HubAction::none},
        {1, 0, HubAction::none},
    };
    for (const auto& c : cases) {
        SetDevicePlug(u"B", c.device_plug);
        g_answer = c.answer;
        g_calls.clear();
        EXPECT_EQ(host_.Route(suite::kMsgDevicePlug, 0, 0), c.action)
            << c.device_plug << " " << c.answer;
        EXPECT_EQ(g_calls, Calls{"ProcessFunction 21505 0 " + std::to_string(c.device_plug)});
    }
}

TEST_F(PluginHost, DeviceChangeReloadsTheListBeforeTellingTheNeighbours) {
    host_.LoadPlugin(PluginFolder("full"));
    SetConfigPlug(u"A", 0);
    Register(u"D", u"/opt/D");
    SetConfigPlug(u"D", 1);
    SetDevicePlug(u"B", 1);
    host_.Route(suite::kMsgDevicePlug, 0, 0);
    // The list is reloaded from the registry before the neighbours are sent. A, now unplugged,
    // gives an empty previous, yet all four registered devices stay in the list.
    EXPECT_EQ(g_calls, (Calls{"SetPreAndNextDev |C", "ProcessFunction 5401 0 1"}));
    EXPECT_EQ(devices_.Devices().size(), 4u);
}

TEST_F(PluginHost, ThePluginSeesQueuedMessagesFirstAndEnterAndEscapeNeverReachTheHub) {
    ASSERT_TRUE(hub_.create(nullptr, u"hub", platform::Rect::from_xywh(0, 0, 10, 10)));
    auto key = [&](uint32_t message, uint32_t code) {
        return platform::Message{hub_.handle(), message, code, 0, 0, {}};
    };
    const struct {
        platform::Message message;
        bool with_plugin;
        bool consumed;
    } cases[] = {
        {key(msg::key_down, platform::vk::enter), false, true},
        {key(msg::key_down, platform::vk::escape), false, true},
        {key(msg::key_up, platform::vk::escape), false, false},
        {key(msg::key_down, 'A'), false, false},
        {key(msg::key_down, 'A'), true, true},
        {key(msg::key_down, platform::vk::enter), true, true},
        {key(msg::character, 'A'), true, false},
    };
    // Only 'A' is consumed, so an Enter that is consumed with a plug-in bound shows the host
    // itself swallowing it.
    g_consume_key = 'A';
    for (const auto& c : cases) {
        host_.BindEntryPoints({.dllPreTranslateMessage = c.with_plugin ? ConsumeKey : nullptr});
        g_offered_window = nullptr;
        EXPECT_EQ(host_.PreTranslate(c.message), c.consumed)
            << c.message.message << " " << c.message.wparam << " " << c.with_plugin;
        // When a plug-in is bound, it is offered every case, Enter included, and receives the
        // hub's Window object rather than its handle.
        EXPECT_EQ(g_offered_window, c.with_plugin ? &hub_ : nullptr);
    }
}

} // namespace
