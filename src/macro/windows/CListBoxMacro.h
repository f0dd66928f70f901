#pragma once
// The macro editor's event list: one row per event with a press, release or delay picture.
#include <QImage>
#include <QListWidget>

#include <string_view>

#include "events/MacroEvent.h"

namespace quillet::macro {

// Posted to the owner with the row in wParam: a click on a row, or Up/Down (on release).
inline constexpr quint32 MsgEventListClick = 0x593;

class CListBoxMacro : public QListWidget {
    Q_OBJECT
public:
    enum Kind : int { KindPress = 137, KindRelease = 138, KindDelay = 128, KindEmpty = -1 };

    explicit CListBoxMacro(QWidget* parent = nullptr);

    void addRow(const QString& text, int kind);
    // The rows of a macro's first `count` events: a key or button with its press or release
    // mark, a delay as prefix, milliseconds and suffix; one empty row for no events.
    void showEvents(const MacroEventArray& events, int count, std::string_view delayPrefix,
                    std::string_view delaySuffix);
    void insertRowAt(int index, const QString& text, int kind);
    // The selection moves to the row before when the last row goes, else stays at the index.
    void deleteRow(int index);
    void deleteAllRows();
    // -1 for no such row.
    int rowKind(int index) const;
    // The picture area (the editor gives 16 x 16).
    void setIconSize(const QSize& size);
    QSize iconArea() const { return iconSize_; }
    int hoverRow() const { return hover_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    class RowDelegate;
    friend class RowDelegate;
    void setHover(int row);
    void report(int row);
    QImage press_, release_, delay_;
    QSize iconSize_{16, 16};
    int hover_ = -1;
};

}  // namespace quillet::macro
