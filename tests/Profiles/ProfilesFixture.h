#pragma once

// A settings store in a folder of its own with a profiles controller on it, and
// the shortest ways to arrange and inspect the profiles.

#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <chrono>
#include <memory>

class ProfilesFixture
{
public:
    ProfilesFixture() : folder(std::make_unique<SettingsTestFolder>()) { start(); }
    ~ProfilesFixture() { stop(); }

    // A controller on the store as it was left; nothing is written to disk until
    // the store is destroyed.
    void start()
    {
        settings = std::make_unique<Settings>(std::chrono::hours(1));
        controller = std::make_unique<ProfilesController>();
        // Fails the test on any inconsistent model notification.
        tester = std::make_unique<QAbstractItemModelTester>(controller.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void stopController()
    {
        tester.reset();
        controller.reset();
    }
    void stop()
    {
        stopController();
        settings.reset();
    }
    void restart()
    {
        stop();
        start();
    }

    ProfilesController& profiles() { return *controller; }

    // A built-in picture, which an import keeps as it is.
    static inline const QString kPicture = QStringLiteral("qrc:/profile.png");

    // Replaces the list by profiles of these titles, with the given one selected.
    void arrange(const QStringList& titles, int selectedIndex)
    {
        controller->setData(controller->index(0), titles.first(), ProfilesController::TitleRole);
        while (controller->rowCount() > 1)
            controller->removeProfile(1);
        for (int i = 1; i < titles.size(); ++i)
            controller->createProfile(ProfileInfo{titles.at(i), kPicture, {}, true});
        controller->setSelectedProfile(selectedIndex, false);
    }

    QStringList titles() const
    {
        QStringList list;
        for (const Profile& profile : controller->state().profilesList)
            list.append(profile.info.title);
        return list;
    }

    QString selectedTitle() const { return titles().value(controller->selectedProfile()); }

    // The profiles state as the store holds it now.
    ProfilesState stored() const
    {
        return ProfilesState::fromStored(settings->loadAppWide(Settings::Category::Profiles));
    }

    std::unique_ptr<SettingsTestFolder> folder;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<ProfilesController> controller;
    std::unique_ptr<QAbstractItemModelTester> tester;
};
