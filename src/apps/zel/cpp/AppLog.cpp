#include "AppLog.h"

#include "kits/log/Log.h"
#include "kits/log/LogPipeline.h"

#include <memory>
#include <vector>

LOG_MODULE("Main");

void setUpAppLog(int verboseCount, const QString& logsPath)
{
    Log::setThreshold(Log::thresholdForVerbosity(verboseCount));
    std::vector<std::shared_ptr<Log::Sink>> sinks{std::make_shared<Log::ConsoleSink>()};
    QString fileError;
    if (!logsPath.isEmpty()) {
        auto file = std::make_shared<Log::FileSink>(logsPath);
        if (file->isOpen())
            sinks.push_back(std::move(file));
        else
            fileError = file->errorString();
    }
    Log::setSinks(std::move(sinks));
    Log::installQtMessageHandler();
    if (!fileError.isEmpty()) {
        LOG_WARNING << "Cannot open the log file " << logsPath << " (" << Log::raw(fileError)
                    << "); logging to the console only";
    }
}

void tearDownAppLog()
{
    Log::uninstallQtMessageHandler();
    Log::setSinks({});
}
