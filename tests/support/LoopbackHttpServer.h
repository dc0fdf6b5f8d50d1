#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QThread;

namespace tarvilo::test {

struct LoopbackHttpServerState;

/// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for transfer tests. It runs on a thread of its
/// own, so a test may block on a client, and every method may be called from any thread. Each connection
/// carries one request and one answer ("Connection: close"). Unknown paths answer 404.
///
///     LoopbackHttpServer server;
///     server.serve("/a.mp3", {.body = bytes, .etag = "\"v1\""});
///     server.once("/a.mp3", {.dropAfter = 1000});   // the next answer breaks off after 1000 body bytes
///     transport.download(server.url("/a.mp3"), ...);
///     server.requests("/a.mp3").back().header("range");
class LoopbackHttpServer {
public:
    /// A resource served at a path.
    struct Resource {
        QByteArray body{};
        /// Sent as "ETag" when not empty: "\"v1\"" is a strong tag, "W/\"v1\"" a weak one.
        QByteArray etag{};
        /// Sent as "Last-Modified" when not empty.
        QByteArray lastModified{};
        /// "Range: bytes=a-" / "bytes=a-b" is honoured with 206 and "Content-Range: bytes a-b/total"
        /// (416 with "bytes */total" when a is past the end), unless "If-Range" names neither the strong
        /// ETag nor the Last-Modified text, which gives the whole body with 200. False: Range is ignored.
        bool rangeSupported = true;
        /// False: no "Content-Length"; the body ends when the connection closes.
        bool contentLength = true;
        /// Further headers sent as they stand ("Set-Cookie", ...).
        std::vector<std::pair<QByteArray, QByteArray>> headers{};
    };

    /// A change to an answer; what is not set stays as the resource would answer.
    struct Fault {
        /// Answer this status with a short text body instead of the resource (404, 410, 416, 500...).
        std::optional<int> status{};
        /// Send this many body bytes, then close the connection. Qt may send a request once more when a
        /// connection closes early; a test that scripts further faults after a cut should rather write the
        /// partial file and its record itself.
        std::optional<qint64> dropAfter{};
        /// Send this many body bytes, then nothing more while the connection stays open.
        std::optional<qint64> stallAfter{};
        /// Send nothing at all for this long, then the answer.
        std::optional<std::chrono::milliseconds> delay{};
        /// Send the body `dripBytes` at a time, one piece every this long.
        std::optional<std::chrono::milliseconds> dripEvery{};
        qint64 dripBytes = 1;
        /// Answer 206 with the resource from this byte, whatever the request asked for.
        std::optional<qint64> rangeStart{};
        /// End a 206 answer at this byte (inclusive) whatever the request asked for.
        std::optional<qint64> rangeEnd{};
        /// Send this "Content-Range" value instead of the computed one.
        std::optional<QByteArray> contentRange{};
    };

    /// One request as received.
    struct Request {
        QByteArray method;
        /// The request target: path and query.
        QByteArray target;
        /// Header names in lower case.
        std::map<QByteArray, QByteArray> headers;

        /// The value of header `name` (any case), empty when absent.
        QByteArray header(const QByteArray& name) const;
        bool hasHeader(const QByteArray& name) const;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    quint16 port() const { return port_; }
    /// "http://127.0.0.1:<port>" + `path`.
    QUrl url(const QString& path) const;

    /// Serves `resource` at `path` from now on (replacing what was there; scripted faults stay).
    void serve(const QString& path, Resource resource);
    /// Changes the next answer at `path`; several calls queue up, one per request.
    void once(const QString& path, Fault fault);
    /// Changes every answer at `path` that no queued fault changes.
    void always(const QString& path, Fault fault);
    /// Serves the files below `folder` at `prefix`: "<prefix>/a/b" answers the file "a/b" of the folder, 404
    /// when there is none. Paths that a route of its own serves are answered by that route.
    void serveFolder(const QString& prefix, const QString& folder);
    /// Answers requests for `path` with `status` and "Location: <location>" (a path or an absolute URL),
    /// with `headers` added.
    void redirect(const QString& path, const QString& location, int status = 302,
                  std::vector<std::pair<QByteArray, QByteArray>> headers = {});

    /// Every request so far, oldest first.
    std::vector<Request> requests() const;
    /// The requests whose target is `path`.
    std::vector<Request> requests(const QString& path) const;

private:
    std::shared_ptr<LoopbackHttpServerState> state_;
    std::unique_ptr<QThread> thread_;
    quint16 port_ = 0;
};

} // namespace tarvilo::test
