/*
 * Provides the floating function panel next to the settings page, with a functions tab and a macro
 * tab. Create loads the skin pictures first, since the panel takes the normal picture's size, and
 * then makes the tab buttons, the category drop-down and one hidden page of drag-source buttons
 * per category. The macro library must be set with SetMacroLibrary before Create for it to become
 * the macro tab. Tab and category choices only record state; ShowCurrentPage then shows exactly
 * the current category's buttons or the macro tab. The category menu is owned by the application's
 * popup slots and reports picks back as kMsgCategoryPicked.
 */
#include "plugin/FunctionDlg.h"

#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/window/DisplaySink.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "plugin/BoardSettingApp.h"
#include "plugin/FunctionCatalogue.h"
#include "plugin/FunctionPictures.h"
#include "plugin/macros/MacroManageDlg.h"
#include "suite/Messages.h"
#include "ui/controls/BtnMenu.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/SkinPictures.h"

#include <algorithm>

namespace msg = platform::msg;

namespace {

constexpr std::u16string_view kSection = u"FUNCTION_DLG";
// Indexed by tab position, so the order must match tabs_.
constexpr std::u16string_view kTabItems[] = {u"BUTTON_ADVANCE", u"BUTTON_MACRO"};
constexpr int kMenuId = 1;
// The menu opens this far above the category button's bottom edge.
constexpr int kMenuLift = 2;
// The category name's distance from the drop-down's left edge.
constexpr int kCategoryMargin = 12;

} // namespace

// The panel opens on kStartCategory and keeps shared ownership of the picture table.
CFunctionDlg::CFunctionDlg(CBoardSettingApp& app, std::shared_ptr<const CFunctionPictures> pictures)
    : app_(app), pictures_(std::move(pictures)), current_category_(kStartCategory) {}

CFunctionDlg::~CFunctionDlg() {
    // The category menu reports to the panel: it goes first.
    if (CategoryMenu() != nullptr) {
        app_.Popups().SetMenu(nullptr);
    }
    // The macro tab is released before the panel window is destroyed.
    macro_tab_.reset();
    destroy();
}

// A missing normal picture leaves the panel zero-sized. A library that fails to create is dropped,
// and then no macro tab exists.
bool CFunctionDlg::Create(platform::Window& page, tagMECHANICAL_SETTING&) {
    page_ = &page;
    LoadPictures();
    const platform::Size size = normal_ ? normal_->size() : platform::Size{};
    // The panel belongs to the hub: the window manager keeps it on the hub's desktop, above the
    // hub, and minimises it with the hub.
    set_kind(Kind::utility, page.top_level()->handle());
    set_module(page.module());
    if (!create(nullptr, u"", platform::Rect::from_size(size), false)) {
        return false;
    }
    CreateButtons();
    // The library is created at kMacroTabAt and only handed to SetMacroTab on success.
    if (library_ && library_->Create(*this, kMacroTabAt)) {
        SetMacroTab(std::move(library_));
    }
    // Both selections run here, to put every child into its first visible state.
    SelectCategory(current_category_);
    SelectTab(current_tab_);
    return true;
}

std::vector<std::u16string_view> CFunctionDlg::SkinSections() const {
    return {kSection, CMacroManageDlg::kSkinSection};
}

void CFunctionDlg::LoadPictures() {
    const std::u16string folder = platform::path::join(app_.ModuleFolder(), u"Skins");
    auto load = [&](std::u16string_view item) {
        return app_.Pictures().LoadItem(app_.Skins(), folder, kSection, item);
    };
    normal_ = load(kMainSkinItems.normal);
    over_ = load(kMainSkinItems.over);
    down_ = load(kMainSkinItems.down);
}

// Borrowed pointers, valid only while this panel keeps the pictures.
SkinSet CFunctionDlg::Skins() const {
    return {.normal = normal_.get(),
            .over = over_.get(),
            .down = down_.get(),
            .layout = &app_.Buttons()};
}

void CFunctionDlg::CreateButtons() {
    for (size_t tab = 0; tab < tabs_.size(); ++tab) {
        SetUpSkinButton(tabs_[tab], kSection, kTabItems[tab], *this, true, kAlignCenter, 0, -1,
                        Skins());
    }
    SetUpSkinButton(category_button_, kSection, u"BUTTON_ADV_LIST", *this, false, kAlignLeft,
                    kCategoryMargin, -1, Skins());
    // One page per table entry, so pages_[i] belongs to FunctionCategories()[i].
    pages_.resize(FunctionCategories().size());
    for (size_t index = 0; index < pages_.size(); ++index) {
        CreateCategoryPage(index);
    }
}

