/*
 * Runs random sequences of the profile operations (new, copy, delete, edit, reset, import, export)
 * from a fixed starting list and checks after every step that the config file and the profiles
 * folder still agree. Step picks a kind, a target index and a name, Run sends them to the
 * operation, and ExpectConsistent reads everything back from disk. saved_ is passed to the
 * operations that change mode assignments and is checked against the file. done_ counts successful
 * operations per kind, so the test can also show that each kind really ran.
 */
#include "ProfileListFolder.h"
#include "platform/base/Format.h"
#include "platform/system/PrivateProfile.h"
#include "settings/ProfileOperations.h"

#include <random>

namespace {

using namespace settings;

// Random sequences of manager operations keep the files consistent: the list size matches the
// descriptors, every ProfileID is its index, every listed profile has exactly one file, every
// mode uses a listed profile and no file is left that no profile names.
class ProfileOperationsProperty : public ProfileListFolder {
protected:
    // Steps per seed. With two seeds this is up to 400 operations, and a seed stops early at its
    // first failure.
    static constexpr int kSteps = 200;
    // One kind per case of Run: 0 new, 1 copy, 2 delete, 3 edit, 4 reset, 5 import, 6 export.
    static constexpr size_t kKinds = 7;

    void SetUp() override {
        ProfileListFolder::SetUp();
        // Consistency does not depend on flushing to disk; without it the test is quick.
        platform::profile::set_durable_writes(false);
        MakeProfiles({u"Profile 1", u"Profile 2", u"Profile 3"}, {0, 1, 2});
        outside_ = Root() + u"outside/";
        std::filesystem::create_directories(platform::path::native(outside_));
        // Race, Fly and Game-copy are also names RandomName can pick, so imports of them can
        // collide with listed profiles. Other picked names find no file and exercise the
        // unreadable-source path.
        for (const char16_t* name : {u"Race", u"race", u"Fly", u"Game-copy"}) {
            WriteText(outside_ + name + u".ini", u"[GROUP]\r\nLinkExe0=/usr/bin/x\r\n");
        }
    }

    // Turns durable writes back on. The switch is held outside the fixture, so leaving it off
    // would carry into later tests.
    void TearDown() override {
        platform::profile::set_durable_writes(true);
        ProfileListFolder::TearDown();
    }

    std::u16string RandomName() {
        // The pool mixes names that differ only in letter case, one with a path separator, a
        // listed default name and a copy-style name, so refusals happen as often as successes.
        static const char16_t* const kNames[] = {u"Game",      u"GAME", u"Race",     u"Fly",
                                                 u"Game-copy", u"a/b",  u"Profile 1"};
        return kNames[random_() % std::size(kNames)];
    }
    // Yields -1 up to count - 1. With three profiles, random_() % 4 gives 0..3, which becomes -1,
    // 0, 1 or 2. For NewProfile, -1 means appending at the end.
    int32_t RandomIndex(size_t count) { return static_cast<int32_t>(random_() % (count + 1)) - 1; }

    void Step() {
        const size_t count = ReadProfileList().size();
        const int32_t index = RandomIndex(count);
        const ProfileEdit edit{RandomName(), u"p.png", {u"/usr/bin/a", u"", u""}};
        const size_t kind = random_() % kKinds;
        // Only done outcomes are counted. Refusals are expected and leave done_ unchanged.
        if (Run(kind, index, edit) == ProfileOutcome::done) {
            ++done_[kind];
        }
    }

    ProfileOutcome Run(size_t kind, int32_t index, const ProfileEdit& edit) {
        switch (kind) {
        case 0:
            return NewProfile(edit, index, saved_);
        case 1:
            return CopyProfile(index, saved_);
        case 2:
            return DeleteProfile(index, saved_);
        case 3:
            return EditProfile(index, edit);
        case 4:
            return ResetProfile(index);
        case 5:
            return ImportProfileAfter(outside_ + RandomName() + u".ini", index, saved_);
        default:
            // The export target lies under Root(), outside the profiles folder, so an export never
            // adds to FileNames().
            return ExportProfileAt(index, Root() + u"export.ini");
        }
    }

    void ExpectConsistent() {
        const auto list = ReadProfileList();
        const auto count = static_cast<int32_t>(list.size());
        EXPECT_EQ(ReadListSize(), count);
        const auto files = FileNames();
        for (int32_t i = 0; i < count; ++i) {
            const auto section = platform::format(u"MyXlistIconInfo%d", i);
            // Reads ProfileID straight from its config section rather than through
            // ReadProfileList, so a stale stored ID shows up.
            EXPECT_EQ(platform::profile::read_int(ConfigPath(), section, u"ProfileID", -1), i);
            ExpectOneFile(list[static_cast<size_t>(i)], files);
        }
        // Catches files left behind by deletes, renames or operations that failed halfway.
        for (const auto& file : files) {
            EXPECT_TRUE(IsNameListed(list, file)) << platform::utf16_to_utf8(file);
        }
        for (int m = 0; m < 3; ++m) {
            const int32_t id = ReadModeProfileID(m);
            EXPECT_TRUE(id >= 0 && id < count) << "mode " << m << " uses " << id;
            // saved_ is the in-memory copy the operations update, and it must agree with the mode
            // stored in the file.
            EXPECT_EQ(saved_.descriptors[m].ProfileID, id);
        }
    }

    static void ExpectOneFile(const tagPROFILE_ICONINFO& descriptor,
                              const std::set<std::u16string>& files) {
        const std::u16string_view name = platform::array_text(descriptor.ProfileName);
        // The match ignores case, so two files such as Game and GAME for one profile count as 2
        // and fail the check.
        const auto matching = std::count_if(files.begin(), files.end(), [&](const auto& file) {
            return platform::equals_no_case(file, name);
        });
        EXPECT_EQ(matching, 1) << platform::utf16_to_utf8(name);
    }

    std::mt19937 random_;
    // SetUp does not reset this, so the counts add up across both seeds.
    std::array<int, kKinds> done_{};
    std::u16string outside_;
};

TEST_F(ProfileOperationsProperty, RandomOperationsKeepTheFilesConsistent) {
    for (const unsigned seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        // gtest already ran SetUp before the body. Tearing down, wiping and setting up again gives
        // each seed the same starting tree.
        TearDown();
        // Each sequence starts from an empty settings tree.
        std::filesystem::remove_all(platform::path::native(UserFolder()));
        std::filesystem::remove_all(platform::path::native(outside_));
        SetUp();
        random_.seed(seed);
        // Stops at the first failure so one broken state does not repeat its errors at every later
        // step.
        for (int step = 0; step < kSteps && !HasFailure(); ++step) {
            SCOPED_TRACE(step);
            Step();
            ExpectConsistent();
        }
    }
    // Every kind of operation took effect somewhere in the sequences.
    for (size_t kind = 0; kind < kKinds; ++kind) {
        EXPECT_GT(done_[kind], 0) << "operation " << kind;
    }
}

} // namespace
