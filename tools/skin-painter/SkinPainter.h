#pragma once
// Writes every picture of the default skin into a program folder: reads the layout of the
// skin-and-language files to learn which pictures they name and at which size, then draws
// them with ControlPainter and ScenePainter.
#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include "SkinLayout.h"

namespace quillet::skinpainter {

class SkinPainter {
public:
    explicit SkinPainter(QString programFolder);
    // Collects the pictures a layout names. False (with Errors()) when a set is used at two
    // sizes or a name has no drawing.
    bool AddLayout(const quillet::skintools::SkinLayout& layout);
    // Draws and writes every picture; false when a file could not be written.
    bool WriteAll();
    const QStringList& Errors() const { return errors_; }
    int FilesWritten() const { return written_; }

    // Sizes of the windows whose background pictures give them their size.
    static QSize WindowSize(const QString& mainscreenKey);

private:
    bool Save(const QImage& image, const QString& relative);
    void NoteSet(const QString& set, QSize size, const QString& where);
    void NotePicture(const QString& relative, QSize size, const QString& where);

    QString root_;
    QMap<QString, QSize> sets_;        // picture set -> size
    QMap<QString, QSize> icons_;       // icon set of btnPng buttons -> height
    QMap<QString, QSize> pictures_;    // relative file -> size
    QMap<QString, QString> screens_;   // MAINSCREEN / MAINMASK key -> file name
    QList<int> rowCentres_;            // button rows, in mouse picture coordinates
    QSize profileSize_;
    QStringList errors_;
    int written_ = 0;
};

}  // namespace quillet::skinpainter
