/*
 * Runs a scripted HTTP server for tests on a thread of its own. The test's calls write routes,
 * faults and folders into a state object shared with that thread, and its mutex guards every
 * access from either side. On the server thread a connection collects bytes until the request head
 * is complete, parses it, picks an answer under the lock, and then sends it without the lock.
 * Faults travel inside the answer as timing and cut-off settings, which the sending step carries
 * out with timers on the socket.
 */
#include "support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <deque>
#include <future>
#include <mutex>

namespace tarvilo::test {

// Owned jointly by the server object and its thread. Take the lock before touching a field: the
// test's thread writes here while the server thread reads, logs and removes used faults.
struct LoopbackHttpServerState {
    struct Route {
        std::optional<LoopbackHttpServer::Resource> resource;
        // Faults for one answer each, taken from the front; the standing fault applies once this
        // is empty.
        std::deque<LoopbackHttpServer::Fault> queued;
        std::optional<LoopbackHttpServer::Fault> standing;
        std::optional<std::pair<int, QByteArray>> redirect;
        std::vector<std::pair<QByteArray, QByteArray>> redirectHeaders;
    };

    std::mutex lock;
    // Keyed by the raw bytes of the request target, query included, so "/a" and "/a?x=1" are
    // separate routes.
    std::map<QByteArray, Route> routes;
    std::vector<LoopbackHttpServer::Request> log;
    // Searched in the order they were added, after the routes.
    std::vector<std::pair<QByteArray, QString>> folders;
};

namespace {

using Request = LoopbackHttpServer::Request;
using Resource = LoopbackHttpServer::Resource;
using Fault = LoopbackHttpServer::Fault;

/// What goes back on one connection.
struct Answer {
    int status = 200;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // When false, the close of the connection is what tells the client where the body ends.
    bool sendContentLength = true;
    std::optional<qint64> dropAfter;
    std::optional<qint64> stallAfter;
    std::optional<std::chrono::milliseconds> delay;
    std::optional<std::chrono::milliseconds> dripEvery;
    qint64 dripBytes = 1;
};

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 410:
        return "Gone";
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// The result is compared with the raw request target, so a path must be written as the client
// sends it, percent-encoding included.
QByteArray routePathOf(const QString& path) {
    return path.toUtf8();
}

// Takes the head without its closing blank line. Splitting at '\n' leaves a '\r' on the lines,
// which trimmed() removes. A request line that is not exactly three parts gives none, which the
// caller answers with 400.
std::optional<Request> parseRequest(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3) {
        return std::nullopt;
    }
    Request request{requestLine.at(0), requestLine.at(1), {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines without a colon, or with nothing before it, are skipped. Names are stored in lower
        // case because header() and hasHeader() look them up that way; a repeated header keeps its
        // last value.
        if (colon > 0) {
            request.headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
        }
    }
    return request;
}

/// "bytes=a-" or "bytes=a-b" → (a, b or none).
std::optional<std::pair<qint64, std::optional<qint64>>> parseRange(const QByteArray& value) {
    if (!value.startsWith("bytes=")) {
        return std::nullopt;
    }
    const QList<QByteArray> bounds = value.mid(6).split('-');
    bool firstOk = false;
    const qint64 first = bounds.value(0).toLongLong(&firstOk);
    // "bytes=-5" has an empty first bound and "bytes=0-1,4-5" splits into three pieces, so both
    // give none and the whole body is sent. The size check must also come before at(1) below.
    if (bounds.size() != 2 || !firstOk || first < 0) {
        return std::nullopt;
    }
    bool lastOk = false;
    const qint64 last = bounds.at(1).toLongLong(&lastOk);
    // "bytes=5-" has an empty second bound, which does not convert, so the range is open-ended:
    // (5, none).
    return std::pair{first, lastOk ? std::optional(last) : std::nullopt};
}

Answer plainAnswer(int status) {
    Answer answer;
    answer.status = status;
    // 204 and 304 answers carry no body.
    if (status != 204 && status != 304) {
        answer.body = "status " + QByteArray::number(status) + '\n';
        answer.headers.emplace_back("Content-Type", "text/plain");
    }
    return answer;
}

// Builds the answer the resource gives to this request, with the fault's range settings applied.
// The other fault settings are handled by answerFor.
Answer resourceAnswer(const Resource& resource, const Request& request, const Fault& fault) {
    Answer answer;
    answer.sendContentLength = resource.contentLength;
    if (!resource.etag.isEmpty()) {
        answer.headers.emplace_back("ETag", resource.etag);
    }
    if (!resource.lastModified.isEmpty()) {
        answer.headers.emplace_back("Last-Modified", resource.lastModified);
    }
    if (resource.rangeSupported) {
        answer.headers.emplace_back("Accept-Ranges", "bytes");
    }
    answer.headers.insert(answer.headers.end(), resource.headers.begin(), resource.headers.end());
    const qint64 total = resource.body.size();
    std::optional<std::pair<qint64, qint64>> range;
    // A forced start skips both the request's Range and the If-Range check, and gives 206 even
    // when no range was asked for.
    if (fault.rangeStart) {
        range = std::pair{*fault.rangeStart, total - 1};
    } else if (const auto asked = parseRange(request.header("range")); asked && resource.rangeSupported) {
        const QByteArray ifRange = request.header("if-range");
        // A weak tag does not prove that the bytes are the same, so it cannot validate a partial
        // answer; a request that sends it in If-Range gets the whole body, unless the value equals
        // Last-Modified.
        const bool strongTag = !resource.etag.isEmpty() && !resource.etag.startsWith("W/");
        const bool validatorHolds = !request.hasHeader("if-range") ||
                                    (strongTag && ifRange == resource.etag) ||
                                    (!resource.lastModified.isEmpty() && ifRange == resource.lastModified);
        if (validatorHolds) {
            // An empty body has no byte to start at, so with a total of 0 even "bytes=0-" is
            // refused.
            if (asked->first >= total) {
                Answer refused = plainAnswer(416);
                refused.headers.emplace_back("Content-Range", "bytes */" + QByteArray::number(total));
                return refused;
            }
            // Both ends are inclusive and the last is held to the end of the body. With 10 bytes,
            // "bytes=4-" and "bytes=4-50" both become (4, 9).
            range = std::pair{asked->first, std::min(asked->second.value_or(total - 1), total - 1)};
        }
    }
    if (range && fault.rangeEnd) {
        // Can shorten a range but not lengthen it, and has no effect on an answer with the whole
        // body.
        range->second = std::min(range->second, *fault.rangeEnd);
    }
    if (range) {
        answer.status = 206;
        // The + 1 is there because the end is inclusive: (4, 9) of 10 bytes takes 6 bytes and is
        // announced as "bytes 4-9/10".
        answer.body = resource.body.mid(range->first, range->second - range->first + 1);
        answer.headers.emplace_back("Content-Range", "bytes " + QByteArray::number(range->first) + '-' +
                                                         QByteArray::number(range->second) + '/' +
                                                         QByteArray::number(total));
    } else {
        answer.body = resource.body;
    }
    return answer;
}

/// The file of a served folder that `target` names, if any: plain segments only, no "." or "..".
std::optional<QByteArray> folderFile(const LoopbackHttpServerState& state, const QByteArray& target) {
    for (const auto& [prefix, folder] : state.folders) {
        // The added slash makes the prefix end at a segment: "/data" serves "/data/x" but not
        // "/database/x".
        if (!target.startsWith(prefix + '/')) {
            continue;
        }
        const QList<QByteArray> segments = target.mid(prefix.size() + 1).split('/');
        QStringList names;
        for (const QByteArray& segment : segments) {
            // Decoding comes after the split, so an escaped slash ("%2F") turns up inside a name
            // and is rejected below instead of adding a path level.
            const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(segment));
            if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') ||
                name.contains(u'?')) {
                // A rejected name ends the search for all folders, whereas a file that cannot be
                // opened lets the next folder with a matching prefix try.
                return std::nullopt;
            }
            names.append(name);
        }
        QFile file(QDir(folder).filePath(names.join(u'/')));
        if (file.open(QIODevice::ReadOnly)) {
            return file.readAll();
        }
    }
    return std::nullopt;
}

