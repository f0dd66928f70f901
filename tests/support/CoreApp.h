#pragma once
// The application object a test of Qt-based code needs; made once, on the first call, and kept
// for the whole test program.

#include <QCoreApplication>

namespace quillet::test {

inline QCoreApplication& EnsureCoreApp()
{
    if (QCoreApplication* running = QCoreApplication::instance())
        return *running;
    static int argc = 1;
    static char name[] = "quillet-test";
    static char* argv[] = {name, nullptr};
    return *new QCoreApplication(argc, argv);
}

}  // namespace quillet::test