// Every category's buttons are made, hidden; each drags its function code with its picture.
void CFunctionDlg::CreateCategoryPage(size_t index) {
    const FunctionCategory& category = FunctionCategories()[index];
    const std::u16string section = SectionElementOf(category);
    for (int n = 1; n <= category.button_count; ++n) {
        auto button = std::make_unique<CPictureBtn>();
        SetUpSkinButton(*button, section, platform::format(u"BUTTON_MODE_%d", n), *this, false,
                        kAlignCenter, 0, -1, Skins());
        // Example: button 3 of a block starting at 0x141 carries 0x143.
        const int32_t code = category.first_code + n - 1;
        const std::u16string picture = pictures_->ButtonPicture(code);
        button->SetPicture(app_.Pictures().Load(picture));
        button->SetDragSource(code, picture);
        // A tooltip taken from the skin is kept; only empty ones get the function's name.
        if (button->ToolTipText().empty()) {
            button->SetToolTipText(FunctionName(app_.Module().strings, code));
        }
        button->show(false);
        pages_[index].push_back(std::move(button));
    }
}

// The index is the category code minus 80, which relies on consecutive table codes. Example:
// category 84, button 2 is pages_[4][1]; out-of-range values throw from at().
CPictureBtn& CFunctionDlg::FunctionButton(int category, int n) {
    return *pages_.at(static_cast<size_t>(category - kFirstCategory))
                .at(static_cast<size_t>(n - 1));
}

// Null when the slot is empty or holds a window of another type.
CBtnMenu* CFunctionDlg::CategoryMenu() {
    return dynamic_cast<CBtnMenu*>(app_.Popups().Menu());
}

// The tab keeps its own size but moves to kMacroTabAt; its visibility is set by ShowCurrentPage.
void CFunctionDlg::SetMacroTab(std::unique_ptr<platform::Window> tab) {
    macro_tab_ = std::move(tab);
    if (macro_tab_ && macro_tab_->alive()) {
        const platform::Rect place = macro_tab_->rect();
        macro_tab_->set_rect(
            platform::Rect::from_xywh(kMacroTabAt.x, kMacroTabAt.y, place.width(), place.height()));
    }
    ShowCurrentPage();
}

void CFunctionDlg::SetMacroLibrary(std::unique_ptr<CMacroManageDlg> library) {
    library_ = std::move(library);
}

void CFunctionDlg::SelectTab(int tab) {
    // Any value other than kTabMacros selects the functions tab.
    current_tab_ = tab == kTabMacros ? kTabMacros : kTabFunctions;
    for (size_t index = 0; index < tabs_.size(); ++index) {
        const bool selected = static_cast<int>(index) == current_tab_;
        // Only buttons whose check state differs are changed.
        if (tabs_[index].GetCheck() != selected) {
            tabs_[index].SetCheck(selected);
        }
    }
    ShowCurrentPage();
}

void CFunctionDlg::SelectCategory(int category) {
    // Unknown codes are ignored and the previous category stays.
    if (FindCategory(category) == nullptr) {
        return;
    }
    current_category_ = category;
    category_button_.SetCaption(FunctionName(app_.Module().strings, category));
    ShowCurrentPage();
}

void CFunctionDlg::ShowCurrentPage() {
    const bool functions = current_tab_ == kTabFunctions;
    if (category_button_.alive()) {
        category_button_.show(functions);
    }
    for (size_t index = 0; index < pages_.size(); ++index) {
        // At most one category page is visible, and none on the macro tab.
        const bool shown = functions && FunctionCategories()[index].code == current_category_;
        for (const auto& button : pages_[index]) {
            button->show(shown);
        }
    }
    if (macro_tab_ && macro_tab_->alive()) {
        macro_tab_->show(!functions);
    }
}

// The panel reads nothing of the working settings: the key page assigns what is dropped.
void CFunctionDlg::Refresh() {}

void CFunctionDlg::Show(bool visible) {
    if (alive()) {
        show(visible);
    }
}

void CFunctionDlg::MoveTo(platform::Point at) {
    const int page_width = page_ != nullptr ? page_->rect().width() : 0;
    const platform::Point place =
        PlaceBeside(at, page_width, rect().size(), platform::screen_work_area());
    set_rect(platform::Rect::from_xywh(place.x, place.y, rect().width(), rect().height()));
}

