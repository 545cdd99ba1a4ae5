#pragma once

// Where the update server is and whom to trust for it. The host comes from the
// build (empty: no server, the module stays inert); the certificate authorities
// are the system's, plus any extra ones given here.

#include <QList>
#include <QSslCertificate>
#include <QString>

struct UpdateServerSettings
{
    QString host; // "name" or "name:port"
    QList<QSslCertificate> extraCaCertificates;

    // The host the program was built with.
    static UpdateServerSettings buildDefaults();
};
