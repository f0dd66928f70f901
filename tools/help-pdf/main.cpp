// help-pdf: renders the user guide (Markdown with pictures) into the PDF that F1 opens.
//   help-pdf GUIDE.md OUTPUT.pdf
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cstdio>

namespace {

// Pictures keep their proportions and fit the text width, whatever their pixel size.
void FitPictures(QTextDocument& doc, qreal width)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QImage picture = doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            if (picture.isNull()) {
                std::fprintf(stderr, "help-pdf: no picture %s\n", qPrintable(image.name()));
                continue;
            }
            const qreal w = qMin<qreal>(width, picture.width());
            image.setWidth(w);
            image.setHeight(w * picture.height() / picture.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

// A heading never stands alone at the foot of a page: when the first line of what follows it
// (a paragraph, a list, a picture) would start the next page, the heading starts it instead.
void KeepHeadingsWithText(QTextDocument& doc)
{
    const qreal pageHeight = doc.pageSize().height();
    if (pageHeight <= 0)
        return;
    for (bool moved = true; moved;) {
        moved = false;
        QAbstractTextDocumentLayout* layout = doc.documentLayout();
        for (QTextBlock block = doc.begin(); block.isValid() && !moved; block = block.next()) {
            const QTextBlock next = block.next();
            if (block.blockFormat().headingLevel() == 0 || !next.isValid() ||
                block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            const qreal headingTop = layout->blockBoundingRect(block).top();
            const QTextLayout* lines = next.layout();
            const qreal nextTop = layout->blockBoundingRect(next).top();
            const qreal firstLineBottom =
                nextTop + (lines && lines->lineCount() > 0 ? lines->lineAt(0).rect().bottom() : 0);
            const int page = int(headingTop / pageHeight);
            if (firstLineBottom > (page + 1) * pageHeight) {
                QTextCursor cursor(block);
                QTextBlockFormat format = block.blockFormat();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursor.setBlockFormat(format);
                moved = true;   // laid out again: look from the start
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: help-pdf GUIDE.md OUTPUT.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "help-pdf: cannot read %s\n", argv[1]);
        return 1;
    }
    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(QStringLiteral("Norvale Quillet: user guide"));
    pdf.setCreator(QStringLiteral("Norvale Quillet"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                  QPageLayout::Millimeter));

    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    // Relative picture paths in the guide are found beside it.
    doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(source).absolutePath() + QLatin1Char('/')));
    doc.setMarkdown(QString::fromUtf8(source.readAll()));
    // Laid out in the screen's units, then painted page by page scaled to the PDF's resolution
    // (printing a clone of the document would lose its pictures).
    const qreal layoutDpi = app.primaryScreen() ? app.primaryScreen()->logicalDotsPerInch() : 96;
    const qreal scale = pdf.resolution() / layoutDpi;
    const QRect paint = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const QSizeF page(paint.width() / scale, paint.height() / scale);
    FitPictures(doc, page.width() * 0.98);
    doc.setPageSize(page);
    KeepHeadingsWithText(doc);
    QPainter painter(&pdf);
    painter.scale(scale, scale);
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            pdf.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        doc.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
        painter.restore();
    }
    painter.end();
    if (!QFileInfo(QString::fromLocal8Bit(argv[2])).size()) {
        std::fprintf(stderr, "help-pdf: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
