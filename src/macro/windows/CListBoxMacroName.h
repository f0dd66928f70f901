#pragma once
// The main window's macro or recoil pattern list: one row per name, a command button on each
// row that opens the edit/export/delete menu, and the mark of the mouse button that uses it.
#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <vector>

#include "platform/window/messages/MessageWindow.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/controls/CBtnMenu.h"

class QScrollBar;

namespace quillet::skin {
class CPngListBtn;
}  // namespace quillet::skin

namespace quillet::macro {

// The commands of a row's menu.
inline constexpr int kCommandEdit = 112;
inline constexpr int kCommandExport = 113;
inline constexpr int kCommandDelete = 114;

class CListBoxMacroName : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 41;

    explicit CListBoxMacroName(QWidget* parent = nullptr);
    ~CListBoxMacroName() override;

    void addRow(const QString& text);
    void deleteAllRows();
    int rowCount() const { return int(rows_.size()); }
    QString rowText(int row) const;
    // 0 none, else the using button's index + 1; reading gives -1 for no such row.
    void setUseMark(int row, int mark);
    int useMark(int row) const;
    // The number shown beside a marked name.
    static int MarkNumber(int mark);

    int selectedRow() const { return selected_; }
    void selectRow(int row);
    int firstVisibleRow() const { return first_; }
    void scrollToRow(int row);

    void setRowButtonPictures(const skin::ButtonPictures& pictures);
    // The owner's background picture and where the list lies in it.
    void setBackground(const QImage& background, const QPoint& offset);

    skin::CPngListBtn* rowButton(int row) const;
    skin::CBtnMenu* commandMenu() const { return menu_; }
    void openCommandMenu(int row);
    void closeCommandMenu();

protected:
    qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Row {
        QString text;
        int mark = 0;
        skin::CPngListBtn* button = nullptr;
    };
    int rowAt(const QPoint& p) const;
    int visibleRows() const;
    void placeButtons();
    void setHover(int row);
    void notifyOwner(quint32 msg, int row, int command = 0);

    std::vector<Row> rows_;
    int selected_ = -1;
    int hover_ = -1;
    int first_ = 0;
    int menuRow_ = -1;
    bool focusMark_ = false;   // focused by the keyboard (a click focuses it without the mark)
    skin::ButtonPictures buttonPictures_;
    QImage background_;
    QPoint offset_;
    QPointer<skin::CBtnMenu> menu_;
    QScrollBar* bar_;
};

}  // namespace quillet::macro
