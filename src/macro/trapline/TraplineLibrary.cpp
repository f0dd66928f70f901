#include "macro/trapline/TraplineLibrary.h"

#include <dlfcn.h>

namespace quillet::trapline {

namespace {
template <class Fn>
Fn Lookup(void* handle, const char* name)
{
    return reinterpret_cast<Fn>(dlsym(handle, name));
}
}  // namespace

TraplineLibrary::~TraplineLibrary()
{
    unload();
}

bool TraplineLibrary::load(const std::string& folder)
{
    unload();
    const std::string path = folder + "/" + kLibraryFile;
    // Never unmapped: the library's event filter and meta-objects are registered with Qt.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_) return false;
    installhook_ = Lookup<TraplineWindowFn>(handle_, "installhook");
    installmousehook_ = Lookup<TraplineWindowFn>(handle_, "installmousehook");
    hookDlg_ = Lookup<TraplineWindowFn>(handle_, "hookDlg");
    enablehook_ = Lookup<TraplineEnableFn>(handle_, "enablehook");
    enablemousehook_ = Lookup<TraplineEnableFn>(handle_, "enablemousehook");
    removehook_ = Lookup<TraplineRemoveFn>(handle_, "removehook");
    removemousehook_ = Lookup<TraplineRemoveFn>(handle_, "removemousehook");
    return true;
}

void TraplineLibrary::unload()
{
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
    installhook_ = installmousehook_ = hookDlg_ = nullptr;
    enablehook_ = enablemousehook_ = nullptr;
    removehook_ = removemousehook_ = nullptr;
}

}  // namespace quillet::trapline
