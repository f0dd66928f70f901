#include "configurator/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

#include "platform/paths/Paths.h"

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
        dialog.setNameFilter(QStringLiteral("Configure File(*.ini)"));
        dialog.setDefaultSuffix(QStringLiteral("ini"));
        if (kind == FileKind::ExportProfile) {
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
