/*
 * Checks that a path ending in .dll, in either case, maps to the .so file of the same name, and
 * that a .so path stays as it is. Loading through that mapping finds exported functions and gives
 * null for names that are not exported. Missing files, bare names and files that are not libraries
 * load nothing.
 */
#include "platform/system/SharedLibrary.h"

#include "platform/base/Path.h"

#include <gtest/gtest.h>

using platform::SharedLibrary;

TEST(SharedLibrary, ADllNameLoadsTheSharedObjectOfTheSameName) {
    EXPECT_EQ(SharedLibrary::file_for(u"/opt/dev/Setting.dll"), u"/opt/dev/Setting.so");
    EXPECT_EQ(SharedLibrary::file_for(u"/opt/dev/InputHook.DLL"), u"/opt/dev/InputHook.so");
    EXPECT_EQ(SharedLibrary::file_for(u"/opt/dev/Setting.so"), u"/opt/dev/Setting.so");

    // Giving the plugin a .dll ending makes load go through the same mapping to the .so beside it.
    const auto library = SharedLibrary::load(
        platform::path::replace_extension(platform::path::from_native(TEST_PLUGIN_PATH), u".dll"));
    ASSERT_TRUE(library);
    using Add = int(int, int);
    Add* add = library->function<Add>("TestPluginAdd");
    ASSERT_TRUE(add);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(library->symbol("NotExported"), nullptr);
}

TEST(SharedLibrary, MissingOrBrokenFilesLoadNothing) {
    EXPECT_FALSE(SharedLibrary::load(u"/nonexistent/Setting.dll"));
    EXPECT_FALSE(SharedLibrary::load(u"Setting.dll")) << "no search of system folders";
    EXPECT_FALSE(SharedLibrary::load(platform::path::from_native(TEST_NOT_A_LIBRARY)));
}
