#include "agent/AgentStatusObject.h"

#include "agent/CMyWnd.h"

namespace quillet::agent {

AgentStatusObject::AgentStatusObject(CMyWnd* window) : QObject(window), window_(window) {}

bool AgentStatusObject::Status(int& activeProfile, int& dpiStage, bool& trayShown)
{
    const CMyWnd::Status status = window_->CurrentStatus();
    activeProfile = status.activeProfile;
    dpiStage = status.dpiStage;
    trayShown = status.trayShown;
    return status.devicePresent;
}

}  // namespace quillet::agent
