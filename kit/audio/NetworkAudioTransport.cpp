#include "audio/NetworkAudioTransport.h"

#include "audio/AudioTransportError.h"
#include "audio/ContentRange.h"
#include "data/download/HTTPURL.h"
#include "data/download/ReplyWatch.h"
#include "data/download/URLLoadingError.h"
#include "data/storage/FileSystemError.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QScopeGuard>
#include <exception>
#include <memory>

namespace tarvilo {

namespace {

/// The validator that lets a later transfer continue this answer: a strong entity tag, else the
/// Last-Modified date; a weak entity tag never identifies bytes.
QByteArray validatorOf(const QNetworkReply& reply) {
    const QByteArray etag = reply.rawHeader("ETag");
    if (!etag.isEmpty() && !etag.startsWith("W/")) {
        return etag;
    }
    return reply.rawHeader("Last-Modified");
}

/// The state of one attempt: the response, the file being written and the first failure. Everything
/// here is touched only on the thread that runs the attempt.
class DataJob {
public:
    DataJob(QString destination, qint64 resumeOffset, qint64 maxBytes, const DownloadProgress& progress)
        : destination_(std::move(destination)), resumeOffset_(resumeOffset), maxBytes_(maxBytes),
          progress_(progress) {}

    bool hasFailed() const { return failure_ != nullptr; }
    /// The full length of the resource, once an accepted answer announced it.
    std::optional<qint64> expectedTotal() const { return responseHandled_ ? expectedTotal_ : std::nullopt; }

    /// Accepts or refuses the answer once its status is final (a redirect is not the answer).
    void receiveResponse(const QNetworkReply& reply) {
        if (responseHandled_ || failure_) {
            return;
        }
        const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            if (reply.isFinished() && reply.error() == QNetworkReply::NoError) {
                fail(URLLoadingError(URLLoadingError::Code::badServerResponse,
                                     QStringLiteral("The answer carries no HTTP status.")));
            }
            return;
        }
        const int code = status.toInt();
        // A redirect leads to the next hop; one that failed ends with the network's own error.
        if (ReplyWatch::isRedirect(reply) ||
            (code >= 300 && code < 400 && reply.error() != QNetworkReply::NoError)) {
            return;
        }
        responseHandled_ = true;
        try {
            if (code == 206) {
                continueFile(reply);
            } else if (code >= 200 && code < 300) {
                startFile(reply);
            } else {
                throw AudioTransportError::httpStatus(code);
            }
        } catch (...) {
            failure_ = std::current_exception();
        }
    }

    /// Headers after the accepted ones mean that the request was sent again after a broken connection
    /// and a second answer would follow the first one's bytes into the file.
    void receiveRestart() {
        if (responseHandled_) {
            fail(URLLoadingError(URLLoadingError::Code::networkFailure,
                                 QStringLiteral("The connection broke and the answer started again.")));
        }
    }

    void receiveBody(QNetworkReply& reply) {
        if (!reply.isOpen()) {
            return;
        }
        const QByteArray chunk = reply.readAll();
        if (!file_.isOpen() || failure_ || chunk.isEmpty()) {
            return;
        }
        // A server that sends more than the length it announced, or more than the file may hold, would
        // otherwise fill the disk.
        if (expectedTotal_ && written_ + chunk.size() > *expectedTotal_) {
            refuse(URLLoadingError(
                URLLoadingError::Code::badServerResponse,
                QStringLiteral("The server sent more bytes than the %1 it announced.").arg(*expectedTotal_)));
            return;
        }
        if (written_ + chunk.size() > maxBytes_) {
            refuse(tooLarge());
            return;
        }
        if (file_.write(chunk) != chunk.size()) {
            fail(FileSystemError(destination_, file_.errorString()));
            return;
        }
        written_ += chunk.size();
        if (progress_) {
            progress_(written_, expectedTotal_);
        }
    }

