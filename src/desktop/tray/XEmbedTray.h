#pragma once
// Whether an X11 system tray (the XEmbed kind: trayer, stalonetray, older panels) runs on the
// display named by DISPLAY: someone owns the screen's "_NET_SYSTEM_TRAY_S<n>" selection.

namespace quillet::platform {

bool XEmbedTrayPresent();

}  // namespace quillet::platform
