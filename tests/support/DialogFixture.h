#pragma once
// A private store folder, a private home whose user-dirs.dirs names the Desktop folder, and the
// default skin of the build; opens the real main window on the offscreen platform and answers
// its warnings.

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "configurator/ConfigMainDialog.h"
#include "support/ScopedEnv.h"

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    quillet::configurator::WorkingStores::Paths paths() const;
    std::string settings() const { return paths().settings; }
    int SettingsInt(const std::string& section, const std::string& key) const;
    // The Desktop folder as the private home's user-dirs.dirs gives it (not $HOME/Desktop).
    QString desktopFolder() const { return dir_.path() + "/home/Schreibtisch"; }

    // Lays the window out and shows it.
    quillet::configurator::ConfigMainDialog& Open();
    // The same, and waits until it is the active window, so keys reach it.
    quillet::configurator::ConfigMainDialog& OpenActive();
    // The key goes where the window system sends it: to the focused control, else the window.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // A click or a double click in the middle of a control of the window.
    void Click(int controlId);
    void DoubleClick(int controlId);
    QWidget* Control(int controlId);

    // Every warning the window opens is answered (OK when `confirm`) and its number recorded.
    void AnswerWarnings(bool confirm);
    std::vector<int> warnings_;
    std::vector<QString> warningTexts_;   // as shown, without the invisible break marks

    QTemporaryDir dir_;
    quillet::test::ScopedEnv env_;
    std::unique_ptr<quillet::configurator::ConfigMainDialog> dialog_;

private:
    qint64 now_ = 1'000'000;
    bool confirm_ = true;
    std::unique_ptr<QObject> answering_;
};

// Writes a small INI file.
void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);
