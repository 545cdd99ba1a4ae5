#pragma once

// A foreground program the test sets: the monitor reads whatever path the
// test's handle holds at each poll. With announces set, it announces changes
// instead: the test calls the handle's announce() after changing the path.

#include "platform/desktop/ForegroundProgram.h"

#include <QString>

#include <functional>
#include <memory>

class FakeForegroundProgram final : public Desktop::ForegroundProgram
{
public:
    struct Handle
    {
        QString path;
        int queries = 0;
        bool announces = false;
        std::function<void()> announce;
    };

    explicit FakeForegroundProgram(std::shared_ptr<Handle> handle) : m_handle(std::move(handle)) {}

    QString activeProgramPath() override
    {
        ++m_handle->queries;
        return m_handle->path;
    }

    bool watchChanges(std::function<void()> onChange) override
    {
        if (!m_handle->announces)
            return false;
        m_handle->announce = std::move(onChange);
        return true;
    }

private:
    std::shared_ptr<Handle> m_handle;
};
