/*
 * Reads request lines from a descriptor as the event loop reports it readable, and answers them
 * one after another as JSON lines. Bytes pass from readInput through splitInput and endLine into
 * m_queue; pump takes lines from there, handle checks them and dispatch calls the intent's
 * handler. A handler may answer during the call or later; either way complete writes the answer.
 * While m_busy is set no further line is taken, which keeps the answers in order. Nothing moves
 * without a running event loop, since reading, resuming after a late answer and the finished
 * signal all go through it.
 */
#include "ExtensionHost.h"

#include "companions/Intent.h"
#include "companions/SelectLocationIntent.h"
#include "companions/SelectLocationIntentHandling.h"
#include "companions/SelectLocationIntentResponse.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QStringDecoder>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

Q_LOGGING_CATEGORY(lcHost, "cirranel.extension.host")

namespace {

// Lines read ahead while a request is under way; beyond this the input waits.
constexpr qsizetype maxQueuedLines = 256;
// The queue limit is tested between reads, so one chunk can still overshoot it: a chunk of 65536
// bare newlines queues 65536 lines.
constexpr qsizetype readChunk = 64 * 1024;

namespace Code {
// Callers receive these texts as "code" inside "error", so changing one changes the protocol.
const QString parseError = QStringLiteral("parse_error");
const QString invalidRequest = QStringLiteral("invalid_request");
const QString lineTooLong = QStringLiteral("line_too_long");
const QString unknownIntent = QStringLiteral("unknown_intent");
const QString unknownMethod = QStringLiteral("unknown_method");
const QString unsupported = QStringLiteral("unsupported");
const QString invalidParams = QStringLiteral("invalid_params");
} // namespace Code

const QString idKey = QStringLiteral("id");

// The decoder does its work when the result is converted to a QString, so `text` is needed
// although nothing reads it: hasError() asked earlier would report no error. Stateless makes a
// sequence cut off at the end count as an error instead of waiting for more bytes.
bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

// Both coordinates are written in every case, with 0 for an absent one, while an absent name
// leaves its key out.
QJsonObject placemarkJson(const Placemark &placemark)
{
    QJsonObject object;
    object.insert(QStringLiteral("latitude"), placemark.latitude.value_or(0.0));
    object.insert(QStringLiteral("longitude"), placemark.longitude.value_or(0.0));
    if (placemark.name)
        object.insert(QStringLiteral("name"), *placemark.name);
    return object;
}

// A coordinate of a request: a JSON number (not a text) within its range.
std::optional<double> coordinate(const QJsonObject &location, const QString &key, double limit, QString &error)
{
    const QJsonValue value = location.value(key);
    if (value.isUndefined() || value.isNull()) {
        error = QStringLiteral("location.%1 is missing").arg(key);
        return std::nullopt;
    }
    if (!value.isDouble()) {
        error = QStringLiteral("location.%1 must be a number").arg(key);
        return std::nullopt;
    }
    const double number = value.toDouble();
    // The limits themselves are allowed: with a limit of 90, 90 passes and 90.5 does not.
    // Comparisons with NaN are false, so the range test alone would let it through.
    if (!std::isfinite(number) || number < -limit || number > limit) {
        error = QStringLiteral("location.%1 must lie between -%2 and %2").arg(key).arg(limit);
        return std::nullopt;
    }
    return number;
}

// The request's "location": none when absent or null; a placemark only when every part checks.
bool parseLocation(const QJsonValue &value, std::optional<Placemark> &location, QString &error)
{
    location.reset();
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isObject()) {
        error = QStringLiteral("location must be an object");
        return false;
    }
    const QJsonObject object = value.toObject();
    const auto latitude = coordinate(object, QStringLiteral("latitude"), 90, error);
    if (!latitude)
        return false;
    const auto longitude = coordinate(object, QStringLiteral("longitude"), 180, error);
    if (!longitude)
        return false;
    // Built apart from `location`, which stays empty if the name below turns out to be wrong.
    Placemark placemark;
    placemark.latitude = latitude;
    placemark.longitude = longitude;
    const QJsonValue name = object.value(QStringLiteral("name"));
    if (name.isString()) {
        placemark.name = name.toString();
    } else if (!name.isUndefined() && !name.isNull()) {
        error = QStringLiteral("location.name must be a text");
        return false;
    }
    location = std::move(placemark);
    return true;
}

} // namespace

