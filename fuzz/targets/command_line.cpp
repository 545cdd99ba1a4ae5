// The command line: any arguments (split at NUL bytes) are parsed without
// ending the process, and every question about them gets an answer.

#include "FuzzSupport.h"

#include "common/CliArguments.h"

#include <QMetaEnum>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    QStringList arguments{QStringLiteral("zel")};
    for (const QByteArray& argument : Fuzz::bytes(data, size).split('\0'))
        arguments.append(QString::fromUtf8(argument));

    CliArguments cli(arguments, CliArguments::OnParseFailure::Report);
    if (!cli.parsed())
        return 0;
    const QMetaEnum args = QMetaEnum::fromType<CliArguments::Arg>();
    int occurrences = 0;
    for (int i = 0; i < args.keyCount(); ++i) {
        const auto arg = static_cast<CliArguments::Arg>(args.value(i));
        const int count = cli.argumentCount(arg);
        FUZZ_CHECK(count >= 0);
        FUZZ_CHECK(cli.hasArgument(arg) == (count > 0));
        cli.argumentValue(arg);
        occurrences += count;
    }
    FUZZ_CHECK(cli.argumentsCount() >= occurrences);
    FUZZ_CHECK(cli.argumentsAvailable() == (cli.argumentsCount() > 0));
    return 0;
}
