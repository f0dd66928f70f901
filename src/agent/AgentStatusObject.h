#pragma once
// /org/norvale/Quillet/Agent, interface org.norvale.Quillet.Agent: what `quilletctl status` shows.

#include <QObject>

namespace quillet::agent {

class CMyWnd;

class AgentStatusObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.norvale.Quillet.Agent")
public:
    explicit AgentStatusObject(CMyWnd* window);

public Q_SLOTS:
    // Whether a mouse is attached; the active profile number, its current DPI stage (from 0)
    // and whether the tray icon is shown.
    bool Status(int& activeProfile, int& dpiStage, bool& trayShown);

private:
    CMyWnd* window_;
};

}  // namespace quillet::agent