// Chooses the answer in a fixed order: redirect, then fault, then resource, with the served
// folders asked only when the target has no route. The lock is held throughout, so logging the
// request and taking its queued fault are one step for other threads.
Answer answerFor(LoopbackHttpServerState& state, const Request& request) {
    std::lock_guard guard(state.lock);
    // Logged before the lookup, so requests answered with 404 are recorded too. A head that cannot
    // be parsed does not get this far and is not logged.
    state.log.push_back(request);
    const auto found = state.routes.find(request.target);
    if (found == state.routes.end()) {
        if (const std::optional<QByteArray> file = folderFile(state, request.target)) {
            Answer answer;
            answer.body = *file;
            answer.headers.emplace_back("Content-Type", "application/json");
            return answer;
        }
        return plainAnswer(404);
    }
    auto& route = found->second;
    // Returns before the faults are looked at, so queued ones are not used up by redirected
    // requests.
    if (route.redirect) {
        Answer answer = plainAnswer(route.redirect->first);
        answer.headers.emplace_back("Location", route.redirect->second);
        answer.headers.insert(answer.headers.end(), route.redirectHeaders.begin(),
                              route.redirectHeaders.end());
        return answer;
    }
    Fault fault;
    if (!route.queued.empty()) {
        fault = route.queued.front();
        route.queued.pop_front();
    } else if (route.standing) {
        fault = *route.standing;
    }
    // A route can exist with no resource, since once() and always() create it as well; it then
    // answers 404 unless the fault names another status.
    Answer answer = fault.status || !route.resource ? plainAnswer(fault.status.value_or(404))
                                                    : resourceAnswer(*route.resource, request, fault);
    if (fault.contentRange) {
        // Removes the computed header first, so that the client sees one Content-Range and not
        // two.
        std::erase_if(answer.headers, [](const auto& header) { return header.first == "Content-Range"; });
        answer.headers.emplace_back("Content-Range", *fault.contentRange);
    }
    answer.dropAfter = fault.dropAfter;
    answer.stallAfter = fault.stallAfter;
    answer.delay = fault.delay;
    answer.dripEvery = fault.dripEvery;
    // At least one byte per tick, or a drip of 0 would not advance through the body and the
    // connection would not end.
    answer.dripBytes = std::max<qint64>(fault.dripBytes, 1);
    return answer;
}

