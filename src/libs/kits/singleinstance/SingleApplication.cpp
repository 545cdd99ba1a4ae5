#include "kits/singleinstance/SingleApplication.h"

SingleApplication::SingleApplication(int& argc, char** argv, const SingleInstance::Settings& settings)
    : QApplication(argc, argv), m_instance(std::make_unique<SingleInstance::Instance>(settings))
{
    connect(m_instance.get(), &SingleInstance::Instance::instanceStarted, this, &SingleApplication::instanceStarted);
}

SingleApplication::~SingleApplication() = default;

bool SingleApplication::isPrimary() const { return m_instance->isPrimary(); }

bool SingleApplication::isSecondary() const { return m_instance->isSecondary(); }

bool SingleApplication::primaryUnreachable() const { return m_instance->primaryUnreachable(); }
