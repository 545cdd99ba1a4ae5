#pragma once

// The GUI application object together with the single-instance logic: the
// decision, and a secondary's notification of the primary, happen while the
// application object is built.

#include "kits/singleinstance/SingleInstance.h"

#include <QApplication>

#include <memory>

class SingleApplication : public QApplication
{
    Q_OBJECT
public:
    SingleApplication(int& argc, char** argv, const SingleInstance::Settings& settings);
    ~SingleApplication() override;

    bool isPrimary() const;
    bool isSecondary() const;
    // A secondary that could not reach the primary (SingleInstance::Instance).
    bool primaryUnreachable() const;

signals:
    // In the primary: a secondary instance has started.
    void instanceStarted();

private:
    std::unique_ptr<SingleInstance::Instance> m_instance;
};
