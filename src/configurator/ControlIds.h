#pragma once
// Control ids of the main window. Every control posts its commands with its id to the
// dialog, which hands them to the area that owns the id; each area keeps to its own range.

namespace quillet::configurator::ids {

// The pages, as the dialog records the visible one.
inline constexpr int kButtonsPage = 100001;
inline constexpr int kSensitivityPage = 100002;
inline constexpr int kLightingPage = 100004;

// Frame: "MAIN" key k has id kFrame + k (preferences 1 ... page buttons 7-9, import/export 41/42).
inline constexpr int kFrame = 1000;
inline constexpr int kFrameEnd = 1099;
// Profile bar: picture buttons kProfilePicture + slot, name buttons kProfileName + slot, rename edit.
inline constexpr int kProfilePicture = 1100;
inline constexpr int kProfileName = 1110;
inline constexpr int kRenameEdit = 1120;
// Buttons page: function button kFunction + row, badge kBadge + row, row end kRowEnd + row.
inline constexpr int kFunction = 2000;
inline constexpr int kBadge = 2010;
inline constexpr int kRowEnd = 2020;
// Free ranges of the other areas.
inline constexpr int kSensitivityFirst = 3000;
inline constexpr int kSensitivityLast = 3999;
inline constexpr int kLightingFirst = 4000;
inline constexpr int kLightingLast = 4999;
inline constexpr int kMacroPanelFirst = 5000;
inline constexpr int kMacroPanelLast = 5999;

// Sliders keep the numbers their messages carry.
inline constexpr int kSliderPointer = 10000;
inline constexpr int kSliderWheel = 10001;
inline constexpr int kSliderDoubleClick = 10002;
inline constexpr int kSliderBrightness = 10003;
inline constexpr int kSliderSpeed = 10004;
inline constexpr int kSliderDpiStage = 10005;
inline constexpr int kSliderPolling = 10006;
inline constexpr int kSliderLiftOff = 10007;

// Timers of the main window.
inline constexpr int kTimerRowHighlight = 4;
inline constexpr int kTimerHoldRepeat = 10008;
inline constexpr int kTimerColourEdits = 40001;

}  // namespace quillet::configurator::ids
