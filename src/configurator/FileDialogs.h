#pragma once
// The desktop's file dialogs for profile pictures, backgrounds and profile exchange files,
// with their starting folders. Tests put a chooser of their own in place of the dialogs.

#include <QString>

#include <functional>

class QWidget;

namespace quillet::configurator {

enum class FileKind { Picture, ImportProfile, ExportProfile, ImportMacro, ExportMacro, ImportPattern, ExportPattern };

// Asks for a file; empty when cancelled.
QString AskForFile(QWidget* parent, FileKind kind);

// The folder each dialog starts in: the pictures folder, or the desktop folder +
// "Norvale/Quillet/" (created when missing) for exchange files.
QString StartFolder(FileKind kind);

// Replaces the dialogs (tests); an empty function restores them.
using FileChooser = std::function<QString(FileKind kind, const QString& startFolder)>;
void SetFileChooser(FileChooser chooser);

}  // namespace quillet::configurator
