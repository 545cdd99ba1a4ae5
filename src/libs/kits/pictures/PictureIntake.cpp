#include "kits/pictures/PictureIntake.h"

#include "kits/log/Log.h"
#include "kits/pictures/PictureFormat.h"
#include "kits/pictures/PictureReader.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <deque>
#include <list>
#include <optional>

LOG_MODULE("PictureIntake");

namespace PictureIntake {

namespace {

// Decoded picture bytes kept: a few boot animations at display size, or many
// small pictures.
constexpr qint64 kKeptPixels = 8 * 1024 * 1024;
constexpr int kKeptRefusals = 256;

struct HeldFile
{
    QString path;
    Scope scope = Scope::Picture;
    Outcome outcome;
};

struct Kept
{
    QByteArray key;
    Outcome outcome;
    qint64 pixels = 0;
};

struct State
{
    QMutex lock;
    // One file is decoded at a time; a second request for it waits and takes the result.
    QMutex fileDecoding;
    HeldFile held;
    QSet<QByteArray> own;
    std::list<Kept> kept; // most recently used first
    qint64 keptPixels = 0;
    int keptRefusals = 0;
    IsolatedDecoder::Options options;
    // The imports' lane: its work waiting, and whether a picture thread takes it on.
    std::deque<std::function<void()>> imported;
    bool importing = false;
};

State& state()
{
    static State instance;
    return instance;
}

// Made after the state, so that it ends first: its threads use the state until then.
struct Pool
{
    Pool()
    {
        state();
        threads.setMaxThreadCount(IsolatedDecoder::kMaxProcesses);
    }
    // A decoding still running ends within a second rather than at its deadline.
    ~Pool()
    {
        IsolatedDecoder::stopAll();
        threads.waitForDone();
    }
    QThreadPool threads;
};

QByteArray digestOf(const QByteArray& encoded)
{
    return QCryptographicHash::hash(encoded, QCryptographicHash::Sha256);
}

bool covers(Scope held, Scope wanted)
{
    return held == Scope::Animation || wanted == Scope::Picture;
}

qint64 pixelsOf(const Outcome& outcome)
{
    qint64 pixels = 0;
    if (outcome.picture) {
        for (const DecodedFrame& frame : outcome.picture->frames)
            pixels += qint64(frame.image.width()) * frame.image.height();
    }
    return pixels;
}

// A picture this program encoded: read here, with the same reader and limits.
Outcome decodeOwn(const QByteArray& encoded, Scope scope)
{
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    if (const QString problem = PictureLimits::problem(buffer, Scope::Picture); !problem.isEmpty())
        return {nullptr, problem};
    auto picture = std::make_shared<DecodedPicture>();
    picture->format = PictureFormat::ofContent(encoded.left(PictureFormat::kSignatureSize));
    const QString problem = PictureReader::readFrames(buffer, scope, [&picture](int index, int, DecodedFrame frame) {
        if (index == 0)
            picture->size = frame.image.size();
        picture->frames.append(std::move(frame));
    });
    if (!problem.isEmpty())
        return {nullptr, problem};
    return {picture, {}};
}

std::optional<Outcome> keptOutcome(const QByteArray& key)
{
    State& s = state();
    QMutexLocker locker(&s.lock);
    for (auto it = s.kept.begin(); it != s.kept.end(); ++it) {
        if (it->key == key) {
            s.kept.splice(s.kept.begin(), s.kept, it);
            return s.kept.front().outcome;
        }
    }
    return std::nullopt;
}

void keep(const QByteArray& key, const Outcome& outcome)
{
    State& s = state();
    QMutexLocker locker(&s.lock);
    const qint64 pixels = pixelsOf(outcome);
    if (pixels > kKeptPixels)
        return;
    s.kept.push_front({key, outcome, pixels});
    s.keptPixels += pixels;
    s.keptRefusals += outcome.picture ? 0 : 1;
    while (!s.kept.empty() && (s.keptPixels > kKeptPixels || s.keptRefusals > kKeptRefusals)) {
        s.keptPixels -= s.kept.back().pixels;
        s.keptRefusals -= s.kept.back().outcome.picture ? 0 : 1;
        s.kept.pop_back();
    }
}

} // namespace

QThreadPool* pool()
{
    static Pool instance;
    return &instance.threads;
}

Outcome file(const QString& path, Scope scope, bool fresh)
{
    State& s = state();
    QMutexLocker decoding(&s.fileDecoding);
    {
        QMutexLocker locker(&s.lock);
        if (!fresh && s.held.path == path && covers(s.held.scope, scope))
            return s.held.outcome;
    }
    Outcome outcome;
    QFile input(path);
    if (path.isEmpty() || !input.open(QIODevice::ReadOnly)) {
        outcome.problem = QStringLiteral("Cannot open %1: %2").arg(path, input.errorString());
    } else {
        // A file the user picks counts whole, whatever part of it is read.
        outcome = IsolatedDecoder::decode(input, scope, Scope::Animation, decoderOptions());
    }
    if (!outcome.picture) {
        LOG_WARNING << "Picture " << path << " refused: " << Log::raw(outcome.problem);
    }
    QMutexLocker locker(&s.lock);
    s.held = {path, scope, outcome};
    return outcome;
}

QFuture<Outcome> fileAsync(const QString& path, Scope scope, bool fresh)
{
    return QtConcurrent::run(pool(), [path, scope, fresh] { return file(path, scope, fresh); });
}

DecodedPicturePtr heldFile(const QString& path)
{
    State& s = state();
    QMutexLocker locker(&s.lock);
    return s.held.path == path ? s.held.outcome.picture : nullptr;
}

void release(const QString& path)
{
    State& s = state();
    QMutexLocker locker(&s.lock);
    if (s.held.path == path)
        s.held = {};
}

namespace {

// Picture bytes decoded with these options; a refusal is kept only when
// keepRefusal says so (not one that a shortened deadline may have caused).
Outcome bytesWith(const QByteArray& encoded, Scope scope, Scope limits, const IsolatedDecoder::Options& options,
                  bool keepRefusal)
{
    if (isOwn(encoded))
        return decodeOwn(encoded, scope);
    const QByteArray digest = digestOf(encoded) + (limits == Scope::Animation ? 'W' : 'F');
    if (scope == Scope::Picture) {
        if (std::optional<Outcome> kept = keptOutcome(digest + 'A'); kept && kept->picture)
            return *kept;
    }
    const QByteArray key = digest + (scope == Scope::Animation ? 'A' : 'P');
    if (std::optional<Outcome> kept = keptOutcome(key))
        return *kept;
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    const Outcome outcome = IsolatedDecoder::decode(buffer, scope, limits, options);
    if (!outcome.picture) {
        LOG_WARNING << "Picture data of " << encoded.size() << " bytes refused: " << Log::raw(outcome.problem);
    }
    if (outcome.picture || keepRefusal)
        keep(key, outcome);
    return outcome;
}

} // namespace

Outcome bytes(const QByteArray& encoded, Scope scope, Scope limits)
{
    return bytesWith(encoded, scope, limits, decoderOptions(), true);
}

QFuture<Outcome> bytesAsync(const QByteArray& encoded, Scope scope)
{
    return QtConcurrent::run(pool(), [encoded, scope] { return bytes(encoded, scope); });
}

Import::Import(std::chrono::milliseconds decodingTime) : m_left(decodingTime), m_time(decodingTime) {}

Outcome Import::bytes(const QByteArray& encoded, Scope scope)
{
    std::chrono::milliseconds left{0};
    {
        QMutexLocker locker(&m_lock);
        if (m_left.count() <= 0) {
            if (!m_spentTold) {
                m_spentTold = true;
                LOG_WARNING << "The pictures of an import have had their " << m_time.count()
                            << " ms of decoding: its later pictures are dropped";
            }
            return {nullptr, QStringLiteral("The pictures of the import have had their %1 ms of decoding")
                                 .arg(m_time.count())};
        }
        left = m_left;
    }
    // Each picture gets what is left of the import's time, at most the deadline.
    IsolatedDecoder::Options options = decoderOptions();
    const bool shortened = left < options.deadline;
    options.deadline = std::min(options.deadline, left);
    QElapsedTimer decoding;
    decoding.start();
    Outcome outcome = bytesWith(encoded, scope, Scope::Animation, options, !shortened);
    QMutexLocker locker(&m_lock);
    m_left -= std::chrono::milliseconds(decoding.elapsed());
    return outcome;
}

void queueImported(std::function<void()> work)
{
    State& s = state();
    {
        QMutexLocker locker(&s.lock);
        s.imported.push_back(std::move(work));
        if (s.importing)
            return;
        s.importing = true;
    }
    pool()->start([&s] {
        for (;;) {
            std::function<void()> next;
            {
                QMutexLocker locker(&s.lock);
                if (s.imported.empty()) {
                    s.importing = false;
                    return;
                }
                next = std::move(s.imported.front());
                s.imported.pop_front();
            }
            next();
        }
    });
}

void rememberOwn(const QByteArray& encoded)
{
    if (encoded.isEmpty())
        return;
    const QByteArray digest = digestOf(encoded);
    State& s = state();
    QMutexLocker locker(&s.lock);
    s.own.insert(digest);
}

bool isOwn(const QByteArray& encoded)
{
    const QByteArray digest = digestOf(encoded);
    State& s = state();
    QMutexLocker locker(&s.lock);
    return s.own.contains(digest);
}

void expectPicture()
{
    // Off the caller's thread: a decoding under way holds the starter.
    pool()->start([] { IsolatedDecoder::prepare(); });
}

void setDecoderOptions(const IsolatedDecoder::Options& options)
{
    State& s = state();
    QMutexLocker locker(&s.lock);
    s.options = options;
}

IsolatedDecoder::Options decoderOptions()
{
    State& s = state();
    QMutexLocker locker(&s.lock);
    return s.options;
}

} // namespace PictureIntake