// Writes the answer on the server thread. The checks run in order: a delay postpones everything,
// then dripping, then stalling, and otherwise the body is sent, cut short if asked, and the
// connection closed.
void send(QTcpSocket& socket, Answer answer) {
    if (answer.delay) {
        const std::chrono::milliseconds delay = *answer.delay;
        // Cleared before the lambda copies the answer; otherwise the second call would find the
        // delay again and wait without end.
        answer.delay.reset();
        // The socket is the timer's context object, so the call is dropped if the socket is
        // deleted during the wait.
        QTimer::singleShot(delay, &socket, [&socket, answer] { send(socket, answer); });
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
    for (const auto& [name, value] : answer.headers) {
        head += name + ": " + value + "\r\n";
    }
    if (answer.sendContentLength) {
        // Counts the full body even when a fault cuts it short, which is how the client can tell
        // that bytes are missing.
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    socket.write(head);
    if (answer.dripEvery) {
        // The timer belongs to the socket, so a connection the client closed takes it along.
        auto* drip = new QTimer(&socket);
        // Shared between ticks as the offset of the next piece. With 5 bytes sent 2 at a time, the
        // ticks write 2, 2 and 1; the count reaches 6 and the third tick closes the connection.
        auto sent = std::make_shared<qint64>(0);
        QObject::connect(drip, &QTimer::timeout, &socket, [&socket, drip, sent, answer] {
            socket.write(answer.body.mid(*sent, answer.dripBytes));
            *sent += answer.dripBytes;
            if (*sent >= answer.body.size()) {
                drip->stop();
                socket.disconnectFromHost();
            }
        });
        drip->start(*answer.dripEvery);
        return;
    }
    if (answer.stallAfter) {
        socket.write(answer.body.left(*answer.stallAfter));
        socket.flush();
        return; // the connection stays open and silent
    }
    socket.write(answer.dropAfter ? answer.body.left(*answer.dropAfter) : answer.body);
    // Closes only after the bytes still waiting have been written.
    socket.disconnectFromHost();
}

/// Runs the listening socket and its connections on the server's own thread.
class ServerThread final : public QThread {
public:
    // The promise is a local variable of the LoopbackHttpServer constructor, so run() must set it
    // once and not use it afterwards.
    ServerThread(std::shared_ptr<LoopbackHttpServerState> state, std::promise<quint16>& listening)
        : state_(std::move(state)), listening_(listening) {}

protected:
    void run() override {
        // Created inside run() so that the server and its sockets belong to this thread and their
        // signals are handled by its event loop. Leaving run() destroys the server along with the
        // sockets it still owns, stalled ones included.
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            // Port 0 tells the waiting constructor that listening failed; without a value it would
            // block for good.
            listening_.set_value(0);
            return;
        }
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                accept(socket);
            }
        });
        // Set after the connect, so a client that learns the port finds the handler in place.
        listening_.set_value(server.serverPort());
        exec();
    }

