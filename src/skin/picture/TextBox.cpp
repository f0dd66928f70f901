#include "skin/picture/TextBox.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace quillet::skin {

namespace {

Qt::Alignment HorizontalAlignment(unsigned flags)
{
    if (flags & TextCenter) return Qt::AlignHCenter;
    if (flags & TextRight) return Qt::AlignRight;
    return Qt::AlignLeft;
}

}  // namespace

void DrawTextBox(QPainter& p, const QRect& rect, const QString& input, unsigned flags)
{
    QString text = input;
    text.remove(QLatin1Char('\r'));
    const QFontMetrics fm(p.font());
    const Qt::Alignment h = HorizontalAlignment(flags);

    if (flags & TextSingleLine) {
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (flags & TextEndEllipsis) text = fm.elidedText(text, Qt::ElideRight, rect.width());
        Qt::Alignment v = (flags & TextVCenter) ? Qt::AlignVCenter
                          : (flags & TextBottom) ? Qt::AlignBottom
                                                 : Qt::AlignTop;
        p.drawText(rect, int(h | v | Qt::TextSingleLine), text);
        return;
    }

    // Lay out the lines ourselves so that wrapping and the end ellipsis agree.
    QStringList paragraphs = text.split(QLatin1Char('\n'));
    QList<QString> lines;
    for (const QString& para : paragraphs) {
        if (!(flags & TextWordBreak) || para.isEmpty()) {
            lines.append(para);
            continue;
        }
        QTextLayout layout(para, p.font());
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(rect.width());
            lines.append(para.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    const int lineHeight = fm.height();
    int fitting = lines.size();
    if (flags & TextEndEllipsis) {
        fitting = qMax(1, qMin<int>(lines.size(), rect.height() / qMax(1, lineHeight)));
        if (fitting < lines.size()) {
            QString rest = lines[fitting - 1];
            for (int i = fitting; i < lines.size(); ++i) rest += QLatin1Char(' ') + lines[i];
            lines[fitting - 1] = rest.trimmed() + QChar(0x2026);
            lines.resize(fitting);
        }
        for (QString& l : lines) {
            // A wrapped line keeps the space it broke at: measured with it, a line that fits
            // would lose its last word to an ellipsis.
            if (flags & TextWordBreak)
                while (l.endsWith(QLatin1Char(' '))) l.chop(1);
            QString elided = fm.elidedText(l, Qt::ElideRight, rect.width());
            if (elided != l) l = elided;
        }
    }
    int y = rect.top();
    for (const QString& l : lines) {
        QString shown = l;
        if (shown.endsWith(QLatin1Char(' ')) && (flags & TextWordBreak)) shown.chop(1);
        p.drawText(QRect(rect.left(), y, rect.width(), lineHeight), int(h | Qt::AlignTop | Qt::TextSingleLine),
                   shown);
        y += lineHeight;
    }
}

}  // namespace quillet::skin
