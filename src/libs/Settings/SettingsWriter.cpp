#include "Settings/SettingsWriter.h"

#include <algorithm>
#include <utility>

#include <pthread.h>

SettingsWriter::SettingsWriter(std::function<void()> resultsReady)
    : m_resultsReady(std::move(resultsReady))
    , m_thread([this] { run(); })
{
}

SettingsWriter::~SettingsWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void SettingsWriter::submit(Job job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto queued = std::find_if(m_queue.begin(), m_queue.end(),
                                         [&job](const Job& other) { return other.path == job.path; });
        if (queued != m_queue.end())
            *queued = std::move(job);
        else
            m_queue.push_back(std::move(job));
    }
    m_changed.notify_all();
}

void SettingsWriter::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

std::vector<SettingsWriter::Result> SettingsWriter::takeResults()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_results, {});
}

void SettingsWriter::run()
{
    pthread_setname_np(pthread_self(), "SettingsWriter");
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return; // stopping, with nothing left to write
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();

        Result result{job.path, job.changes, {}};
        const Text text = job.text();
        if (text.failure.isEmpty())
            result.write = JsonFile::writeAtomically(job.path, text.bytes);
        else
            result.write = {JsonFile::WriteStatus::WriteFailed, text.failure};
        // The snapshot's values are let go here, off the interface thread.
        job = Job();

        lock.lock();
        m_results.push_back(std::move(result));
        m_busy = false;
        m_changed.notify_all();
        lock.unlock();
        m_resultsReady();
        lock.lock();
    }
}