// Touches neither descriptor, so the caller can connect to finished before start begins the
// reading.
ExtensionHost::ExtensionHost(Extension *extension, QList<const QMetaObject *> intents, int inputFd, int outputFd,
                             QObject *parent)
    : QObject(parent)
    , m_extension(extension)
    , m_intents(std::move(intents))
    , m_inputFd(inputFd)
    , m_outputFd(outputFd)
{
}

ExtensionHost::~ExtensionHost() = default;

// To be called once, as a second call would overwrite m_notifier. A closed input counts as an
// empty one and ends with code 0.
void ExtensionHost::start()
{
    if (::fcntl(m_inputFd, F_GETFD) == -1) {
        // No input at all (a closed descriptor): nothing to answer.
        QMetaObject::invokeMethod(this, [this] { endOfInput(false); }, Qt::QueuedConnection);
        return;
    }
    m_notifier = new QSocketNotifier(qintptr(m_inputFd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ExtensionHost::readInput);
    m_notifier->setEnabled(true);
}

// Makes a single read per activation: the notifier vouches for one read only, and a second could
// block the event loop on a blocking descriptor.
void ExtensionHost::readInput()
{
    char buffer[readChunk];
    const ssize_t count = ::read(m_inputFd, buffer, sizeof buffer);
    if (count < 0) {
        // Nothing is lost here, because the notifier stays enabled and fires again.
        if (errno == EINTR || errno == EAGAIN)
            return;
        qCWarning(lcHost) << "reading the requests failed:" << std::strerror(errno);
        endOfInput(true);
        return;
    }
    if (count == 0) {
        endOfInput(false);
        return;
    }
    splitInput(buffer, qsizetype(count));
    pump();
}

// Lines may be cut anywhere by the chunks. From "ab\ncd" the line "ab" is queued and "cd" stays in
// m_partial until a later chunk or the end of input completes it.
void ExtensionHost::splitInput(const char *data, qsizetype size)
{
    qsizetype start = 0;
    while (start < size) {
        const void *newline = std::memchr(data + start, '\n', size_t(size - start));
        const qsizetype end = newline ? static_cast<const char *>(newline) - data : size;
        if (!m_discarding) {
            m_partial.append(data + start, end - start);
            // One byte of room for a "\r" line end.
            if (m_partial.size() > maxLineBytes + 1) {
                // Dropping the text keeps an endless line from filling memory. The flag skips the
                // rest up to the newline, where endLine queues the line as too long, so it still
                // gets its one answer.
                m_partial.clear();
                m_discarding = true;
            }
        }
        if (!newline)
            return;
        endLine();
        start = end + 1;
    }
}

void ExtensionHost::endLine()
{
    Line line;
    if (m_discarding) {
        line.tooLong = true;
    } else {
        line.bytes = std::exchange(m_partial, {});
        // The limit is tested after the "\r" is gone: 65537 bytes ending in "\r" shrink to 65536
        // and pass, while 65537 without it are too long.
        if (line.bytes.endsWith('\r'))
            line.bytes.chop(1);
        line.tooLong = line.bytes.size() > maxLineBytes;
        if (line.tooLong)
            line.bytes.clear();
    }
    m_discarding = false;
    m_queue.append(std::move(line));
}

// Sets both flags before calling pump, which reads them to decide whether to finish and with which
// code. Requests already queued are still answered first.
void ExtensionHost::endOfInput(bool failed)
{
    if (!m_partial.isEmpty() || m_discarding)
        endLine(); // a last line without its line end is still a request
    m_endOfInput = true;
    m_readFailed = failed;
    if (m_notifier) {
        m_notifier->setEnabled(false);
        // This can run inside the notifier's own activated signal, so the notifier must not be
        // deleted on the spot. Clearing the pointer keeps pump from enabling it again.
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    pump();
}

// A request answered during its call has cleared m_busy by the time handle returns, so the loop
// goes on without recursion. One answered later leaves m_busy set and ends the loop; complete then
// schedules pump again.
void ExtensionHost::pump()
{
    while (!m_busy && !m_finished && !m_queue.isEmpty())
        handle(m_queue.takeFirst());
    // finish has switched the notifier off, and going on would switch it back on.
    if (m_finished)
        return;
    // With the notifier off, further input waits in the descriptor. Each later pump tests again,
    // so reading resumes once the queue is below the limit.
    if (m_notifier)
        m_notifier->setEnabled(m_queue.size() < maxQueuedLines);
    if (m_endOfInput && !m_busy && m_queue.isEmpty())
        finish(m_readFailed ? 1 : 0);
}

// The id is known only once the line has parsed as an object, so the errors before that carry a
// null id. Empty lines are answered too, which lets a caller match answers to lines by counting.
void ExtensionHost::handle(const Line &line)
{
    if (line.tooLong) {
        answerError(QJsonValue::Null, Code::lineTooLong,
                    QStringLiteral("a request line may hold at most %1 bytes").arg(maxLineBytes));
        return;
    }
    if (line.bytes.trimmed().isEmpty()) {
        answerError(QJsonValue::Null, Code::parseError, QStringLiteral("the line is empty"));
        return;
    }
    if (!isValidUtf8(line.bytes)) {
        answerError(QJsonValue::Null, Code::parseError, QStringLiteral("the line is not valid UTF-8"));
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(line.bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        answerError(QJsonValue::Null, Code::parseError,
                    QStringLiteral("the line is not JSON: %1 at offset %2")
                        .arg(parseError.errorString())
                        .arg(parseError.offset));
        return;
    }
    if (!document.isObject()) {
        answerError(QJsonValue::Null, Code::invalidRequest, QStringLiteral("a request must be a JSON object"));
        return;
    }
    const QJsonObject request = document.object();
    QJsonValue id = request.value(idKey);
    if (id.isUndefined())
        id = QJsonValue::Null;
    // An id of another type, such as true or an array, is not echoed; its error carries null.
    if (!id.isNull() && !id.isDouble() && !id.isString()) {
        answerError(QJsonValue::Null, Code::invalidRequest, QStringLiteral("id must be a number, a text or null"));
        return;
    }
    dispatch(id, request);
}

// The checks run in a fixed order, so a request with both an unknown intent and an unknown method
// is told about the intent. Each request gets a new intent object, shared with m_currentIntent so
// that it lives until a late answer arrives.
void ExtensionHost::dispatch(const QJsonValue &id, const QJsonObject &request)
{
    const QJsonValue intentName = request.value(QStringLiteral("intent"));
    if (!intentName.isString()) {
        answerError(id, Code::invalidRequest, QStringLiteral("intent is missing or not a text"));
        return;
    }
    const QJsonValue methodValue = request.value(QStringLiteral("method"));
    if (!methodValue.isString()) {
        answerError(id, Code::invalidRequest, QStringLiteral("method is missing or not a text"));
        return;
    }
    const QMetaObject *intentClass = nullptr;
    for (const QMetaObject *candidate : std::as_const(m_intents)) {
        if (intentName.toString() == QLatin1String(candidate->className()))
            intentClass = candidate;
    }
    if (!intentClass) {
        answerError(id, Code::unknownIntent, QStringLiteral("no intent is named %1").arg(intentName.toString()));
        return;
    }
    // newInstance gives null for a class without an invokable constructor. Null passes through the
    // casts below, so a failed creation, a destroyed extension and a missing or unsuitable handler
    // all end in the one "unsupported" answer.
    std::shared_ptr<Intent> intent(qobject_cast<Intent *>(intentClass->newInstance()));
    QObject *handlerObject = intent && m_extension ? m_extension->handlerForIntent(intent.get()) : nullptr;
    auto *handler = dynamic_cast<SelectLocationIntentHandling *>(handlerObject);
    auto *selectLocation = qobject_cast<SelectLocationIntent *>(intent.get());
    if (!handler || !selectLocation) {
        answerError(id, Code::unsupported, QStringLiteral("nothing handles %1").arg(intentName.toString()));
        return;
    }

    const QString method = methodValue.toString();
    using Op = SelectLocationIntentHandling::OptionalOperation;
    // Only these three are put to implements() before the call; resolveLocation and
    // provideLocationOptions are called without asking.
    static const QHash<QString, Op> optionalMethods{
        {QStringLiteral("confirm"), Op::confirm},
        {QStringLiteral("handle"), Op::handle},
        {QStringLiteral("defaultLocation"), Op::defaultLocation},
    };

    // Ties an answer to its request: if request 4 answers again while 5 is under way, complete
    // sees 4 against m_serial 5 and drops it.
    const quint64 serial = ++m_serial;
    // A handler may keep the callback longer than the host lives; the callback then does nothing.
    QPointer<ExtensionHost> self(this);
    auto deliver = [self, serial](const QJsonObject &answer) {
        if (self)
            self->complete(serial, answer);
    };
    QJsonObject base;
    base.insert(idKey, id);

    if (method == QLatin1String("resolveLocation")) {
        std::optional<Placemark> location;
        QString error;
        if (!parseLocation(request.value(QStringLiteral("location")), location, error)) {
            answerError(id, Code::invalidParams, error);
            return;
        }
        selectLocation->setLocation(std::move(location));
        // All three members must be set before the call, because the handler may answer inside it.
        // With m_busy still false complete would drop that answer, and setting it afterwards would
        // block the queue for good.
        m_busy = true;
        m_currentIntent = intent;
        m_dispatching = true;
        handler->resolveLocationForSelectLocation(
            selectLocation, [deliver, base](const PlacemarkResolutionResult &result) {
                QJsonObject answer = base;
                // Any other kind, and a success without a placemark, is answered as needsValue.
                if (result.kind() == PlacemarkResolutionResult::Kind::success && result.resolvedPlacemark()) {
                    answer.insert(QStringLiteral("resolution"), QStringLiteral("success"));
                    answer.insert(QStringLiteral("location"), placemarkJson(*result.resolvedPlacemark()));
                } else {
                    answer.insert(QStringLiteral("resolution"), QStringLiteral("needsValue"));
                }
                deliver(answer);
            });
        m_dispatching = false;
        return;
    }

    if (method == QLatin1String("provideLocationOptions")) {
        const QJsonValue term = request.value(QStringLiteral("searchTerm"));
        std::optional<QString> searchTerm;
        if (term.isString()) {
            searchTerm = term.toString();
        } else if (!term.isUndefined() && !term.isNull()) {
            answerError(id, Code::invalidParams, QStringLiteral("searchTerm must be a text or null"));
            return;
        }
        m_busy = true;
        m_currentIntent = intent;
        m_dispatching = true;
        handler->provideLocationOptionsCollectionForSelectLocation(
            selectLocation, std::move(searchTerm),
            [deliver, base](const PlacemarkCollection &collection, std::exception_ptr) {
                // No error is ever passed on: a failed search offers no places.
                QJsonArray locations;
                for (const Placemark &placemark : collection.items)
                    locations.append(placemarkJson(placemark));
                QJsonObject answer = base;
                answer.insert(QStringLiteral("locations"), locations);
                deliver(answer);
            });
        m_dispatching = false;
        return;
    }

    const auto optional = optionalMethods.constFind(method);
    if (optional != optionalMethods.cend()) {
        if (!handler->implements(*optional)) {
            answerError(id, Code::unsupported, QStringLiteral("%1 is not supported").arg(method));
            return;
        }
        // The location comes back as a return value, so the request is answered here without
        // m_busy or a callback, and pump's loop goes straight on.
        if (*optional == Op::defaultLocation) {
            QJsonObject answer = base;
            if (auto location = handler->defaultLocationForSelectLocation(selectLocation))
                answer.insert(QStringLiteral("location"), placemarkJson(*location));
            else
                answer.insert(QStringLiteral("location"), QJsonValue::Null);
            // The local variable hides the method of the same name, hence `this->`.
            this->answer(answer);
            return;
        }
        m_busy = true;
        m_currentIntent = intent;
        m_dispatching = true;
        auto respond = [deliver, base](std::shared_ptr<SelectLocationIntentResponse> response) {
            QJsonObject answer = base;
            // A handler that passes no response is reported as code 0.
            answer.insert(QStringLiteral("code"), response ? int(response->code()) : 0);
            deliver(answer);
        };
        if (*optional == Op::confirm)
            handler->confirmSelectLocation(selectLocation, respond);
        else
            handler->handleSelectLocation(selectLocation, respond);
        m_dispatching = false;
        return;
    }

    answerError(id, Code::unknownMethod, QStringLiteral("%1 has no method %2").arg(intentName.toString(), method));
}

// Runs either inside the handler's call, with pump's loop still on the stack, or later from the
// event loop; m_dispatching tells the two apart.
void ExtensionHost::complete(quint64 serial, const QJsonObject &object)
{
    // A handler that answers twice, or late, is not let through a second time.
    if (!m_busy || serial != m_serial || m_finished)
        return;
    m_busy = false;
    // Within the handler's call the intent survives this, since dispatch holds a pointer of its
    // own.
    m_currentIntent.reset();
    answer(object);
    // Queued so that the next request does not start inside the callback of the handler that has
    // just answered.
    if (!m_dispatching)
        QMetaObject::invokeMethod(this, &ExtensionHost::pump, Qt::QueuedConnection);
}

// Gives lines such as {"error":{"code":"parse_error","message":"the line is empty"},"id":null}.
void ExtensionHost::answerError(const QJsonValue &id, const QString &code, const QString &message)
{
    QJsonObject error;
    error.insert(QStringLiteral("code"), code);
    error.insert(QStringLiteral("message"), message);
    QJsonObject object;
    object.insert(idKey, id);
    object.insert(QStringLiteral("error"), error);
    answer(object);
}

// Compact JSON escapes newlines inside texts, so the one appended here is the only one in the
// line.
void ExtensionHost::answer(const QJsonObject &object)
{
    if (m_finished)
        return;
    QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    line.append('\n');
    qsizetype written = 0;
    // write may take only part of the line: if 60 of 100 bytes go out, the next round sends 40
    // from offset 60. The output must be a blocking descriptor, as EAGAIN counts as a failure
    // below.
    while (written < line.size()) {
        const ssize_t count = ::write(m_outputFd, line.constData() + written, size_t(line.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            qCWarning(lcHost) << "writing an answer failed:" << std::strerror(errno);
            finish(1);
            return;
        }
        written += count;
    }
}

// The first exit code stands and later calls change nothing. The signal is queued so that its
// receivers do not run in the middle of pump or of a handler's callback.
void ExtensionHost::finish(int exitCode)
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_notifier)
        m_notifier->setEnabled(false);
    QMetaObject::invokeMethod(
        this, [this, exitCode] { Q_EMIT finished(exitCode); }, Qt::QueuedConnection);
}
