#include "audio/NetworkAudioTransport.h"

#include "audio/AudioTransportError.h"
#include "audio/ContentRange.h"
#include "data/download/HTTPURL.h"
#include "data/download/URLLoadingError.h"
#include "data/storage/FileSystemError.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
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

URLLoadingError::Code codeOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::TimeoutError:
        return URLLoadingError::Code::timedOut;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::InsecureRedirectError:
        return URLLoadingError::Code::unsupportedURL;
    default:
        return URLLoadingError::Code::networkFailure;
    }
}

/// The state of one attempt: the response, the file being written and the first failure. Everything
/// here is touched only on the thread that runs the attempt.
class DataJob {
public:
    DataJob(QString destination, qint64 resumeOffset, qint64 maxBytes, const DownloadProgress& progress)
        : destination_(std::move(destination)), resumeOffset_(resumeOffset), maxBytes_(maxBytes),
          progress_(progress) {}

    bool hasFailed() const { return failure_ != nullptr; }

    /// Accepts or refuses the answer once its status is final (an answer still being redirected waits).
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
        // A redirect is still being followed, or failed and ends with the network's own error.
        if (code >= 300 && code < 400 && (!reply.isFinished() || reply.error() != QNetworkReply::NoError)) {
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

    /// Ends the attempt after the reply finished: the stored failure first, then the network's own
    /// error (`stopReason` says why this side aborted), else what is on disk.
    DownloadedFile finish(QNetworkReply& reply, std::optional<URLLoadingError::Code> stopReason) {
        receiveResponse(reply);
        receiveBody(reply);
        file_.close();
        if (refused_) {
            discardPartialDownload(destination_);
        }
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        if (stopReason) {
            throw URLLoadingError(*stopReason, *stopReason == URLLoadingError::Code::timedOut
                                                   ? QStringLiteral("The server stopped sending.")
                                                   : QStringLiteral("The transfer was cancelled."));
        }
        if (reply.error() == QNetworkReply::OperationCanceledError) {
            throw URLLoadingError::cancelled();
        }
        if (reply.error() != QNetworkReply::NoError) {
            throw URLLoadingError(codeOf(reply.error()), reply.errorString());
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
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    if (resume) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(resume->offset) + '-');
        request.setRawHeader("If-Range", resume->validator.toUtf8());
    }

    QNetworkAccessManager manager;
    DataJob job(destination, resume ? resume->offset : 0, maxBytes, progress);
    std::optional<URLLoadingError::Code> stopReason;
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QNetworkReply* const r = reply.get();
    const auto abortFor = [&](URLLoadingError::Code reason) {
        if (!r->isFinished()) {
            stopReason = reason;
            r->abort();
        }
    };

    QTimer inactivity;
    inactivity.setSingleShot(true);
    inactivity.setInterval(configuration_.inactivityTimeout);
    QObject::connect(&inactivity, &QTimer::timeout, r, [&] { abortFor(URLLoadingError::Code::timedOut); });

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

    QUrl current = source;
    QObject::connect(r, &QNetworkReply::redirected, r, [&](const QUrl& target) {
        if (!HTTPURL::isAcceptableRedirect(current, target)) {
            job.fail(URLLoadingError(
                URLLoadingError::Code::unsupportedURL,
                QStringLiteral("Refused redirect to %1").arg(target.toDisplayString(QUrl::RemoveUserInfo))));
            r->abort();
            return;
        }
        current = target;
        Q_EMIT r->redirectAllowed();
    });
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [&] {
        inactivity.start();
        job.receiveRestart();
        job.receiveResponse(*r);
        if (job.hasFailed()) {
            abortLater();
        }
    });
    QObject::connect(r, &QNetworkReply::readyRead, r, [&] {
        inactivity.start();
        job.receiveResponse(*r);
        job.receiveBody(*r);
        if (job.hasFailed()) {
            abortLater();
        }
    });
    QEventLoop loop;
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    // A stop may be requested from any thread; the abort itself runs here, on the reply's thread.
    QObject stopContext;
    const std::stop_callback onStop(stop, [&] {
        QMetaObject::invokeMethod(
            &stopContext, [&] { abortFor(URLLoadingError::Code::cancelled); }, Qt::QueuedConnection);
    });

    inactivity.start();
    if (!r->isFinished()) {
        loop.exec();
    }
    inactivity.stop();
    return job.finish(*r, stopReason);
}

} // namespace tarvilo
