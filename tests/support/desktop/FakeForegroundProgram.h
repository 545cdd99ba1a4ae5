#pragma once

// A foreground program the test sets: the monitor reads whatever path the
// test's handle holds at each poll.

#include "platform/desktop/ForegroundProgram.h"

#include <QString>

#include <memory>

class FakeForegroundProgram final : public Desktop::ForegroundProgram
{
public:
    struct Handle
    {
        QString path;
        int queries = 0;
    };

    explicit FakeForegroundProgram(std::shared_ptr<Handle> handle) : m_handle(std::move(handle)) {}

    QString activeProgramPath() override
    {
        ++m_handle->queries;
        return m_handle->path;
    }

private:
    std::shared_ptr<Handle> m_handle;
};
