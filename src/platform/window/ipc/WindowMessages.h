#pragma once
// Message numbers shared by the programs (the values other programs rely on).

#include <cstdint>

namespace quillet::ipc {

inline constexpr std::uint32_t WmNull = 0x0000;
inline constexpr std::uint32_t WmDestroy = 0x0002;
inline constexpr std::uint32_t WmClose = 0x0010;
inline constexpr std::uint32_t WmCommand = 0x0111;
inline constexpr std::uint32_t WmLButtonDblClk = 0x0203;
inline constexpr std::uint32_t WmRButtonDown = 0x0204;

inline constexpr std::uint32_t MsgTrayNotify = 0x465;
inline constexpr std::uint32_t MsgApplyProfile = 0x4FF;
// MsgDpiStageChanged (0x500) comes from the link's reader: device::kMsgDpiStageChanged.
inline constexpr std::uint32_t MsgResetDevice = 0x501;
inline constexpr std::uint32_t MsgReloadSettings = 0x505;
inline constexpr std::uint32_t MsgShowDpiStage = 0x506;
inline constexpr std::uint32_t MsgDeviceState = 0x915;
// To the configurator and on to its preferences: the on-screen display was switched (wParam 0 or 1).
inline constexpr std::uint32_t MsgOsdFlagChanged = 0x52A;
// To the configurator: show the window again (un-minimised, raised, active), from a second
// start or the tray's "Open".
inline constexpr std::uint32_t MsgActivateConfigurator = 0x52B;
inline constexpr std::uint64_t DeviceArrived = 0x916;
inline constexpr std::uint64_t DeviceRemoved = 0x917;
// wParam of the WM_COMMAND the agent posts to the configurator when it ends.
inline constexpr std::uint64_t AgentExiting = 0xFFFFFFFF;

inline constexpr const char* kAgentTitle = "Norvale Quillet_Hid";
inline constexpr const char* kConfiguratorTitle = "Norvale Quillet";
inline constexpr const char* kOsdTitle = "OSDMain";
// The macro and recoil editors and the pattern picker share one findable title.
inline constexpr const char* kEditorTitle = "Norvale Quillet_Macro";

}  // namespace quillet::ipc
