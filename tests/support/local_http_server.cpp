/*
 * Answers HTTP requests on a thread of its own, one connection at a time. The constructor opens
 * the listener and starts the thread; serve() accepts connections and passes each to handle(),
 * which reads the request head, records the target and then replies, holds or hangs up as the test
 * last asked. The canned reply, the behaviour and the recorded targets are shared with the test's
 * thread under mutex_, while the atomic stopping_ is looked at between short polls.
 */
#include "tests/support/local_http_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/loopback_socket.h"

namespace testing_support {

namespace {

constexpr int kServerPollMs = 20;

// Sends the whole text; false when the peer has gone.
bool sendAll(int connection, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // send() may take only part of the text, so the loop goes on from what was sent. Without
        // MSG_NOSIGNAL a client that had hung up would end the test process by SIGPIPE.
        const ssize_t n = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    socket_ = openLoopbackListener(port_);
    // Without a listener no thread starts, which is why the destructor asks joinable() first.
    if (socket_ < 0) return;
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    // The thread polls socket_ until it ends, so it is joined before the socket is closed.
    if (thread_.joinable()) thread_.join();
    if (socket_ >= 0) ::close(socket_);
}

void LocalHttpServer::answer(std::string body, int status) {
    const std::lock_guard lock(mutex_);
    body_ = std::move(body);
    status_ = status;
    behaviour_ = Behaviour::Answer;
}

void LocalHttpServer::behave(Behaviour behaviour) {
    const std::lock_guard lock(mutex_);
    behaviour_ = behaviour;
}

std::vector<std::string> LocalHttpServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void LocalHttpServer::serve() {
    while (!stopping_) {
        const int connection = acceptWithin(socket_, kServerPollMs);
        if (connection < 0) continue;
        handle(connection);
        ::close(connection);
    }
}

void LocalHttpServer::handle(int connection) {
    std::string request;
    // The blank line that ends the head may arrive split over two reads, so the whole text so far
    // is searched. A request body is not waited for.
    while (!stopping_ && request.find("\r\n\r\n") == std::string::npos) {
        pollfd wanted{connection, POLLIN, 0};
        if (::poll(&wanted, 1, kServerPollMs) <= 0) continue;
        char buffer[2048];
        const ssize_t got = ::read(connection, buffer, sizeof buffer);
        if (got <= 0) return;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t start = request.find(' ');
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, which gives the target "/a?b=1".
    const std::size_t end = request.find(' ', start + 1);
    std::string body;
    int status = 200;
    Behaviour behaviour = Behaviour::Answer;
    {
        // The reply is copied out so that a connection held open does not keep the lock from
        // answer(), behave() or requests(). The target is recorded before the behaviour is acted
        // on, so unanswered requests are listed too.
        const std::lock_guard lock(mutex_);
        if (start != std::string::npos && end != std::string::npos)
            requests_.push_back(request.substr(start + 1, end - start - 1));
        body = body_;
        status = status_;
        behaviour = behaviour_;
    }
    if (behaviour == Behaviour::Close) return;
    if (behaviour == Behaviour::NeverAnswer) {
        // Holds the connection until the client gives up or the server stops.
        char byte = 0;
        while (!stopping_) {
            pollfd wanted{connection, POLLIN, 0};
            if (::poll(&wanted, 1, kServerPollMs) > 0 && ::read(connection, &byte, 1) <= 0) return;
        }
        return;
    }
    sendAll(connection, "HTTP/1.1 " + std::to_string(status) +
                            " X\r\nContent-Length: " + std::to_string(body.size()) +
                            "\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + body);
}

}  // namespace testing_support
