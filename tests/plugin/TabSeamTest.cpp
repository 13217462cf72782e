// The seam later tabs plug into, and the wait dialog's animation.
#include "PluginFixture.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/window/Painting.h"
#include "platform/window/Params.h"
#include "plugin/DlgLoading.h"
#include "plugin/LoadingResource.h"

#include <vector>

namespace {

namespace msg = platform::msg;

// Set while a TabSeamTest runs, so the recording tabs, which the factory makes without access to a
// fixture, can read the hub's painted frame.
const PeerWindow* g_hub = nullptr;
// A point of the hub that the page paints over.
constexpr platform::Point kPageProbe{100, 620};

platform::Color HubPixel() {
    // Yields a default colour when no hub is set or the hub has not painted a frame yet.
    const platform::Bitmap* frame = g_hub ? platform::painting::frame_of(*g_hub) : nullptr;
    return frame ? frame->color_at(kPageProbe.x, kPageProbe.y) : platform::Color{};
}

// A tab that records what the page asks of it.
struct TabLog {
    // What the hub showed at kPageProbe when the tab was placed.
    std::vector<platform::Color> hub_pixel_at_move;
    // Number of Refresh calls.
    int refreshes = 0;
    // The argument of each Show call, in order, so back() is the tab's current visibility.
    std::vector<bool> shown;
    // Each position the page placed the tab at.
    std::vector<platform::Point> moves;
    // Each brightness level, paired with the tab id the page passed.
    std::vector<std::pair<int, int>> brightness;
};

class RecordingTab : public IPageTab {
public:
    explicit RecordingTab(TabLog& log) : log_(log) {}
    bool Create(platform::Window&, tagMECHANICAL_SETTING&) override { return true; }
    void Refresh() override { ++log_.refreshes; }
    void Show(bool visible) override { log_.shown.push_back(visible); }
    void MoveTo(platform::Point at) override {
        log_.moves.push_back(at);
        log_.hub_pixel_at_move.push_back(HubPixel());
    }
    void ShowBrightness(int level, int tab) override { log_.brightness.emplace_back(level, tab); }

private:
    TabLog& log_;
};

// One log per tab; they are global because RecordingTabs is a plain function that the app calls.
TabLog g_performance;
TabLog g_lighting;
TabLog g_list;

PageTabSet RecordingTabs(CBoardSettingApp&) {
    // The logs are emptied each time the app makes its tabs, so a test sees only the calls of its
    // own page.
    g_performance = g_lighting = g_list = {};
    PageTabSet tabs;
    tabs.performance = std::make_unique<RecordingTab>(g_performance);
    tabs.lighting = std::make_unique<RecordingTab>(g_lighting);
    tabs.function_list = std::make_unique<RecordingTab>(g_list);
    return tabs;
}

class TabSeamTest : public PluginFixture {
protected:
    TabSeamTest() {
        // The factory must be installed before the page opens, since the page asks it for its
        // tabs.
        app_.SetTabFactory(RecordingTabs);
        g_hub = &hub_;
    }
    ~TabSeamTest() override { g_hub = nullptr; }
};

TEST_F(TabSeamTest, TabsArePlacedShownAndRefreshedByThePage) {
    CPageInfoDlg& page = OpenPage();
    ASSERT_FALSE(g_performance.moves.empty());
    EXPECT_EQ(g_performance.moves.front(), (platform::Point{202, 48}));
    EXPECT_EQ(g_performance.shown.back(), false) << "the key-assignment tab shows first";
    EXPECT_EQ(g_list.shown.back(), true);
    // The function list sits just right of the page, at the page's right edge and y 0.
    EXPECT_EQ(g_list.moves.back(), (platform::Point{page.screen_rect().right, 0}));

    Click(PageButton::lighting);
    EXPECT_EQ(page.CurrentTab(), CPageInfoDlg::kTabLighting);
    EXPECT_EQ(g_lighting.shown.back(), true);
    EXPECT_EQ(g_list.shown.back(), false);
    ASSERT_FALSE(g_lighting.brightness.empty());
    EXPECT_EQ(g_lighting.brightness.back().second, CPageInfoDlg::kTabLighting);

    const int refreshes = g_performance.refreshes;
    // A polling change makes the page refresh the performance tab exactly once.
    page.send(suite::kMsgPollingChanged, 0, 2);
    EXPECT_EQ(g_performance.refreshes, refreshes + 1);
    page.send(suite::kMsgBrightness, 4);
    // The brightness level reaches the lighting tab together with that tab's id.
    EXPECT_EQ(g_lighting.brightness.back(), (std::pair<int, int>{4, CPageInfoDlg::kTabLighting}));
}

// The first frame does not wait for the tabs it does not show: they are made from the queue
// afterwards, or at once when shown before that.
TEST_F(TabSeamTest, TabsNotShownFirstAreMadeAfterThePageOrWhenShown) {
    platform::pump_messages(); // the hub has painted itself, as when the user switches devices
    const platform::Color hub_alone = HubPixel();
    // InitialPageInfo makes the page without pumping messages, so the tabs made from the queue do
    // not exist yet.
    app_.InitialPageInfo(&hub_);
    CPageInfoDlg& page = *app_.Page();
    EXPECT_TRUE(g_performance.moves.empty());
    EXPECT_TRUE(g_lighting.moves.empty());
    // Showing a tab that is not yet made makes it at once.
    page.ShowTab(CPageInfoDlg::kTabLighting);
    ASSERT_FALSE(g_lighting.moves.empty());
    EXPECT_EQ(g_lighting.shown.back(), true);
    EXPECT_TRUE(g_performance.moves.empty());

    // The pump runs the queued creation of the remaining tabs.
    platform::pump_messages();
    ASSERT_FALSE(g_performance.moves.empty());
    const platform::Color with_page = HubPixel();
    // The probe point must change once the page paints over it, or the next check would prove
    // nothing.
    ASSERT_NE(hub_alone, with_page);
    EXPECT_EQ(g_performance.hub_pixel_at_move.front(), with_page)
        << "made after the hub showed the page";
    EXPECT_EQ(g_performance.moves.front(), (platform::Point{202, 48}));
    EXPECT_EQ(g_performance.shown.back(), false);
    EXPECT_EQ(g_performance.refreshes, 1) << "refreshed once, when made";
    // The lighting tab, made when it was shown, is not made again from the queue.
    EXPECT_EQ(g_lighting.moves.size(), 1u) << "made once";
}

TEST_F(TabSeamTest, TheFunctionListFollowsTheHubOnlyOnTheKeyAssignmentTab) {
    CPageInfoDlg& page = OpenPage();
    const size_t moves = g_list.moves.size();
    // pack_words puts x and y into one parameter; a move to x 300 places the list at 300 plus the
    // page's width.
    app_.ProcessParentDef(msg::move, 0, platform::pack_words(300, 40));
    // Only y changes, so the list is not moved again.
    app_.ProcessParentDef(msg::move, 0, platform::pack_words(300, 90));
    ASSERT_EQ(g_list.moves.size(), moves + 1) << "the same x moves the list once";
    EXPECT_EQ(g_list.moves.back(), (platform::Point{300 + page.rect().width(), 0}));
    platform::Rect moving = platform::Rect::from_xywh(-20, 5, 1000, 640);
    // During a drag the rectangle is passed by address, and its left edge, -20, decides the list's
    // x.
    app_.ProcessParentDef(msg::moving, 0, reinterpret_cast<platform::LParam>(&moving));
    EXPECT_EQ(g_list.moves.back().x, -20 + page.rect().width());

    page.ShowTab(CPageInfoDlg::kTabPerformance);
    const size_t before = g_list.moves.size();
    // On the performance tab, the hub's moves leave the list where it is.
    app_.ProcessParentDef(msg::move, 0, platform::pack_words(500, 40));
    EXPECT_EQ(g_list.moves.size(), before) << "another tab moves nothing";
}

TEST(WaitAnimation, IsALoopingGifOfSixFramesOf200Ms) {
    const std::optional<platform::Picture> picture = platform::decode_picture(Gif2Resource());
    ASSERT_TRUE(picture.has_value());
    // The animation's size, 62 x 71, is also the size the wait dialog takes.
    EXPECT_EQ(picture->size(), (platform::Size{62, 71}));
    ASSERT_EQ(picture->frames.size(), 6u);
    for (const platform::Picture::Frame& frame : picture->frames) {
        EXPECT_EQ(frame.delay_ms, 200);
    }
    // A loop count of 0 makes the GIF repeat without end.
    EXPECT_EQ(picture->loop_count, 0);
}

using WaitDialogTest = PluginFixture;

TEST_F(WaitDialogTest, AnimatesUntilTheAnswerAndIgnoresEnterAndEscape) {
    CPageInfoDlg& page = OpenPage();
    CDlgLoading wait(&page);
    ASSERT_TRUE(wait.CreateDialog());
    EXPECT_EQ(wait.rect().size(), (platform::Size{62, 71}));
    EXPECT_TRUE(wait.color_key().has_value());
    DialogAnswer enter(suite::kWaitDialogTitle);
    // Each armed answer sends its key to the window with the wait dialog's title; the count at the
    // end shows that both keys arrived and neither one ended the dialog.
    enter.Arm(platform::vk::enter);
    DialogAnswer escape(suite::kWaitDialogTitle);
    escape.Arm(platform::vk::escape);
    // Answers once the keys had their chance and the animation moved on from its first frame.
    struct Answer : platform::Window {
        CDlgLoading* dialog = nullptr;
        int frames_seen = 0;
        platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                      platform::LParam lparam) override {
            // On each tick the shown frame is read; once it is past frame 0 the timer stops and
            // the full-upload message is posted, which ends the dialog with kAnswered.
            if (message == msg::timer) {
                frames_seen = dialog->ShownFrame();
                if (frames_seen != 0) {
                    kill_timer(1);
                    dialog->post(suite::kMsgFullUpload);
                }
                // The timer is handled here and not passed on to the default procedure.
                return 0;
            }
            return Window::window_proc(message, wparam, lparam);
        }
    } answer;
    answer.dialog = &wait;
    answer.create(nullptr, u"agent", {});
    // Timer id 1 ticks every 3,000 ms; it is the same id that window_proc kills.
    answer.set_timer(1, 3000);
    EXPECT_EQ(wait.DoModal(), CDlgLoading::kAnswered);
    EXPECT_NE(answer.frames_seen, 0);
    EXPECT_EQ(enter.answered + escape.answered, 2) << "both keys reached the dialog";
    // The animation thread has stopped once DoModal returns.
    EXPECT_FALSE(wait.Animator().Running()) << "the thread ended with the dialog";
}

} // namespace
