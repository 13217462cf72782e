#pragma once

#include "platform/gfx/Geometry.h"

#include <string_view>

// The tray program's on-screen notice and icon menu: where the generated pictures put their
// parts, and the files and texts the program reads. The generator and the program share them.
namespace notice_layout {

inline constexpr platform::Size kNoticeSize{360, 92};
// The profile's colour, a disc tinted from the swatch picture.
inline constexpr platform::Rect kSwatch = platform::Rect::from_xywh(22, 22, 48, 48);
inline constexpr platform::Rect kTitle{90, 14, 344, 48};
inline constexpr platform::Rect kDetail{90, 50, 344, 78};
inline constexpr int kTitleHeight = 22;
inline constexpr int kDetailHeight = 15;
// Distance of the notice from the bottom of the screen.
inline constexpr int kBottomMargin = 96;

inline constexpr platform::Size kMenuItemSize{200, 34};
inline constexpr int kMenuItems = 2;

// Pictures beside the tray program, below kPictureFolder.
inline constexpr std::u16string_view kPictureFolder = u"Tray";
inline constexpr std::u16string_view kIconPicture = u"TrayIcon.png";
inline constexpr std::u16string_view kNoticePicture = u"Notice.png";
inline constexpr std::u16string_view kSwatchPicture = u"Swatch.png";

// The texts, in section kStringsSection of the strings file beside the program.
inline constexpr std::u16string_view kStringsSection = u"TRAY";
inline constexpr std::u16string_view kModeText = u"MODE"; // "%d": the mode 1 … 3
inline constexpr std::u16string_view kConnectedText = u"CONNECTED";
inline constexpr std::u16string_view kDisconnectedText = u"DISCONNECTED";
inline constexpr std::u16string_view kOpenHubText = u"OPEN_HUB";
inline constexpr std::u16string_view kQuitText = u"QUIT";
// The notice of a menu's "Open DeviceHub" that could not start the hub.
inline constexpr std::u16string_view kHubFailedText = u"HUB_FAILED";
inline constexpr std::u16string_view kHubFailedDetailText = u"HUB_FAILED_DETAIL";

} // namespace notice_layout
