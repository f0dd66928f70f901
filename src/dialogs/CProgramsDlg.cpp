#include "dialogs/CProgramsDlg.h"

#include <algorithm>

#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>

#include "platform/window/messages/Messages.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CListBoxEx.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/DialogKeyboard.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinRect.h"

namespace quillet::dialogs {

using namespace quillet::skin;
using namespace quillet::window;

namespace {
constexpr const char* kPos = "PROGRAMS_POS";
constexpr const char* kText = "PROGRAMS_TEXT";

QString Text(const char* key)
{
    return ToQString(ParseSkinRect(ReadSkinValue(kText, key)).text);
}

// Takes `name` out of `names`; false when it was not there.
bool TakeName(std::vector<std::string>& names, const std::string& name)
{
    const auto it = std::find_if(names.begin(), names.end(),
                                 [&](const std::string& n) { return ProgramRules::SameName(n, name); });
    if (it == names.end()) return false;
    names.erase(it);
    return true;
}
}  // namespace

CProgramsDlg::CProgramsDlg(QWidget* parent, int slot, std::vector<QString> profileNames, const ProgramRules& rules)
    : MessageWindow(parent, Qt::Dialog | Qt::FramelessWindowHint), slot_(slot), profileNames_(std::move(profileNames)),
      others_(rules)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QString::fromLatin1(kTitle));
    setFindableTitle(QString::fromLatin1(kTitle));
    background_ = ApplyWindowBackground(this, "Main3", QSize(400, 560));
    if (parent) move(parent->window()->geometry().center() - rect().center());

    const auto& listed = rules.Programs(slot);
    programs_.assign(listed.begin(), listed.end());
    others_.Replace(slot, {});

    for (int id : {IdClose, IdOk, IdCancel, IdAdd, IdChoose, IdRemove}) {
        auto* b = new CPngListBtn(this);
        b->setControlId(id);
        CreateSkinButton(b, this, kPos, std::to_string(id), background_);
        buttons_.push_back(b);
    }
    list_ = new CListBoxEx(this);
    list_->setGeometry(ToQRect(ParseSkinRect(ReadSkinValue(kPos, "6"))));
    list_->setFrameColorAndBlackBackground();
    list_->setTallRows();
    list_->setWhiteText();
    // Tab reaches it (Delete removes its selected name); a click leaves the focus in the edit.
    list_->setFocusPolicy(Qt::TabFocus);
    list_->setAccessibleName(Text("1"));
    fillList();

    edit_ = new CClrEdit(this);
    edit_->setGeometry(ToQRect(ParseSkinRect(ReadSkinValue(kPos, "10"))));
    edit_->setSkinFont(ToQString(SkinFontFace()), 19);
    edit_->setMaxLength(int(ProgramRules::kMaxNameBytes));
    edit_->setPlaceholderText(Text("4"));
    edit_->setAccessibleName(Text("4"));
    connect(edit_, &QLineEdit::returnPressed, this, [this] { addName(edit_->text()); });
    edit_->setFocus();

    // Enter in the edit adds its name (and passes Escape on to the dialog); elsewhere it is OK.
    auto* keys = new DialogKeyboard(this);
    keys->setDefaultButton(button(IdOk));
    keys->setCancel([this] { endModal(ResultCancel); });
    keys->setOwnKeys([this](const QObject* target) { return target == edit_; });
    keys->applyReadingOrder();
}

CPngListBtn* CProgramsDlg::button(int id) const
{
    for (CPngListBtn* b : buttons_)
        if (b->controlId() == id) return b;
    return nullptr;
}

void CProgramsDlg::fillList()
{
    list_->clear();
    for (const std::string& name : programs_) list_->addRow(QString::fromStdString(name));
    selected_ = -1;
    button(IdRemove)->setEnabled(false);
}

void CProgramsDlg::setProblem(const QString& text)
{
    problem_ = text;
    update();
}

void CProgramsDlg::addName(const QString& name)
{
    const std::string text = name.trimmed().toStdString();
    if (text.empty()) return;
    if (!ProgramRules::CheckName(text).empty()) {
        setProblem(Text("5"));
        return;
    }
    if (const int other = others_.SlotOf(text); other >= 0) {
        setProblem(Text("6").arg(other < int(profileNames_.size()) ? profileNames_[std::size_t(other)]
                                                                   : QString::number(other)));
        return;
    }
    ProgramRules trial;
    trial.Replace(slot_, programs_);
    const ProgramRules::Change change = trial.Add(slot_, text);
    if (change == ProgramRules::Change::Full) {
        setProblem(Text("7"));
        return;
    }
    if (change == ProgramRules::Change::Done) {
        programs_.push_back(text);
        // Listed when the dialog opened and removed since: no longer a removal.
        if (!TakeName(removed_, text)) added_.push_back(text);
    }
    edit_->clear();
    setProblem({});
    fillList();
}

void CProgramsDlg::chooseExecutable()
{
    const QString path = chooser_ ? chooser_()
                                  : QFileDialog::getOpenFileName(this, Text("1"), QStringLiteral("/usr/bin"));
    if (!path.isEmpty()) addName(QFileInfo(path).fileName());
}

void CProgramsDlg::removeSelected()
{
    if (selected_ < 0 || selected_ >= int(programs_.size())) return;
    if (!TakeName(added_, programs_[std::size_t(selected_)])) removed_.push_back(programs_[std::size_t(selected_)]);
    programs_.erase(programs_.begin() + selected_);
    setProblem({});
    fillList();
}

qint64 CProgramsDlg::onMessage(quint32 msg, quint64 wParam, qint64 lParam)
{
    switch (msg) {
    case MsgListBoxPress:
        selected_ = int(qint64(wParam));
        button(IdRemove)->setEnabled(selected_ >= 0 && selected_ < int(programs_.size()));
        return 0;
    case MsgClose: endModal(ResultCancel); return 0;
    case MsgCommand:
        if (HighWord(wParam) != NotifyClicked) return 0;
        switch (LowWord(wParam)) {
        case IdOk: endModal(ResultOk); break;
        case IdClose:
        case IdCancel: endModal(ResultCancel); break;
        case IdAdd: addName(edit_->text()); break;
        case IdChoose: chooseExecutable(); break;
        case IdRemove: removeSelected(); break;
        default: break;
        }
        return 0;
    default: return MessageWindow::onMessage(msg, wParam, lParam);
    }
}

void CProgramsDlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) endModal(ResultCancel);
    else if (e->key() == Qt::Key_Delete) removeSelected();
    else MessageWindow::keyPressEvent(e);
}

void CProgramsDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (background_.isNull()) p.fillRect(rect(), QColor(0x20, 0x20, 0x20));
    else p.drawImage(0, 0, background_);
    p.setPen(Qt::white);
    p.setFont(SkinFont(19, 400));
    const SkinRect title = ParseSkinRect(ReadSkinValue(kText, "1"));
    p.drawText(ToQRect(title), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(ToQString(title.text).arg(slot_ < int(profileNames_.size()) ? profileNames_[std::size_t(slot_)] : QString()),
                                         Qt::ElideRight, title.width()));
    DrawSkinText(p, kText, "2", TextWordBreak | TextNoPrefix);
    if (!problem_.isEmpty()) {
        p.setPen(QColor(0xFF, 0x80, 0x60));
        p.drawText(ToQRect(ParseSkinRect(ReadSkinValue(kText, "3"))), Qt::AlignLeft | Qt::TextWordWrap, problem_);
    }
}

}  // namespace quillet::dialogs
