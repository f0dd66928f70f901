#include "desktop/pointer/DesktopTool.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <charconv>

namespace quillet::platform {

namespace {
constexpr int kCallTimeoutMs = 5000;
}

bool RunDesktopTool(const std::string& program, const std::vector<std::string>& arguments, std::string* output,
                    std::string& error)
{
    const QString path = QStandardPaths::findExecutable(QString::fromStdString(program));
    if (path.isEmpty()) {
        error = program + " is not installed";
        return false;
    }
    QStringList args;
    std::string call = program;
    for (const std::string& a : arguments) {
        args << QString::fromStdString(a);
        call += " " + a;
    }
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(path, args);
    const bool finished = process.waitForStarted(kCallTimeoutMs) && process.waitForFinished(kCallTimeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(kCallTimeoutMs);
    }
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const std::string said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed().toStdString();
        error = call + (said.empty() ? std::string(finished ? " failed" : " did not finish") : ": " + said);
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput()).trimmed().toStdString();
    return true;
}

std::string DecimalText(double value, int decimals)
{
    char number[32];
    const auto end =
        std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, decimals).ptr;
    return std::string(number, end);
}

}  // namespace quillet::platform
