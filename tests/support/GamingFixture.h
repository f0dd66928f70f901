#pragma once
// The agent's fixture plus the real configurator (Gaming) on the same private bus.

#include "support/AgentFixture.h"

#include "platform/window/ipc/TitledWindow.h"

#include <QProcess>
#include <QString>

#include <memory>

class GamingFixture : public AgentFixture {
protected:
    static inline const QString kGaming = QStringLiteral(QUILLET_PROGRAM_BUILD_DIR "/Gaming");

    void TearDown() override
    {
        if (gaming_ && gaming_->state() != QProcess::NotRunning) {
            gaming_->kill();
            gaming_->waitForFinished(5000);
        }
        AgentFixture::TearDown();
    }

    // Returns once the main window can be found.
    void StartGaming()
    {
        gaming_ = std::make_unique<QProcess>();
        gaming_->setProcessEnvironment(env_);
        gaming_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        gaming_->start(kGaming, {});
        ASSERT_TRUE(gaming_->waitForStarted(5000));
        ASSERT_TRUE(WaitFor([] { return quillet::ipc::WindowExists(QStringLiteral("Norvale Quillet")); }, 15000))
            << "no configurator window";
    }

    std::unique_ptr<QProcess> gaming_;
};