private:
    void accept(QTcpSocket* socket) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        struct Connection {
            QByteArray received;
            bool answered = false;
        };
        // Held by the readyRead lambda, so it lives as long as the socket's connection to that
        // lambda.
        auto connection = std::make_shared<Connection>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, connection] {
            const QByteArray bytes = socket->readAll();
            if (connection->answered) {
                return; // one request per connection
            }
            connection->received += bytes;
            // A head may arrive in several pieces; they are gathered until the blank line that
            // ends it. Bytes after that line are ignored.
            const qsizetype end = connection->received.indexOf("\r\n\r\n");
            if (end < 0) {
                return;
            }
            connection->answered = true;
            const std::optional<Request> request = parseRequest(connection->received.left(end));
            send(*socket, request ? answerFor(*state_, *request) : plainAnswer(400));
        });
    }

    std::shared_ptr<LoopbackHttpServerState> state_;
    std::promise<quint16>& listening_;
};

} // namespace

QByteArray LoopbackHttpServer::Request::header(const QByteArray& name) const {
    const auto found = headers.find(name.toLower());
    return found == headers.end() ? QByteArray() : found->second;
}

bool LoopbackHttpServer::Request::hasHeader(const QByteArray& name) const {
    return headers.count(name.toLower()) > 0;
}

LoopbackHttpServer::LoopbackHttpServer() : state_(std::make_shared<LoopbackHttpServerState>()) {
    std::promise<quint16> listening;
    std::future<quint16> port = listening.get_future();
    thread_ = std::make_unique<ServerThread>(state_, listening);
    thread_->start();
    // Blocks until the thread listens or has failed, so port() and url() are usable as soon as the
    // constructor returns.
    port_ = port.get();
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Ends the event loop, then waits for run() to finish, because a QThread must not be destroyed
    // while it is running.
    thread_->quit();
    thread_->wait();
}

QUrl LoopbackHttpServer::url(const QString& path) const {
    // The path goes in last, so an escape in it such as "%20" is not taken for a placeholder of
    // arg().
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
}

void LoopbackHttpServer::serve(const QString& path, Resource resource) {
    std::lock_guard guard(state_->lock);
    state_->routes[routePathOf(path)].resource = std::move(resource);
}

void LoopbackHttpServer::once(const QString& path, Fault fault) {
    std::lock_guard guard(state_->lock);
    state_->routes[routePathOf(path)].queued.push_back(std::move(fault));
}

void LoopbackHttpServer::always(const QString& path, Fault fault) {
    std::lock_guard guard(state_->lock);
    state_->routes[routePathOf(path)].standing = std::move(fault);
}

void LoopbackHttpServer::serveFolder(const QString& prefix, const QString& folder) {
    std::lock_guard guard(state_->lock);
    state_->folders.emplace_back(routePathOf(prefix), folder);
}

void LoopbackHttpServer::redirect(const QString& path, const QString& location, int status,
                                  std::vector<std::pair<QByteArray, QByteArray>> headers) {
    std::lock_guard guard(state_->lock);
    state_->routes[routePathOf(path)].redirect = std::pair{status, location.toUtf8()};
    state_->routes[routePathOf(path)].redirectHeaders = std::move(headers);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard guard(state_->lock);
    // Returns a copy made under the lock; requests that arrive later do not show up in it.
    return state_->log;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests(const QString& path) const {
    std::lock_guard guard(state_->lock);
    std::vector<Request> matching;
    for (const Request& request : state_->log) {
        // Compares the whole target, so a request with a query is found only when the path given
        // includes that query.
        if (request.target == routePathOf(path)) {
            matching.push_back(request);
        }
    }
    return matching;
}

} // namespace tarvilo::test