    /// Ends the attempt after the reply finished: the stored failure first, then the reason the watch
    /// aborted it, then the network's own error, else what is on disk.
    DownloadedFile finish(QNetworkReply& reply, const std::optional<URLLoadingError>& abortReason) {
        if (!abortReason) {
            receiveResponse(reply);
            receiveBody(reply);
        }
        file_.close();
        if (refused_) {
            discardPartialDownload(destination_);
        }
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        if (abortReason) {
            throw *abortReason;
        }
        if (reply.error() != QNetworkReply::NoError) {
            throw ReplyWatch::errorOf(reply);
        }
        if (!responseHandled_) {
            throw URLLoadingError(URLLoadingError::Code::badServerResponse,
                                  QStringLiteral("The answer carries no HTTP status."));
        }
        // A connection that closes early can end the reply without an error; the bytes so far stay for
        // the next attempt to continue.
        if (expectedTotal_ && written_ != *expectedTotal_) {
            throw URLLoadingError(URLLoadingError::Code::networkFailure,
                                  QStringLiteral("The connection closed after %1 of %2 bytes.")
                                      .arg(written_)
                                      .arg(*expectedTotal_));
        }
        const QFileInfo info(destination_);
        return DownloadedFile{destination_, info.exists() ? info.size() : 0, expectedTotal_};
    }

    template <class Error> void fail(const Error& error) {
        if (!failure_) {
            failure_ = std::make_exception_ptr(error);
        }
    }

private:
    URLLoadingError tooLarge() const {
        return URLLoadingError(
            URLLoadingError::Code::badServerResponse,
            QStringLiteral("The file would be larger than its limit of %1 bytes.").arg(maxBytes_));
    }

    /// Fails with `error` and removes the file when the transfer ends: its bytes cannot be trusted.
    template <class Error> void refuse(const Error& error) {
        refused_ = true;
        fail(error);
    }

    /// A 206 answer appends to the file, and only when it starts exactly where the file ends.
    void continueFile(const QNetworkReply& reply) {
        const std::optional<ContentRange> range = ContentRange::parse(reply.rawHeader("Content-Range"));
        if (!range || range->firstByte != resumeOffset_ || resumeOffset_ <= 0 ||
            QFileInfo(destination_).size() != resumeOffset_) {
            throw AudioTransportError::rangeMismatch();
        }
        expectedTotal_ = range->total;
        if (expectedTotal_ && *expectedTotal_ > maxBytes_) {
            refused_ = true;
            throw tooLarge();
        }
        file_.setFileName(destination_);
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            throw FileSystemError(destination_, file_.errorString());
        }
        written_ = range->firstByte;
    }

    /// Any other 2xx answer replaces the partial download from its first byte.
    void startFile(const QNetworkReply& reply) {
        discardPartialDownload(destination_);
        file_.setFileName(destination_);
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            throw FileSystemError(destination_, file_.errorString());
        }
        written_ = 0;
        const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
        expectedTotal_ =
            length.isValid() && length.toLongLong() >= 0 ? std::optional(length.toLongLong()) : std::nullopt;
        if (expectedTotal_ && *expectedTotal_ > maxBytes_) {
            refused_ = true;
            throw tooLarge();
        }
        const QByteArray validator = validatorOf(reply);
        if (validator.isEmpty()) {
            return;
        }
        const QString recordPath = PartialDownload::resumeRecordPath(destination_);
        QSaveFile record(recordPath);
        if (!record.open(QIODevice::WriteOnly) || record.write(validator) != validator.size() ||
            !record.commit()) {
            throw FileSystemError(recordPath, record.errorString());
        }
    }

    QString destination_;
    qint64 resumeOffset_;
    qint64 maxBytes_;
    const DownloadProgress& progress_;
    QFile file_;
    qint64 written_ = 0;
    std::optional<qint64> expectedTotal_;
    bool responseHandled_ = false;
    bool refused_ = false;
    std::exception_ptr failure_;
};

} // namespace

DownloadedFile NetworkAudioTransport::download(const QUrl& source, const QString& destination,
                                               const DownloadProgress& progress, std::stop_token stop,
                                               std::optional<qint64> maxBytes) const {
    if (!HTTPURL::isFetchable(source)) {
        throw URLLoadingError(URLLoadingError::Code::unsupportedURL,
                              QStringLiteral("Only http and https addresses are fetched: %1")
                                  .arg(source.toDisplayString(QUrl::RemoveUserInfo)));
    }
    try {
        return attempt(source, destination, PartialDownload::resumePoint(destination), progress, stop,
                       maxBytes.value_or(configuration_.maxFileBytes));
    } catch (const AudioTransportError& error) {
        if (error.kind != AudioTransportError::Kind::rangeMismatch && !error.isHttpStatus(416)) {
            throw;
        }
    }
    discardPartialDownload(destination);
    return attempt(source, destination, std::nullopt, progress, stop,
                   maxBytes.value_or(configuration_.maxFileBytes));
}

