#pragma once
// Loads the hook library from the program folder and calls its entry points; every entry
// point that is missing (or a missing library) is skipped.
#include <string>

#include "macro/trapline/Trapline.h"

namespace quillet::trapline {

class TraplineLibrary {
public:
    TraplineLibrary() = default;
    ~TraplineLibrary();
    TraplineLibrary(const TraplineLibrary&) = delete;
    TraplineLibrary& operator=(const TraplineLibrary&) = delete;

    // Loads "libTrapline.so" from `folder`; false when it cannot be loaded.
    bool load(const std::string& folder);
    bool loaded() const { return handle_ != nullptr; }
    void unload();

    void installhook(void* window) const { if (installhook_) installhook_(window); }
    void installmousehook(void* window) const { if (installmousehook_) installmousehook_(window); }
    void hookDlg(void* window) const { if (hookDlg_) hookDlg_(window); }
    void enablehook(int on) const { if (enablehook_) enablehook_(on); }
    void enablemousehook(int on) const { if (enablemousehook_) enablemousehook_(on); }
    void removehook() const { if (removehook_) removehook_(); }
    void removemousehook() const { if (removemousehook_) removemousehook_(); }

private:
    void* handle_ = nullptr;
    TraplineWindowFn installhook_ = nullptr;
    TraplineWindowFn installmousehook_ = nullptr;
    TraplineWindowFn hookDlg_ = nullptr;
    TraplineEnableFn enablehook_ = nullptr;
    TraplineEnableFn enablemousehook_ = nullptr;
    TraplineRemoveFn removehook_ = nullptr;
    TraplineRemoveFn removemousehook_ = nullptr;
};

}  // namespace quillet::trapline
