#pragma once

// The settings store's writing thread: it makes each file's text from a
// snapshot handed to it and replaces the file (JsonFile::writeAtomically),
// off the interface thread.
//
// Jobs are done in the order handed, one at a time; a job for a file whose
// earlier job has not started yet replaces that one (only the latest snapshot
// of a file is worth writing). After each job, resultsReady runs on the
// writing thread: it must only hand over (a queued call). The destructor
// finishes every job handed, then ends the thread.

#include "Settings/JsonFile.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class SettingsWriter
{
public:
    // What a file is to hold: its text, or why it cannot be made.
    struct Text
    {
        QByteArray bytes;
        QString failure; // when not empty, nothing is written
    };
    struct Job
    {
        QString path;
        // Made on the writing thread.
        std::function<Text()> text;
        // Told back with the result (the store's count of changes the snapshot holds).
        quint64 changes = 0;
    };
    struct Result
    {
        QString path;
        quint64 changes = 0;
        JsonFile::WriteResult write;
    };

    explicit SettingsWriter(std::function<void()> resultsReady);
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    void submit(Job job);
    // Blocks until every job handed is done.
    void waitUntilIdle();
    // The results of the jobs done since the last call, in the order done.
    std::vector<Result> takeResults();

private:
    void run();

    std::function<void()> m_resultsReady;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;
    std::vector<Result> m_results;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};