DownloadedFile NetworkAudioTransport::attempt(const QUrl& source, const QString& destination,
                                              const std::optional<PartialDownload::ResumePoint>& resume,
                                              const DownloadProgress& progress, const std::stop_token& stop,
                                              qint64 maxBytes) const {
    if (stop.stop_requested()) {
        throw URLLoadingError::cancelled();
    }
    if (!resume) {
        discardPartialDownload(destination);
    }

    QNetworkRequest request(source);
    request.setRawHeader("Accept-Encoding", "identity");
    ReplyWatch::prepare(request);
    if (resume) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(resume->offset) + '-');
        request.setRawHeader("If-Range", resume->validator.toUtf8());
    }

    QNetworkAccessManager manager;
    DataJob job(destination, resume ? resume->offset : 0, maxBytes, progress);
    const qint64 offset = resume ? resume->offset : 0;
    // Until the answer says how long the file is, the deadline allows for the largest file the transfer may
    // write.
    ReplyWatch watch(source,
                     {.inactivity = configuration_.inactivityTimeout,
                      .deadline = deadline(maxBytes - offset),
                      .maximumRedirects = configuration_.maximumRedirects},
                     stop);
    bool deadlineSized = false;
    const auto sizeDeadline = [&] {
        if (const std::optional<qint64> total = job.expectedTotal(); total && !deadlineSized) {
            deadlineSized = true;
            watch.setDeadline(deadline(std::clamp<qint64>(*total - offset, 0, maxBytes)));
        }
    };
    for (QUrl hop = source;;) {
        request.setUrl(hop);
        const std::unique_ptr<QNetworkReply> reply(manager.get(request));
        QNetworkReply* const r = reply.get();
        watch.watch(*r);
        // The handlers below use this hop's state: none of them may run once it is over.
        const auto detach = qScopeGuard([r] { QObject::disconnect(r, nullptr, nullptr, nullptr); });

        // A refused answer is aborted once Qt has finished handling the current signal. Answers from 400 on
        // are left to end by themselves: Qt ends them with an error of its own, which must not race an abort.
        const auto abortLater = [r] {
            QMetaObject::invokeMethod(
                r,
                [r] {
                    if (r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() < 400) {
                        r->abort();
                    }
                },
                Qt::QueuedConnection);
        };
        const auto receive = [&](bool headers) {
            if (watch.abortReason()) {
                return;
            }
            watch.touch();
            if (headers) {
                job.receiveRestart();
            }
            job.receiveResponse(*r);
            sizeDeadline();
            if (!headers) {
                job.receiveBody(*r);
            }
            if (job.hasFailed()) {
                abortLater();
            }
        };
        QObject::connect(r, &QNetworkReply::metaDataChanged, r, [&] { receive(true); });
        QObject::connect(r, &QNetworkReply::readyRead, r, [&] { receive(false); });
        QEventLoop loop;
        QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!r->isFinished()) {
            loop.exec();
        }
        if (watch.abortReason() || job.hasFailed() || r->error() != QNetworkReply::NoError ||
            !ReplyWatch::isRedirect(*r)) {
            return job.finish(*r, watch.abortReason());
        }
        hop = *watch.nextHop(*r);
    }
}

std::chrono::milliseconds NetworkAudioTransport::deadline(qint64 bytes) const {
    const qint64 rate = std::max<qint64>(configuration_.minimumBytesPerSecond, 1);
    const qint64 remaining = std::max<qint64>(bytes, 0);
    // Whole seconds first, so that no byte count overflows.
    return configuration_.deadlineBase +
           std::chrono::milliseconds(remaining / rate * 1000 + remaining % rate * 1000 / rate);
}

} // namespace tarvilo
