#include "configurator/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

#include "platform/os/paths/Paths.h"

namespace quillet::configurator {

namespace {
FileChooser& Chooser()
{
    static FileChooser chooser;
    return chooser;
}
}  // namespace

void SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

QString StartFolder(FileKind kind)
{
    if (kind == FileKind::Picture) return QString::fromStdString(paths::PicturesFolder());
    const QString folder = QString::fromStdString(paths::DesktopFolder()) + QStringLiteral("/Norvale/Quillet/");
    QDir().mkpath(folder);
    return folder;
}

QString AskForFile(QWidget* parent, FileKind kind)
{
    const QString start = StartFolder(kind);
    if (Chooser()) return Chooser()(kind, start);

    QFileDialog dialog(parent);
    dialog.setDirectory(start);
    if (kind == FileKind::Picture) {
        dialog.setNameFilter(QStringLiteral("JPG File(*.jpg *.jpeg)"));
        dialog.setDefaultSuffix(QStringLiteral("jpg"));
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        const bool macro = kind == FileKind::ImportMacro || kind == FileKind::ExportMacro;
        const bool pattern = kind == FileKind::ImportPattern || kind == FileKind::ExportPattern;
        dialog.setNameFilter(macro     ? QStringLiteral("Macro File(*.mac)")
                             : pattern ? QStringLiteral("M-Macro File(*.mmac)")
                                       : QStringLiteral("Configure File(*.ini)"));
        dialog.setDefaultSuffix(macro ? QStringLiteral("mac") : pattern ? QStringLiteral("mmac") : QStringLiteral("ini"));
        if (kind == FileKind::ExportProfile || kind == FileKind::ExportMacro || kind == FileKind::ExportPattern) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);   // asks before overwriting
        } else {
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

}  // namespace quillet::configurator
