// The update server's index: any body is refused as a whole with a reason, or
// read into entries whose every text that goes into a request's address is a
// plain name, so no index can steer a download outside the update folders.

#include "FuzzSupport.h"

#include "UpdateModule/AddressText.h"
#include "UpdateModule/UpdateIndex.h"

#include <QJsonArray>
#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    const QByteArray body = Fuzz::bytes(data, size);
    QString error;
    const std::optional<UpdateIndex> index = UpdateIndex::read(body, &error);
    if (!index) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(error.isEmpty());
    FUZZ_CHECK(body.size() <= UpdateIndex::kMaxSize);
    FUZZ_CHECK(index->entries.size() == QJsonDocument::fromJson(body).array().size());

    for (const UpdateIndex::Entry& entry : index->entries) {
        for (const SwRelease& release : entry.releases) {
            FUZZ_CHECK(AddressText::isSafe(release.os));
            FUZZ_CHECK(AddressText::isSafe(release.architecture));
            // The installer's folder is the dotted version with "_" for ".".
            const QString version = release.version.toString();
            FUZZ_CHECK(version.isEmpty() || AddressText::isSafe(version));
        }
        for (const FwRelease& release : entry.devices) {
            FUZZ_CHECK(AddressText::isSafe(release.device));
            FUZZ_CHECK(AddressText::isSafe(release.bootloaderType));
            for (const FwFileInfo& file : release.files) {
                FUZZ_CHECK(AddressText::isSafe(file.name));
                FUZZ_CHECK(file.data.isEmpty());
            }
        }
    }
    return 0;
}
