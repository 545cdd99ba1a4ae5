#pragma once

// The command line, parsed once at start-up. The one place that knows the
// option names: every question names an option by its Arg value.

#include "kits/singleton/Singleton.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QMap>
#include <QObject>
#include <QStringList>

class CliArguments : public QObject, public SingletonGlobal<CliArguments>
{
    Q_OBJECT
public:
    enum Arg {
        Help = 0,
        LogsVerbose = 1,
        LogsFile = 2,
        Minimized = 3,
        AllowForceFwUpdate = 4,
        TestingServer = 5,
    };
    Q_ENUM(Arg)

    static constexpr int kParseFailureExitCode = 1;

    // What a command line that cannot be parsed does: end the process (the
    // program), or only leave parsed() false (the parser harness).
    enum class OnParseFailure { ExitWithHelp, Report };

    // arguments as QCoreApplication::arguments() gives them, the program first.
    // A command line that cannot be parsed ends the process with
    // kParseFailureExitCode after an error line and the help.
    explicit CliArguments(const QStringList& arguments, QObject* parent = nullptr)
        : CliArguments(arguments, OnParseFailure::ExitWithHelp, parent)
    {
    }
    CliArguments(const QStringList& arguments, OnParseFailure onFailure, QObject* parent = nullptr);

    bool parsed() const { return m_parsed; }
    ~CliArguments() override;

    // The value of the option; empty when it is absent.
    Q_INVOKABLE QString argumentValue(CliArguments::Arg arg) const;
    // Positional arguments plus option occurrences ("-vv" counts two).
    Q_INVOKABLE int argumentsCount() const;
    // How often the option occurs, under any of its names.
    Q_INVOKABLE int argumentCount(CliArguments::Arg arg) const;
    // With unique, the option must also be the whole command line, once.
    Q_INVOKABLE bool hasArgument(CliArguments::Arg arg, bool unique) const;
    Q_INVOKABLE bool hasArgument(CliArguments::Arg arg) const;
    Q_INVOKABLE bool argumentsAvailable() const;
    // Prints the help and ends the process with code 0.
    Q_INVOKABLE void printHelp();

    // Whether the command line ends the process before any window is needed:
    // it asks for the help, or it cannot be parsed.
    static bool endsBeforeWindow(const QStringList& arguments);

    // The singleton "CliArguments" of "CppTypes" 1.0: the existing object,
    // never owned by an engine.
    static void registerQmlSingleton();

private:
    QCommandLineParser m_parser;
    QMap<Arg, QCommandLineOption> m_options;
    bool m_parsed = false;
};

Q_DECLARE_METATYPE(CliArguments::Arg)