// Moves left of the page only when the right edge would overflow and the left fits. Example: work
// area 0–1920, beside.x 1700, page 600, panel 300 gives x 800. The y clamp applies max last, so a
// panel taller than the area aligns to its top.
platform::Point CFunctionDlg::PlaceBeside(platform::Point beside, int page_width,
                                          platform::Size panel, const platform::Rect& work_area) {
    int x = beside.x;
    const int left_of_page = beside.x - page_width - panel.width;
    if (x + panel.width > work_area.right && left_of_page >= work_area.left) {
        x = left_of_page;
    }
    const int y = std::max(work_area.top, std::min(beside.y, work_area.bottom - panel.height));
    return {x, y};
}

void CFunctionDlg::paint(platform::Canvas& canvas) {
    if (normal_) {
        canvas.copy(*normal_, {0, 0});
    }
}

platform::LResult CFunctionDlg::window_proc(uint32_t message, platform::WParam wparam,
                                            platform::LParam lparam) {
    switch (message) {
    case msg::command:
        // The high word of wparam is the notification code, and lparam is the sender's handle.
        if (((wparam >> 16) & 0xFFFF) != kRightClickNotifyCode) {
            OnCommand(lparam);
        }
        return 0;
    case suite::kMsgCategoryPicked:
        OnCategoryPicked(lparam);
        return 0;
    case msg::left_button_down:
        OnBackgroundPress(lparam);
        return 0;
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}

// Any command except the category button closes open pop-ups before the tab buttons are checked.
void CFunctionDlg::OnCommand(platform::LParam from) {
    const auto handle = static_cast<uint64_t>(from);
    if (category_button_.alive() && handle == category_button_.handle().value) {
        OnCategoryButton();
        return;
    }
    app_.Popups().CloseAll();
    for (size_t tab = 0; tab < tabs_.size(); ++tab) {
        if (tabs_[tab].alive() && handle == tabs_[tab].handle().value) {
            SelectTab(static_cast<int>(tab));
        }
    }
}

// A second press while the menu is open only closes it.
void CFunctionDlg::OnCategoryButton() {
    const platform::Window* menu = app_.Popups().Menu();
    // Checked before CloseAll, so the press toggles the menu.
    const bool was_open = menu != nullptr && menu->alive();
    app_.Popups().CloseAll();
    if (!was_open) {
        OpenCategoryMenu();
    }
}

// Pictures are found without regard to case, and a missing file gives an empty bitmap. Only
// categories marked offered are listed. The menu is stored in the popup slot only when Popup
// succeeds; otherwise it is freed when the function ends.
void CFunctionDlg::OpenCategoryMenu() {
    const std::u16string skins = platform::path::join(app_.ModuleFolder(), u"Skins");
    auto picture = [&](std::u16string_view name) {
        const auto found = platform::path::find_no_case(skins, name);
        return found ? platform::load_bitmap(*found) : platform::Bitmap();
    };
    auto menu = std::make_unique<CBtnMenu>();
    menu->SetPictures(picture(u"menu_normal.jpg"), picture(u"menu_over.jpg"),
                      picture(u"menu_down.jpg"));
    menu->SetMessages(suite::kMsgCategoryPicked, 0, 0);
    menu->SetOwner(this);
    menu->SetEntryHeight(CBtnMenu::kDefaultEntryHeight);
    for (const FunctionCategory& category : FunctionCategories()) {
        if (category.offered) {
            menu->AddEntry({FunctionName(app_.Module().strings, category.code), category.code});
        }
    }
    const platform::Rect button = category_button_.screen_rect();
    // It closes when the panel loses the focus.
    menu->set_kind(Kind::popup, handle());
    menu->set_module(module());
    if (menu->Popup(nullptr, {button.left, button.bottom - kMenuLift}, kMenuId)) {
        // The menu drops over the panel, which the press on its button brought up.
        platform::input::raise(*menu);
        app_.Popups().SetMenu(std::move(menu));
    }
}

void CFunctionDlg::OnCategoryPicked(platform::LParam lparam) {
    app_.Popups().CloseAll();
    // The picked category code sits in lparam's high word: 84 << 16 yields 84.
    SelectCategory(static_cast<int>((static_cast<uint64_t>(lparam) >> 16) & 0xFFFF));
}

void CFunctionDlg::OnBackgroundPress(platform::LParam lparam) {
    app_.Popups().CloseAll();
    // The press point is in client coordinates, so the panel's screen top-left is added to it.
    platform::input::begin_caption_drag(*this,
                                        platform::point_of(lparam) + screen_rect().top_left());
}
