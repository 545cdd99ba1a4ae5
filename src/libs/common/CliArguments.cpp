#include "common/CliArguments.h"

#include <QQmlEngine>
#include <QtQml/qqml.h>

#include <cstdio>

namespace {

// Added in this order, which is also their order in the help text.
void addOptions(QCommandLineParser& parser, QMap<CliArguments::Arg, QCommandLineOption>& options)
{
    using Arg = CliArguments::Arg;
    options.insert(CliArguments::Help, parser.addHelpOption());
    const auto add = [&](Arg arg, QCommandLineOption option) {
        parser.addOption(option);
        options.insert(arg, option);
    };
    add(CliArguments::LogsVerbose, QCommandLineOption({QStringLiteral("verbose"), QStringLiteral("v")},
                                                     QStringLiteral("More verbose logs (Debug: -v, Verbose: -vv)")));
    add(CliArguments::LogsFile,
        QCommandLineOption({QStringLiteral("logs")}, QStringLiteral("Logs file"), QStringLiteral("file")));
    add(CliArguments::Minimized, QCommandLineOption({QStringLiteral("minimized")},
                                                   QStringLiteral("Start the application in the background")));
    add(CliArguments::AllowForceFwUpdate, QCommandLineOption({QStringLiteral("allow-force-fw-update")},
                                                            QStringLiteral("Overrides FW version check")));
    add(CliArguments::TestingServer,
        QCommandLineOption({QStringLiteral("testing-server")},
                           QStringLiteral("Switches to testing server for online sw and fw updates")));
}

} // namespace

CliArguments::CliArguments(const QStringList& arguments, OnParseFailure onFailure, QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<CliArguments::Arg>("CliArguments::Arg");
    addOptions(m_parser, m_options);

    m_parsed = m_parser.parse(arguments);
    if (!m_parsed && onFailure == OnParseFailure::ExitWithHelp) {
        // What was wrong names the option ("Unknown option 'x'.").
        const QString error =
            QStringLiteral("Failed to parse command-line arguments!\n\n%1\n\n").arg(m_parser.errorText());
        std::fputs(error.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        // The help, and a failure for whoever started the program.
        m_parser.showHelp(kParseFailureExitCode);
    }
}

CliArguments::~CliArguments() = default;

QString CliArguments::argumentValue(Arg arg) const
{
    const auto it = m_options.constFind(arg);
    return it == m_options.constEnd() ? QString() : m_parser.value(*it);
}

int CliArguments::argumentsCount() const
{
    return m_parser.positionalArguments().size() + m_parser.optionNames().size();
}

int CliArguments::argumentCount(Arg arg) const
{
    const auto it = m_options.constFind(arg);
    if (it == m_options.constEnd())
        return 0;
    const QStringList found = m_parser.optionNames();
    int count = 0;
    for (const QString& name : it->names())
        count += found.count(name);
    return count;
}

bool CliArguments::hasArgument(Arg arg, bool unique) const
{
    if (argumentCount(arg) == 0)
        return false;
    return !unique || argumentsCount() == 1;
}

bool CliArguments::hasArgument(Arg arg) const { return hasArgument(arg, false); }

bool CliArguments::argumentsAvailable() const { return argumentsCount() > 0; }

void CliArguments::printHelp() { m_parser.showHelp(0); }

bool CliArguments::endsBeforeWindow(const QStringList& arguments)
{
    QCommandLineParser parser;
    QMap<Arg, QCommandLineOption> options;
    addOptions(parser, options);
    return !parser.parse(arguments) || parser.isSet(*options.constFind(Help));
}

void CliArguments::registerQmlSingleton()
{
    qmlRegisterSingletonType<CliArguments>("CppTypes", 1, 0, "CliArguments", [](QQmlEngine*, QJSEngine*) -> QObject* {
        CliArguments* object = CliArguments::instance();
        if (object)
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        return object;
    });
}
